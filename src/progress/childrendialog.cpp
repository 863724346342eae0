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
    , practiceRecord(record)
{
    setWindowTitle(Caption);
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* label = new QLabel(QStringLiteral("&Wer übt mit Zumo?"), this);
    list = new QListWidget(this);
    list->setObjectName(QStringLiteral("childList"));
    list->setMinimumSize(220, 180);
    label->setBuddy(list);
    left->addWidget(label);
    left->addWidget(list);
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
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
    // Enter closes; the list's own double click chooses.
    close->setDefault(true);

    connect(add, &QPushButton::clicked, this, &ChildrenDialog::addChild);
    connect(renameButton, &QPushButton::clicked, this, &ChildrenDialog::renameChild);
    connect(removeButton, &QPushButton::clicked, this, &ChildrenDialog::removeChild);
    connect(chooseButton, &QPushButton::clicked, this, &ChildrenDialog::chooseChild);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(list, &QListWidget::itemDoubleClicked, this, &ChildrenDialog::chooseChild);
    connect(list, &QListWidget::currentRowChanged, this, &ChildrenDialog::updateButtons);
    fill(practiceRecord.currentChild());
}

void ChildrenDialog::fill(std::optional<qint64> select)
{
    const std::optional<qint64> current = practiceRecord.currentChild();
    const QSignalBlocker quiet(list);
    list->clear();
    int selectRow = list->count() ? 0 : -1;
    for (const Child& child : practiceRecord.children()) {
        QString text = child.name;
        if (current == child.id)
            text += QStringLiteral(" (übt jetzt)");
        auto* item = new QListWidgetItem(text, list);
        item->setData(Qt::UserRole, child.id);
        if (select == child.id)
            selectRow = list->row(item);
    }
    if (selectRow < 0 && list->count() > 0)
        selectRow = 0;
    list->setCurrentRow(selectRow);
    updateButtons();
}

QStringList ChildrenDialog::lines() const
{
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

void ChildrenDialog::selectRow(int row)
{
    list->setCurrentRow(row);
}

std::optional<qint64> ChildrenDialog::selectedChild() const
{
    const QListWidgetItem* item = list->currentItem();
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

std::optional<QString> ChildrenDialog::askName(const QString& title, const QString& initial)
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

bool ChildrenDialog::askFreeName(
    const QString& title, const QString& current, const std::function<bool(const QString&)>& store)
{
    QString initial = current;
    for (;;) {
        const std::optional<QString> name = askName(title, initial);
        if (!name)
            return false;
        const QString trimmed = name->trimmed();
        if (trimmed.isEmpty() || trimmed == current)
            return false;
        const QList<Child> children = practiceRecord.children();
        const bool taken = std::any_of(
            children.cbegin(), children.cend(), [&](const Child& child) { return child.name == trimmed; });
        if (!taken && store(trimmed))
            return true;
        showMessageBox(this,
            taken ? QStringLiteral("Ein Kind mit diesem Namen gibt es schon.")
                  : QStringLiteral("Der Name kann nicht gespeichert werden."),
            Caption, MessageButtons::Ok, MessageIcon::Exclamation);
        activateWindow();
        if (!taken)
            return false;
        initial = trimmed;
    }
}

void ChildrenDialog::addChild()
{
    std::optional<qint64> added;
    askFreeName(QStringLiteral("Neues Kind"), QString(), [&](const QString& name) {
        added = practiceRecord.addChild(name);
        return added.has_value();
    });
    if (!added)
        return;
    // The first child set up is the one practising.
    if (!practiceRecord.currentChild())
        practiceRecord.setCurrentChild(*added);
    fill(added);
}

void ChildrenDialog::renameChild()
{
    const std::optional<qint64> id = selectedChild();
    const std::optional<Child> child = id ? practiceRecord.findChild(*id) : std::nullopt;
    if (!child)
        return;
    if (askFreeName(QStringLiteral("Kind umbenennen"), child->name,
            [&](const QString& name) { return practiceRecord.renameChild(*id, name); }))
        fill(id);
}

void ChildrenDialog::removeChild()
{
    const std::optional<qint64> id = selectedChild();
    const std::optional<Child> child = id ? practiceRecord.findChild(*id) : std::nullopt;
    if (!child)
        return;
    const QString question
        = QStringLiteral("Soll %1 mit dem ganzen Fortschritt entfernt werden?").arg(child->name);
    const MessageAnswer sure
        = showMessageBox(this, question, Caption, MessageButtons::YesNo, MessageIcon::Exclamation);
    activateWindow();
    if (sure != MessageAnswer::Yes)
        return;
    const int row = list->currentRow();
    if (!practiceRecord.removeChild(*id)) {
        showMessageBox(this, QStringLiteral("Das Kind kann nicht entfernt werden."), Caption,
            MessageButtons::Ok, MessageIcon::Stop);
        activateWindow();
        return;
    }
    const QList<Child> rest = practiceRecord.children();
    fill(rest.isEmpty() ? std::nullopt
                        : std::optional<qint64>(rest.value(std::min<int>(row, rest.size() - 1)).id));
}

void ChildrenDialog::chooseChild()
{
    if (const std::optional<qint64> id = selectedChild()) {
        practiceRecord.setCurrentChild(*id);
        fill(id);
    }
}
