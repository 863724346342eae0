// SPDX-License-Identifier: GPL-3.0-or-later
#include "childrendialog.h"

#include "childnamequestion.h"
#include "practicerecord.h"
#include "removechilddialog.h"

#include "platform/dialogrunner.h"
#include "platform/messagebox.h"
#include "ui/namelistrows.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// Shows the record's children in a list and turns the buttons into changes of the record. The list
// is never edited line by line: the actions change the record, then fill rebuilds the rows from it
// and highlights the id passed in. Adding and renaming share one path through askFreeName, which
// hands the name question a function that writes to the record. The highlighted child and the one
// practising now are separate: the buttons follow the highlight, the mark in the text follows the
// record.
const QString Caption = QStringLiteral("Kinder");
}

ChildrenDialog::ChildrenDialog(PracticeRecord& record, DialogRunner& dialogs, QWidget* parent)
    : QDialog(parent)
    , practiceRecord(record)
    , dialogs(dialogs)
{
    setWindowTitle(Caption);
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* label = new QLabel(QStringLiteral("&Wer übt mit Zumo?"), this);
    names = new QListWidget(this);
    names->setObjectName(QStringLiteral("childList"));
    giveRowsRoomForAccents(names);
    names->setMinimumSize(220, 180);
    label->setBuddy(names);
    // A list takes no name from its label for screen readers.
    names->setAccessibleName(QStringLiteral("Wer übt mit Zumo?"));
    left->addWidget(label);
    left->addWidget(names);
    // Read once for the layout. addChild, renameChild and removeChild ask the record again, since
    // they are public and can be called without their buttons.
    const bool fromClass = practiceRecord.childrenFromClass();
    if (fromClass) {
        auto* managed = new QLabel(
            QStringLiteral("Die Kinder dieser Klasse werden unter „Spezial > Klasse ...“ verwaltet."), this);
        managed->setObjectName(QStringLiteral("classNote"));
        managed->setWordWrap(true);
        left->addWidget(managed);
    }
    layout->addLayout(left, 1);

    auto* buttons = new QVBoxLayout;
    auto* add = new QPushButton(QStringLiteral("&Neu ..."), this);
    add->setObjectName(QStringLiteral("addButton"));
    renameButton = new QPushButton(QStringLiteral("&Umbenennen ..."), this);
    renameButton->setObjectName(QStringLiteral("renameButton"));
    removeButton = new QPushButton(QStringLiteral("&Entfernen"), this);
    removeButton->setObjectName(QStringLiteral("removeButton"));
    chooseButton = new QPushButton(QStringLiteral("&Auswählen"), this);
    chooseButton->setObjectName(QStringLiteral("chooseButton"));
    auto* close = new QPushButton(QStringLiteral("&Schließen"), this);
    close->setObjectName(QStringLiteral("closeButton"));
    for (QPushButton* button : { add, renameButton, removeButton, chooseButton })
        buttons->addWidget(button);
    // A class's children are not changed here.
    for (QPushButton* button : { add, renameButton, removeButton })
        button->setVisible(!fromClass);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
    // Enter (and a double click in the list) chooses the highlighted child.
    chooseButton->setDefault(true);

    connect(add, &QPushButton::clicked, this, &ChildrenDialog::addChild);
    connect(renameButton, &QPushButton::clicked, this, &ChildrenDialog::renameChild);
    connect(removeButton, &QPushButton::clicked, this, &ChildrenDialog::removeChild);
    connect(chooseButton, &QPushButton::clicked, this, &ChildrenDialog::chooseChild);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // The slot takes no item: the press of the double click has already made that row current, and
    // chooseChild reads the current row.
    connect(names, &QListWidget::itemDoubleClicked, this, &ChildrenDialog::chooseChild);
    connect(names, &QListWidget::currentRowChanged, this, &ChildrenDialog::updateButtons);
    fill(practiceRecord.currentChild());
}

void ChildrenDialog::fill(std::optional<qint64> select)
{
    const std::optional<qint64> current = practiceRecord.currentChild();
    // Clearing and refilling would otherwise emit currentRowChanged for passing states. The
    // blocker lasts to the end of the function, so setCurrentRow below is silent too and
    // updateButtons has to be called by hand.
    const QSignalBlocker quiet(names);
    names->clear();
    int selectRow = names->count() ? 0 : -1;
    for (const Child& child : practiceRecord.children()) {
        QString text = child.name;
        // An empty optional equals no id, so while nobody practises no line is marked.
        if (current == child.id)
            text += QStringLiteral(" (übt jetzt)");
        auto* item = new QListWidgetItem(text, names);
        // The id travels with the row because the text may carry the practising mark and so cannot
        // stand for the child.
        item->setData(Qt::UserRole, child.id);
        if (select == child.id)
            selectRow = names->row(item);
    }
    if (selectRow < 0 && names->count() > 0)
        selectRow = 0;
    // An id that was empty or is not listed has fallen back to the first row by now; with an empty
    // list this is -1, no current row, and the buttons that need a child are disabled.
    names->setCurrentRow(selectRow);
    updateButtons();
}

QStringList ChildrenDialog::lines() const
{
    QStringList lines;
    for (int i = 0; i < names->count(); ++i)
        lines << names->item(i)->text();
    return lines;
}

void ChildrenDialog::selectRow(int row)
{
    names->setCurrentRow(row);
}

std::optional<qint64> ChildrenDialog::selectedChild() const
{
    const QListWidgetItem* item = names->currentItem();
    if (!item)
        return std::nullopt;
    return item->data(Qt::UserRole).toLongLong();
}

void ChildrenDialog::updateButtons()
{
    const bool chosen = selectedChild().has_value();
    renameButton->setEnabled(chosen);
    removeButton->setEnabled(chosen);
    chooseButton->setEnabled(chosen);
}

void ChildrenDialog::tell(const QString& text)
{
    showMessageBox(this, text, Caption, MessageButtons::Ok, MessageIcon::Exclamation);
    activateWindow();
}

bool ChildrenDialog::askFreeName(
    const QString& title, std::optional<qint64> renamed, const std::function<bool(const QString&)>& store)
{
    ChildNameQuestion question { title, QString(), {}, Caption };
    for (const Child& child : practiceRecord.children()) {
        // Without an id to rename no child matches, so all names land in `others` and `current`
        // stays empty, which the name question takes as a new child. When renaming, the child's
        // own name stays out of `others`; otherwise changing "mia" to "Mia" would be refused as
        // taken.
        if (child.id == renamed)
            question.current = child.name;
        else
            question.others << child.name;
    }
    return askChildName(this, dialogs, question, store);
}

void ChildrenDialog::addChild()
{
    if (practiceRecord.childrenFromClass())
        return;
    // Filled by the lambda, which runs before askFreeName returns, so capturing this local by
    // reference holds. It stays empty both when the user gives up and when the record does not
    // take the name.
    std::optional<qint64> added;
    askFreeName(QStringLiteral("Neues Kind"), std::nullopt, [&](const QString& name) {
        added = practiceRecord.addChild(name);
        return added.has_value();
    });
    if (!added)
        return;
    // The first child set up is the one practising; a further one is chosen.
    if (practiceRecord.children().size() == 1)
        practiceRecord.setCurrentChild(*added);
    fill(added);
}

void ChildrenDialog::renameChild()
{
    if (practiceRecord.childrenFromClass())
        return;
    // Fixed before the name box opens: the rename and the highlight afterwards both use this id,
    // not whatever row is current by then.
    const std::optional<qint64> id = selectedChild();
    if (!id || !practiceRecord.findChild(*id))
        return;
    if (askFreeName(QStringLiteral("Kind umbenennen"), id,
            [&](const QString& name) { return practiceRecord.renameChild(*id, name); }))
        fill(id);
}

void ChildrenDialog::removeChild()
{
    if (practiceRecord.childrenFromClass())
        return;
    const std::optional<qint64> id = selectedChild();
    if (!id || !practiceRecord.findChild(*id))
        return;
    RemoveChildDialog question(practiceRecord, *id, dialogs, this);
    const bool sure = dialogs.run(question) == QDialog::Accepted;
    activateWindow();
    if (!sure)
        return;
    // Still the removed child's place after the removal below, because the rows are not rebuilt
    // until fill runs.
    const int row = names->currentRow();
    if (!practiceRecord.removeChild(*id)) {
        showMessageBox(this, QStringLiteral("Das Kind kann nicht entfernt werden."), Caption,
            MessageButtons::Ok, MessageIcon::Stop);
        activateWindow();
        return;
    }
    const QList<Child> rest = practiceRecord.children();
    // With one child left that one practises, and the user hears so; of two
    // or more nobody is taken unasked.
    if (rest.size() == 1 && !practiceRecord.currentChild()) {
        practiceRecord.setCurrentChild(rest.first().id);
        showMessageBox(this, QStringLiteral("Ab jetzt übt %1.").arg(rest.first().name), Caption,
            MessageButtons::Ok, MessageIcon::Information);
        activateWindow();
    }
    // The highlight stays at the removed child's place or moves to the new last row. Of three
    // children, removing row 2 leaves two, and min(2, 1) gives row 1; removing row 0 gives row 0,
    // the child that moved up. This relies on the rows standing in the order of children(), as
    // fill writes them.
    fill(rest.isEmpty() ? std::nullopt
                        : std::optional<qint64>(rest.value(std::min<int>(row, rest.size() - 1)).id));
}

void ChildrenDialog::chooseChild()
{
    const std::optional<qint64> id = selectedChild();
    if (!id)
        return;
    // The choice holds while the program runs even when the file cannot keep it.
    if (!practiceRecord.setCurrentChild(*id))
        tell(QStringLiteral("Die Auswahl kann nicht gespeichert werden."));
    // Runs after a failed save as well, so the mark shows whichever child the record now reports
    // as current.
    fill(id);
}
