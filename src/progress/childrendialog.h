// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The dialog "Kinder": the children of the practice record in the order they
// were set up, the one practising now marked. New, rename and remove act on
// the record at once; removing asks first (RemoveChildDialog), since it
// deletes the child's answers. "Auswählen" (Enter, or a double click) makes
// the highlighted child the one practising now. Names go through the rules of
// ChildName; what the record cannot store is told, and the list keeps
// showing what the record holds. With children from the class the list is
// the class's, managed in the teacher's view: the dialog says so and offers
// only the choice of who practises.
#include <QDialog>
#include <functional>
#include <optional>

class DialogRunner;
class PracticeRecord;
class QListWidget;
class QPushButton;

class ChildrenDialog : public QDialog {
    Q_OBJECT
public:
    // `dialogs` runs the name box, the removal question and the export's file dialog.
    ChildrenDialog(PracticeRecord& record, DialogRunner& dialogs, QWidget* parent = nullptr);

    // The names as listed, the current child's with " (übt jetzt)".
    QStringList lines() const;
    void selectRow(int row);
    QListWidget* list() const { return names; }

    void addChild();
    void renameChild();
    void removeChild();
    void chooseChild();

private:
    // Asks for a name until it is acceptable; `store` keeps it. False when
    // the user gave up, left `current` as it was, or the name was not kept.
    bool askFreeName(const QString& title, std::optional<qint64> renamed,
        const std::function<bool(const QString&)>& store);
    void tell(const QString& text);
    void fill(std::optional<qint64> select);
    std::optional<qint64> selectedChild() const;
    void updateButtons();

    PracticeRecord& practiceRecord;
    DialogRunner& dialogs;
    QListWidget* names;
    QPushButton* renameButton;
    QPushButton* removeButton;
    QPushButton* chooseButton;
};
