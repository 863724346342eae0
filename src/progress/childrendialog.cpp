// SPDX-License-Identifier: GPL-3.0-or-later
#include "childrendialog.h"

#include "practicerecord.h"

#include "platform/messagebox.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
const QString Caption = QStringLiteral("Kinder");
}

ChildrenDialog::ChildrenDialog(PracticeRecord& record, QWidget* parent)
    : QDialog(parent)
    , Record(record)
{
    setWindowTitle(Caption);
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* label = new QLabel(QStringLiteral("&Wer übt mit Zumo?"), this);
    List = new QListWidget(this);
    List->setObjectName(QStringLiteral("childList"));
    List->setMinimumSize(220, 180);
    label->setBuddy(List);
    left->addWidget(label);
    left->addWidget(List);
    layout->addLayout(left, 1);

    auto* buttons = new QVBoxLayout;
    auto* add = new QPushButton(QStringLiteral("&Neu ..."), this);
    add->setObjectName(QStringLiteral("addButton"));
    RenameButton = new QPushButton(QStringLiteral("&Umbenennen ..."), this);
    RenameButton->setObjectName(QStringLiteral("renameButton"));
    RemoveButton = new QPushButton(QStringLiteral("&Entfernen"), this);
    RemoveButton->setObjectName(QStringLiteral("removeButton"));
    ChooseButton = new QPushButton(QStringLiteral("&Auswählen"), this);
    ChooseButton->setObjectName(QStringLiteral("chooseButton"));
    auto* close = new QPushButton(QStringLiteral("&Schließen"), this);
    close->setObjectName(QStringLiteral("closeButton"));
    for (QPushButton* button : { add, RenameButton, RemoveButton, ChooseButton })
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
    // Enter closes; the list's own double click chooses.
    close->setDefault(true);

    connect(add, &QPushButton::clicked, this, &ChildrenDialog::CmAdd);
    connect(RenameButton, &QPushButton::clicked, this, &ChildrenDialog::CmRename);
    connect(RemoveButton, &QPushButton::clicked, this, &ChildrenDialog::CmRemove);
    connect(ChooseButton, &QPushButton::clicked, this, &ChildrenDialog::CmChoose);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(List, &QListWidget::itemDoubleClicked, this, &ChildrenDialog::CmChoose);
    connect(List, &QListWidget::currentRowChanged, this, &ChildrenDialog::UpdateButtons);
    Fill(Record.CurrentChild());
}

void ChildrenDialog::Fill(std::optional<qint64> select)
{
    const std::optional<qint64> current = Record.CurrentChild();
    const QSignalBlocker quiet(List);
    List->clear();
    int selectRow = List->count() ? 0 : -1;
    for (const Child& child : Record.Children()) {
        QString text = child.Name;
        if (current == child.Id)
            text += QStringLiteral(" (übt jetzt)");
        auto* item = new QListWidgetItem(text, List);
        item->setData(Qt::UserRole, child.Id);
        if (select == child.Id)
            selectRow = List->row(item);
    }
    if (selectRow < 0 && List->count() > 0)
        selectRow = 0;
    List->setCurrentRow(selectRow);
    UpdateButtons();
}

QStringList ChildrenDialog::Lines() const
{
    QStringList lines;
    for (int i = 0; i < List->count(); ++i)
        lines << List->item(i)->text();
    return lines;
}

void ChildrenDialog::SelectRow(int row)
{
    List->setCurrentRow(row);
}

std::optional<qint64> ChildrenDialog::SelectedChild() const
{
    const QListWidgetItem* item = List->currentItem();
    if (!item)
        return std::nullopt;
    return item->data(Qt::UserRole).toLongLong();
}

void ChildrenDialog::UpdateButtons()
{
    const bool chosen = SelectedChild().has_value();
    RenameButton->setEnabled(chosen);
    RemoveButton->setEnabled(chosen);
    ChooseButton->setEnabled(chosen);
}

std::optional<QString> ChildrenDialog::AskName(const QString& title, const QString& initial)
{
    bool ok = false;
    const QString name
        = QInputDialog::getText(this, title, QStringLiteral("&Name:"), QLineEdit::Normal, initial, &ok);
    // Without a window manager the keyboard would stay with the closed box.
    activateWindow();
    if (!ok)
        return std::nullopt;
    return name;
}

bool ChildrenDialog::AskFreeName(
    const QString& title, const QString& current, const std::function<bool(const QString&)>& store)
{
    QString initial = current;
    for (;;) {
        const std::optional<QString> name = AskName(title, initial);
        if (!name)
            return false;
        const QString trimmed = name->trimmed();
        if (trimmed.isEmpty() || trimmed == current)
            return false;
        const QList<Child> children = Record.Children();
        const bool taken = std::any_of(
            children.cbegin(), children.cend(), [&](const Child& child) { return child.Name == trimmed; });
        if (!taken && store(trimmed))
            return true;
        ShowMessageBox(this,
            taken ? QStringLiteral("Ein Kind mit diesem Namen gibt es schon.")
                  : QStringLiteral("Der Name kann nicht gespeichert werden."),
            Caption, MessageButtons::Ok, MessageIcon::Exclamation);
        activateWindow();
        if (!taken)
            return false;
        initial = trimmed;
    }
}

void ChildrenDialog::CmAdd()
{
    std::optional<qint64> added;
    AskFreeName(QStringLiteral("Neues Kind"), QString(), [&](const QString& name) {
        added = Record.AddChild(name);
        return added.has_value();
    });
    if (!added)
        return;
    // The first child set up is the one practising.
    if (!Record.CurrentChild())
        Record.SetCurrentChild(*added);
    Fill(added);
}

void ChildrenDialog::CmRename()
{
    const std::optional<qint64> id = SelectedChild();
    const std::optional<Child> child = id ? Record.FindChild(*id) : std::nullopt;
    if (!child)
        return;
    if (AskFreeName(QStringLiteral("Kind umbenennen"), child->Name,
            [&](const QString& name) { return Record.RenameChild(*id, name); }))
        Fill(id);
}

void ChildrenDialog::CmRemove()
{
    const std::optional<qint64> id = SelectedChild();
    const std::optional<Child> child = id ? Record.FindChild(*id) : std::nullopt;
    if (!child)
        return;
    const QString question
        = QStringLiteral("Soll %1 mit dem ganzen Fortschritt entfernt werden?").arg(child->Name);
    const MessageAnswer sure
        = ShowMessageBox(this, question, Caption, MessageButtons::YesNo, MessageIcon::Exclamation);
    activateWindow();
    if (sure != MessageAnswer::Yes)
        return;
    const int row = List->currentRow();
    if (!Record.RemoveChild(*id)) {
        ShowMessageBox(this, QStringLiteral("Das Kind kann nicht entfernt werden."), Caption,
            MessageButtons::Ok, MessageIcon::Stop);
        activateWindow();
        return;
    }
    const QList<Child> rest = Record.Children();
    Fill(rest.isEmpty() ? std::nullopt
                        : std::optional<qint64>(rest.value(std::min<int>(row, rest.size() - 1)).Id));
}

void ChildrenDialog::CmChoose()
{
    if (const std::optional<qint64> id = SelectedChild()) {
        Record.SetCurrentChild(*id);
        Fill(id);
    }
}
