// SPDX-License-Identifier: GPL-3.0-or-later
#include "removechilddialog.h"

#include "answerexport.h"
#include "childname.h"
#include "practicerecord.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Asks for confirmation before a child is removed with all its progress, and offers to export the
// answers first. The remove button stays disabled until the child's name has been typed. The
// dialog deletes nothing itself: accepting or rejecting it is the answer to whoever opened it. One
// constructor takes its data from a PracticeRecord and passes it to the other, which builds the
// widgets and knows the export only as a callback.
const QString Caption = QStringLiteral("Kind entfernen");
}

QString RemoveChildDialog::answersGoingText(const QString& childName, int answerCount)
{
    if (answerCount == 1)
        return QStringLiteral("%1: 1 Antwort wird gelöscht.").arg(childName);
    // The German locale groups the digits, so 1234 reads "1.234". Zero also takes this plural
    // form.
    return QStringLiteral("%1: %2 Antworten werden gelöscht.")
        .arg(childName, QLocale(QLocale::German, QLocale::Germany).toString(answerCount));
}

namespace {
// Gives an empty name when the record does not find the child.
QString nameOf(const PracticeRecord& record, qint64 childId)
{
    const std::optional<Child> found = record.findChild(childId);
    return found ? found->name : QString();
}
}

// The export callback holds references to record and dialogs, so both must outlive this dialog;
// the name is copied into it. Name and answer count are read once here and do not follow later
// changes.
RemoveChildDialog::RemoveChildDialog(
    const PracticeRecord& record, qint64 childId, DialogRunner& dialogs, QWidget* parent)
    : RemoveChildDialog(
        nameOf(record, childId), record.answerCount(childId),
        [&record, childId, &dialogs, name = nameOf(record, childId)](QWidget* dialog) {
            return exportChildRecord(dialog, dialogs, record, ExportKind::Answers, childId, name, Caption);
        },
        parent)
{
}

// The callback gets this dialog as its argument and returns the path of the saved file, or an
// empty string when nothing was saved.
RemoveChildDialog::RemoveChildDialog(
    const QString& childName, int answers, ExportFirst exportFirst, QWidget* parent)
    : QDialog(parent)
    , name(childName)
    , exportAnswers(std::move(exportFirst))
{
    setWindowTitle(Caption);
    auto* layout = new QVBoxLayout(this);
    // A child's name is shown as typed, never read as markup.
    auto plainLine = [this, layout](const QString& text) {
        auto* line = new QLabel(text, this);
        line->setTextFormat(Qt::PlainText);
        layout->addWidget(line);
        return line;
    };
    plainLine(QStringLiteral("Soll %1 mit dem ganzen Fortschritt entfernt werden?").arg(name));
    plainLine(answersGoingText(name, answers))->setObjectName(QStringLiteral("answersGoing"));

    exportFirstButton = new QPushButton(QStringLiteral("Vorher e&xportieren ..."), this);
    exportFirstButton->setObjectName(QStringLiteral("exportFirstButton"));
    // Buttons in a QDialog become the default when focused unless this is off; with it off, Enter
    // here still goes to "Nein".
    exportFirstButton->setAutoDefault(false);
    // Without answers there is nothing to export.
    exportFirstButton->setEnabled(answers > 0);
    auto* exportRow = new QHBoxLayout;
    exportRow->addWidget(exportFirstButton);
    exportRow->addStretch();
    layout->addLayout(exportRow);
    exportedLine = plainLine(QString());
    exportedLine->setObjectName(QStringLiteral("exportedLine"));
    exportedLine->setWordWrap(true);
    // Takes up no room until an export has succeeded.
    exportedLine->hide();

    auto* ask = new QLabel(QStringLiteral("Zum Entfernen geben Sie bitte den &Namen des Kindes ein:"), this);
    typedName = new QLineEdit(this);
    typedName->setObjectName(QStringLiteral("confirmName"));
    ask->setBuddy(typedName);
    layout->addWidget(ask);
    layout->addWidget(typedName);

    removeButton = new QPushButton(QStringLiteral("&Ja, entfernen"), this);
    removeButton->setObjectName(QStringLiteral("yesButton"));
    removeButton->setAutoDefault(false);
    // textChanged comes only with an edit, so the button needs its disabled state from the start.
    removeButton->setEnabled(false);
    keepButton = new QPushButton(QStringLiteral("&Nein"), this);
    keepButton->setObjectName(QStringLiteral("noButton"));
    // Enter in the name field therefore keeps the child, even once the right name is typed;
    // removing takes a deliberate press of the other button.
    keepButton->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(removeButton);
    buttons->addWidget(keepButton);
    layout->addLayout(buttons);

    // Checked anew at each edit, so changing a matching name to another disables the button again.
    connect(typedName, &QLineEdit::textChanged, this,
        [this](const QString& typed) { removeButton->setEnabled(ChildName::same(typed, name)); });
    connect(removeButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(keepButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(exportFirstButton, &QPushButton::clicked, this, &RemoveChildDialog::exportFirst);
    typedName->setFocus();
}

void RemoveChildDialog::exportFirst()
{
    const QString file = exportAnswers(this);
    // Done before the result is looked at, so the focus returns to the button whether or not a
    // file was saved.
    exportFirstButton->setFocus();
    // An export that saved nothing leaves the path and message of an earlier successful one in
    // place.
    if (file.isEmpty())
        return;
    exportFile = file;
    exportedLine->setText(
        QStringLiteral("Die Antworten wurden in „%1“ gespeichert.").arg(QDir::toNativeSeparators(file)));
    exportedLine->show();
}
