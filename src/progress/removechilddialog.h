// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The question before a child is removed with all its answers: it says how
// many answers go, offers to export them first, and removes only once the
// child's name has been typed. "Nein" is the default button and Escape means
// "Nein", so no stray key removes anything.
#include <QDialog>
#include <functional>

class DialogRunner;
class PracticeRecord;
class QLabel;
class QLineEdit;
class QPushButton;

class RemoveChildDialog : public QDialog {
    Q_OBJECT
public:
    // Saves the child's answers before they go, over the dialog: the file
    // written, or empty.
    using ExportFirst = std::function<QString(QWidget* dialog)>;

    RemoveChildDialog(
        const PracticeRecord& record, qint64 childId, DialogRunner& dialogs, QWidget* parent = nullptr);
    // The same question for a child kept elsewhere (a class's server).
    RemoveChildDialog(
        const QString& childName, int answerCount, ExportFirst exportAnswers, QWidget* parent = nullptr);

    // "Lena: 1.234 Antworten werden gelöscht."
    static QString answersGoingText(const QString& childName, int answerCount);

    QLineEdit* nameField() const { return typedName; }
    QPushButton* yesButton() const { return removeButton; }
    QPushButton* noButton() const { return keepButton; }
    QPushButton* exportButton() const { return exportFirstButton; }
    // Where "Vorher exportieren ..." saved the answers; empty before.
    const QString& exportedTo() const { return exportFile; }

private:
    void exportFirst();

    QString name;
    ExportFirst exportAnswers;
    QLineEdit* typedName;
    QPushButton* removeButton;
    QPushButton* keepButton;
    QPushButton* exportFirstButton;
    QLabel* exportedLine;
    QString exportFile;
};
