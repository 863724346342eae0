// SPDX-License-Identifier: GPL-3.0-or-later
#include "praiselistdialog.h"

#include "platform/codepage.h"
#include "platform/messagebox.h"
#include "resources/dialogtemplates.h"
#include "settings/settingnotstored.h"
#include "settings/settings.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QValidator>
#include <algorithm>

namespace {
constexpr int ListId = 101;
constexpr int EditId = 103;
constexpr int AddId = 104;
constexpr int DeleteId = 105;
constexpr int HelpId = 998;
constexpr int HelpContext = 108;

// A typed praise is at most this long; a stored one may be longer.
constexpr int TypedLength = 34;

// The edit field does not scroll sideways: a text that would not fit its
// visible width is refused as it is typed. Nor does it take a character
// that the settings file (Windows-1252) cannot hold, which would be stored
// as "?"; Missing names the characters of the last text refused for that.
class PraiseValidator : public QValidator {
public:
    explicit PraiseValidator(QLineEdit* edit)
        : QValidator(edit)
        , field(edit)
    {
    }
    State validate(QString& input, int&) const override
    {
        missing = missingCharacters(input, CodePage::Windows1252);
        if (!missing.isEmpty())
            return Invalid;
        // The frame and the edit's own text margins take 2 pixels each side.
        const int room = field->contentsRect().width() - 4;
        return field->fontMetrics().horizontalAdvance(input) <= room ? Acceptable : Invalid;
    }

    mutable QStringList missing;

private:
    QLineEdit* field;
};
}

PraiseListDialog::PraiseListDialog(
    QWidget* parent, Settings& settings, std::function<void(int context)> help, int resourceId)
    : TemplateDialog(parent, dialogTemplateById(resourceId))
    , settings(settings)
    , praiseList(control<QListWidget>(ListId))
    , praiseEdit(control<QLineEdit>(EditId))
    , askForHelp(std::move(help))
{
    // The dialog has no labels for screen readers to name its two inputs by.
    if (praiseList)
        praiseList->setAccessibleName(QStringLiteral("Lobe"));
    if (praiseEdit)
        praiseEdit->setAccessibleName(QStringLiteral("Neues Lob"));
    setCommand(DeleteId, [this] { deletePraise(); });
    setCommand(AddId, [this] { addPraise(); });
    setCommand(HelpId, [this] { showHelp(); });
}

void PraiseListDialog::setUpOnFirstShow()
{
    TemplateDialog::setUpOnFirstShow();
    praiseEdit->setMaxLength(TypedLength);
    auto* validator = new PraiseValidator(praiseEdit);
    praiseEdit->setValidator(validator);
    connect(praiseEdit, &QLineEdit::inputRejected, this, [this, validator] {
        if (validator->missing.isEmpty())
            QApplication::beep();
        else
            showMessageBox(this, missingCharactersMessage(validator->missing, QStringLiteral("in einem Lob")),
                windowTitle());
    });
    connect(praiseEdit, &QLineEdit::textChanged, this, [this] { updateDefaultButton(); });
    // Empty texts are listed too, so that list positions match the stored numbers.
    praiseList->addItems(settings.praiseTexts());
}

int PraiseListDialog::enterCommand() const
{
    if (focusWidget() == praiseEdit && !praiseEdit->text().isEmpty())
        return AddId;
    return TemplateDialog::enterCommand();
}

void PraiseListDialog::addPraise()
{
    praiseList->addItem(praiseEdit->text().left(TypedLength));
    praiseList->setCurrentRow(praiseList->count() - 1);
    praiseEdit->clear();
}

void PraiseListDialog::deletePraise()
{
    const QList<QListWidgetItem*> selected = praiseList->selectedItems();
    if (selected.isEmpty())
        return;
    delete selected.front();
    // The list would select the next entry; a second press of "Löschen"
    // must not remove an entry the user never chose.
    praiseList->clearSelection();
}

void PraiseListDialog::confirm()
{
    if (!praiseEdit->text().isEmpty())
        addPraise();
    QStringList texts;
    for (int i = 0; i < praiseList->count(); ++i)
        texts.append(praiseList->item(i)->text());
    // A list the file cannot take is told, and held until the program ends.
    if (!settings.setPraiseTexts(texts))
        showSettingNotStored(this);
    done(IdOk);
}

void PraiseListDialog::showHelp()
{
    if (askForHelp)
        askForHelp(HelpContext);
}
