// SPDX-License-Identifier: GPL-3.0-or-later
#include "praiselistdialog.h"

#include "platform/codepage.h"
#include "platform/messagebox.h"
#include "platform/inifile.h"
#include "resources/dialogtemplates.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QValidator>
#include <algorithm>

namespace {
const QString& ProfileFile = SettingsFileName;
const QString Section = QStringLiteral("Lobe");
const QString CountKey = QStringLiteral("Anzahl");

constexpr int ListId = 101;
constexpr int EditId = 103;
constexpr int AddId = 104;
constexpr int DeleteId = 105;
constexpr int HelpId = 998;
constexpr int HelpContext = 108;

// A typed praise is at most this long; a stored one is read up to the longer limit.
constexpr int TypedLength = 34;
constexpr int StoredLength = 48;

QString PraiseKey(int n)
{
    return QStringLiteral("Lob%1").arg(n);
}

// The edit field does not scroll sideways: a text that would not fit its
// visible width is refused as it is typed. Nor does it take a character
// that the settings file (Windows-1252) cannot hold, which would be stored
// as "?"; Missing names the characters of the last text refused for that.
class PraiseValidator : public QValidator {
public:
    explicit PraiseValidator(QLineEdit* edit)
        : QValidator(edit)
        , Edit(edit)
    {
    }
    State validate(QString& input, int&) const override
    {
        Missing = MissingCharacters(input, CodePage::Windows1252);
        if (!Missing.isEmpty())
            return Invalid;
        // The frame and the edit's own text margins take 2 pixels each side.
        const int room = Edit->contentsRect().width() - 4;
        return Edit->fontMetrics().horizontalAdvance(input) <= room ? Acceptable : Invalid;
    }

    mutable QStringList Missing;

private:
    QLineEdit* Edit;
};
}

PraiseListDialog::PraiseListDialog(QWidget* parent, std::function<void(int context)> help, int resourceId)
    : TemplateDialog(parent, DialogTemplateById(resourceId))
    , PraiseList(Control<QListWidget>(ListId))
    , PraiseEdit(Control<QLineEdit>(EditId))
    , Help(std::move(help))
{
    SetCommand(DeleteId, [this] { CmDelete(); });
    SetCommand(AddId, [this] { CmAdd(); });
    SetCommand(HelpId, [this] { CmHelp(); });
}

void PraiseListDialog::SetupWindow()
{
    TemplateDialog::SetupWindow();
    PraiseEdit->setMaxLength(TypedLength);
    auto* validator = new PraiseValidator(PraiseEdit);
    PraiseEdit->setValidator(validator);
    connect(PraiseEdit, &QLineEdit::inputRejected, this, [this, validator] {
        if (validator->Missing.isEmpty())
            QApplication::beep();
        else
            ShowMessageBox(this, MissingCharactersMessage(validator->Missing, QStringLiteral("in einem Lob")),
                windowTitle());
    });
    connect(PraiseEdit, &QLineEdit::textChanged, this, [this] { UpdateDefaultButton(); });
    // One read of the file for the whole list, however long it is.
    const IniBatch stored(ProfileFile);
    const int count = stored.ReadInt(Section, CountKey, 0);
    QStringList texts;
    texts.reserve(std::max(count, 0));
    // Empty texts are listed too, so that list positions match key numbers.
    for (int n = 1; n <= count; ++n)
        texts.append(stored.ReadText(Section, PraiseKey(n), QString(), StoredLength + 1));
    PraiseList->addItems(texts);
}

int PraiseListDialog::EnterCommand() const
{
    if (focusWidget() == PraiseEdit && !PraiseEdit->text().isEmpty())
        return AddId;
    return TemplateDialog::EnterCommand();
}

void PraiseListDialog::CmAdd()
{
    PraiseList->addItem(PraiseEdit->text().left(TypedLength));
    PraiseList->setCurrentRow(PraiseList->count() - 1);
    PraiseEdit->clear();
}

void PraiseListDialog::CmDelete()
{
    const QList<QListWidgetItem*> selected = PraiseList->selectedItems();
    if (selected.isEmpty())
        return;
    delete selected.front();
    // The list would select the next entry; a second press of "Löschen"
    // must not remove an entry the user never chose.
    PraiseList->clearSelection();
}

void PraiseListDialog::CmOk()
{
    if (!PraiseEdit->text().isEmpty())
        CmAdd();
    // The whole list in one write of the file.
    IniBatch changes(ProfileFile);
    const int count = PraiseList->count();
    for (int i = 0; i < count; ++i)
        changes.WriteText(Section, PraiseKey(i + 1), PraiseList->item(i)->text());
    changes.WriteText(Section, CountKey, QString::number(count));
    if (!changes.Commit()) {
        // The list stays in the open dialog, so no typed praise is lost.
        ShowMessageBox(this, QStringLiteral("Die Lobe können nicht gespeichert werden."), windowTitle());
        return;
    }
    done(IdOk);
}

void PraiseListDialog::CmHelp()
{
    if (Help)
        Help(HelpContext);
}
