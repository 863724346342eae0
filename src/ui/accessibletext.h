// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text that a dialog paints itself (the task line over the picture) is no
// widget that assistive tools could read. This label stands in for it: it
// lies over the painted place, draws nothing and lets clicks through, but
// screen readers find its text, description and place.
#include <QLabel>

class AccessibleText : public QLabel {
    Q_OBJECT
public:
    AccessibleText(QWidget* parent, const QString& description);

    // What the painted place says now; screen readers hear of the change.
    void setSpokenText(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
};
