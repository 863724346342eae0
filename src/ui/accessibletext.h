// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text that a dialog paints itself (the task line over the picture, a joke,
// the praise) is no widget that assistive tools could read. This widget
// stands in for it: it lies over the painted place, draws nothing and lets
// clicks through, but screen readers find its text through the Text
// interface, with its description and place.
//
// Screen readers speak what has the focus and what is typed into it; a label
// whose name changes while the focus stays on a button is not heard. So a
// change of the text is told as text removed and inserted, and announce()
// gives the text the screen reader's focus (the keyboard stays where it is)
// until the keyboard focus moves: the reader then speaks the whole text, and
// every later change of it.
#include <QString>
#include <QWidget>

class AccessibleText : public QWidget {
    Q_OBJECT
public:
    AccessibleText(QWidget* parent, const QString& description);
    ~AccessibleText() override;

    QString text() const { return spoken; }
    // What the painted place says now; screen readers hear of the change.
    void setSpokenText(const QString& text);
    // Hands the screen reader's focus to the text, at once when its window
    // is active, else as soon as it becomes active again (a window coming
    // back after a message would otherwise talk over it).
    void announce();
    // The text holds the screen reader's focus.
    bool isAnnounced() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void announceNow();

    QString spoken;
    bool announceOnActivation = false;
};
