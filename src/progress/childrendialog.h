// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The dialog "Kinder": the children of the practice record in the order they
// were set up, the one practising now marked. New, rename and remove act on
// the record at once; removing asks first, since it deletes the child's
// answers. "Auswählen" (or a double click) makes the chosen child the one
// practising now.
#include <QDialog>
#include <functional>
#include <optional>

class PracticeRecord;
class QListWidget;
class QPushButton;

class ChildrenDialog : public QDialog {
    Q_OBJECT
public:
    explicit ChildrenDialog(PracticeRecord& record, QWidget* parent = nullptr);

    // The names as listed, the current child's with " (übt jetzt)".
    QStringList lines() const;
    void selectRow(int row);

    void addChild();
    void renameChild();
    void removeChild();
    void chooseChild();

protected:
    // Asks for a name; nothing when the user cancelled.
    virtual std::optional<QString> askName(const QString& title, const QString& initial);

private:
    // Asks for a name until it is not taken; `store` keeps it. False when
    // the user gave up, left `current` as it was, or the name was not kept.
    bool askFreeName(
        const QString& title, const QString& current, const std::function<bool(const QString&)>& store);
    void fill(std::optional<qint64> select);
    std::optional<qint64> selectedChild() const;
    void updateButtons();

    PracticeRecord& practiceRecord;
    QListWidget* list;
    QPushButton* renameButton;
    QPushButton* removeButton;
    QPushButton* chooseButton;
};
