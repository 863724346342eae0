// SPDX-License-Identifier: GPL-3.0-or-later
#include "fontsdialog.h"

#include "platform/fontrequest.h"
#include "platform/sortedlistitem.h"
#include "resources/dialogtemplates.h"
#include "settings/settingnotstored.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace {
constexpr int ListId = 101;
constexpr int ComboId = 102;
constexpr int EditId = 103;
constexpr int SetId = 106;
constexpr int HelpId = 998;
constexpr int HelpContext = 6;
constexpr int TargetTextLength = 19;

const QString ExerciseTarget = QStringLiteral("Aufgabe");
const QString PraiseTarget = QStringLiteral("Lob");
const QString JokeTarget = QStringLiteral("Witze");

// Qt names a family that several foundries make once per foundry, as
// "C059 [urw]"; the user chooses the family.
QString withoutFoundry(const QString& family)
{
    const qsizetype bracket = family.lastIndexOf(QLatin1String(" ["));
    return bracket > 0 && family.endsWith(u']') ? family.left(bracket) : family;
}
}

QStringList FontsDialog::installedFamilies() const
{
    // A generic name resolves to another family; an installed one to itself.
    // Qt's private system families are left out too.
    QStringList families;
    for (const QString& family : QFontDatabase::families()) {
        if (!QFontDatabase::isPrivateFamily(family)
            && resolvedFamily(family).compare(withoutFoundry(family), Qt::CaseInsensitive) == 0)
            families.append(family);
    }
    return families;
}

FontsDialog::FontsDialog(
    QWidget* parent, Settings& settings, std::function<void(int context)> help, int resourceId)
    : TemplateDialog(parent, dialogTemplateById(resourceId))
    , settings(settings)
    , fontList(control<QListWidget>(ListId))
    , targetCombo(control<QComboBox>(ComboId))
    , fontEdit(control<QLineEdit>(EditId))
    , askForHelp(std::move(help))
{
    // The captions stand above the inputs but come after them in the
    // template, so each input is named by its caption here, and the caption
    // labels it (a combo box is named by its current entry on Linux, and
    // labelled by its caption).
    const std::pair<QWidget*, QString> captions[] = {
        { fontEdit, QStringLiteral("Zeichensatz") },
        { targetCombo, QStringLiteral("Eingestellt für") },
        { fontList, QStringLiteral("Installierte Zeichensätze") },
    };
    for (const auto& [input, caption] : captions) {
        input->setAccessibleName(caption);
        for (QLabel* label : findChildren<QLabel*>()) {
            if (label->text() == caption)
                label->setBuddy(input);
        }
    }
    connect(fontList, &QListWidget::itemDoubleClicked, this, [this] { applyFont(); });
    connect(targetCombo, &QComboBox::currentIndexChanged, this, [this] { showTargetFace(); });
    setCommand(SetId, [this] { applyFont(); });
    setCommand(HelpId, [this] { showHelp(); });
}

QStringList FontsDialog::collectFontNames(const QStringList& families)
{
    QStringList names;
    for (const QString& family : families) {
        if (names.size() >= MaxFonts)
            break;
        const QString name = withoutFoundry(family).left(FontNameLength);
        if (!names.contains(name, Qt::CaseInsensitive))
            names.append(name);
    }
    return names;
}

void FontsDialog::setUpOnFirstShow()
{
    TemplateDialog::setUpOnFirstShow();
    faces = settings.fontFaces();

    // The face list keeps its scroll bar, greyed while every face fits.
    fontList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    fontNames = collectFontNames(installedFamilies());
    for (const QString& name : fontNames)
        fontList->addItem(new SortedListItem(name));

    const QSignalBlocker quiet(targetCombo);
    targetCombo->addItems({ ExerciseTarget, PraiseTarget, JokeTarget });
    targetCombo->setCurrentIndex(0);
    fontEdit->setText(faces.exercise);
    selectFaceOf(faces.exercise);
}

void FontsDialog::selectFaceOf(const QString& stored)
{
    if (fontList->count() == 0)
        return;
    // The stored name itself when it is listed, else its family without a
    // foundry (a name stored as "C059 [urw]"), else the family it is drawn
    // in ("Arial" in "Liberation Sans").
    for (const QString& name : { stored, withoutFoundry(stored), resolvedFamily(stored) }) {
        const QList<QListWidgetItem*> found
            = fontList->findItems(name.left(FontNameLength), Qt::MatchFixedString);
        if (!found.isEmpty()) {
            fontList->setCurrentItem(found.front());
            fontList->scrollToItem(found.front());
            return;
        }
    }
    fontList->setCurrentRow(0);
}

QString* FontsDialog::targetName()
{
    const QString target = targetCombo->currentText().left(TargetTextLength);
    if (target == ExerciseTarget)
        return &faces.exercise;
    if (target == PraiseTarget)
        return &faces.praise;
    if (target == JokeTarget)
        return &faces.joke;
    return nullptr;
}

void FontsDialog::applyFont()
{
    const QListWidgetItem* selected = fontList->currentItem();
    if (!selected || !selected->isSelected())
        return;
    const QString name = selected->text().left(FontNameLength);
    if (QString* field = targetName())
        *field = name;
    fontEdit->setText(name);
}

void FontsDialog::showTargetFace()
{
    if (const QString* field = targetName())
        fontEdit->setText(*field);
}

void FontsDialog::confirm()
{
    if (!settings.setFontFaces(faces))
        showSettingNotStored(this);
    done(IdOk);
}

void FontsDialog::showHelp()
{
    if (askForHelp)
        askForHelp(HelpContext);
}
