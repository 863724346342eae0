// SPDX-License-Identifier: GPL-3.0-or-later
#include "fontsdialog.h"

#include "platform/fontrequest.h"
#include "platform/inifile.h"
#include "platform/sortedlistitem.h"
#include "resources/dialogtemplates.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QListWidget>

namespace {
const QString& ProfileFile = SettingsFileName;
const QString Section = QStringLiteral("Fonts");
const QString DefaultFace = QStringLiteral("Arial");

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

QString ReadFace(const QString& key)
{
    return IniFile::ReadText(Section, key, DefaultFace, FontsDialog::StoredNameLength + 1, ProfileFile);
}
}

QStringList FontsDialog::InstalledFamilies() const
{
    // A generic name resolves to another family; an installed one to itself.
    // Qt's private system families are left out too.
    QStringList families;
    for (const QString& family : QFontDatabase::families()) {
        if (!QFontDatabase::isPrivateFamily(family)
            && ResolvedFamily(family).compare(family, Qt::CaseInsensitive) == 0)
            families.append(family);
    }
    return families;
}

FontsDialog::FontsDialog(QWidget* parent, std::function<void(int context)> help, int resourceId)
    : TemplateDialog(parent, DialogTemplateById(resourceId))
    , FontList(Control<QListWidget>(ListId))
    , TargetCombo(Control<QComboBox>(ComboId))
    , FontEdit(Control<QLineEdit>(EditId))
    , Help(std::move(help))
{
    connect(FontList, &QListWidget::itemDoubleClicked, this, [this] { ApplyFont(); });
    connect(TargetCombo, &QComboBox::currentIndexChanged, this, [this] { EvTargetChange(); });
    SetCommand(SetId, [this] { ApplyFont(); });
    SetCommand(HelpId, [this] { CmHelp(); });
}

QStringList FontsDialog::CollectFontNames(const QStringList& families)
{
    QStringList names;
    for (const QString& family : families) {
        if (names.size() >= MaxFonts)
            break;
        names.append(family.left(FontNameLength));
    }
    return names;
}

void FontsDialog::SetupWindow()
{
    TemplateDialog::SetupWindow();
    ExerciseFontName = ReadFace(QStringLiteral("ExerciseFont"));
    PraiseFontName = ReadFace(QStringLiteral("PraiseFont"));
    JokeFontName = ReadFace(QStringLiteral("JokeFont"));

    // The face list keeps its scroll bar, greyed while every face fits.
    FontList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    FontNames = CollectFontNames(InstalledFamilies());
    for (const QString& name : FontNames)
        FontList->addItem(new SortedListItem(name));

    const QSignalBlocker quiet(TargetCombo);
    TargetCombo->addItems({ ExerciseTarget, PraiseTarget, JokeTarget });
    TargetCombo->setCurrentIndex(0);
    FontEdit->setText(ExerciseFontName);
    SelectFaceOf(ExerciseFontName);
}

void FontsDialog::SelectFaceOf(const QString& stored)
{
    if (FontList->count() == 0)
        return;
    // The stored name itself when it is listed, else the family it is drawn
    // in ("Arial" in "Liberation Sans").
    for (const QString& name : { stored, ResolvedFamily(stored) }) {
        const QList<QListWidgetItem*> found
            = FontList->findItems(name.left(FontNameLength), Qt::MatchFixedString);
        if (!found.isEmpty()) {
            FontList->setCurrentItem(found.front());
            FontList->scrollToItem(found.front());
            return;
        }
    }
    FontList->setCurrentRow(0);
}

QString* FontsDialog::TargetName()
{
    const QString target = TargetCombo->currentText().left(TargetTextLength);
    if (target == ExerciseTarget)
        return &ExerciseFontName;
    if (target == PraiseTarget)
        return &PraiseFontName;
    if (target == JokeTarget)
        return &JokeFontName;
    return nullptr;
}

void FontsDialog::ApplyFont()
{
    const QListWidgetItem* selected = FontList->currentItem();
    if (!selected || !selected->isSelected())
        return;
    const QString name = selected->text().left(FontNameLength);
    if (QString* field = TargetName())
        *field = name;
    FontEdit->setText(name);
}

void FontsDialog::EvTargetChange()
{
    if (const QString* field = TargetName())
        FontEdit->setText(*field);
}

void FontsDialog::CmOk()
{
    IniBatch changes(ProfileFile);
    changes.WriteText(Section, QStringLiteral("ExerciseFont"), ExerciseFontName);
    changes.WriteText(Section, QStringLiteral("PraiseFont"), PraiseFontName);
    changes.WriteText(Section, QStringLiteral("JokeFont"), JokeFontName);
    changes.Commit();
    done(IdOk);
}

void FontsDialog::CmHelp()
{
    if (Help)
        Help(HelpContext);
}
