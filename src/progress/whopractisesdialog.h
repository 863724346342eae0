// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The question "Wer übt heute?" at start, when two or more children are set
// up: a small list of their names with the child that practised last chosen,
// so Enter takes that child. OK makes the chosen child the one practising.
// Escape keeps the one chosen before, and its button says so ("Lena übt
// weiter"); with nobody chosen before it says that nothing is recorded.
// With children from the class the list is the class's and nobody is chosen
// beforehand: the child at a school PC takes a name (who practised here last
// was most likely someone else), and OK waits for it. The list follows the
// class when the server's list arrives while the question is open, and
// until the list has first come the question says that it waits for it.
// The buttons carry no icons, so showing the question looks up no icon theme.
#include <QDialog>
#include <optional>

class PracticeRecord;
class QLabel;
class QListWidget;
class QPushButton;

class WhoPractisesDialog : public QDialog {
    Q_OBJECT
public:
    explicit WhoPractisesDialog(PracticeRecord& record, QWidget* parent = nullptr);

    // True when the record holds two or more children, or the children come
    // from the class (even before its list has come), so the question is asked.
    static bool isNeeded(const PracticeRecord& record);

    std::optional<qint64> chosenChild() const;
    QListWidget* list() const { return names; }
    // The button Escape stands for.
    QPushButton* keepButton() const { return keep; }

    void accept() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Lists the record's children again, the highlighted one kept.
    void showChildren();

private:
    PracticeRecord& practiceRecord;
    QListWidget* names;
    QLabel* waiting;
    QPushButton* ok;
    QPushButton* keep;
};
