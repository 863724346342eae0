// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the status bar shows while the user moves through the menu. Every open
// popup and every highlighted entry is reported here; the bar then shows either
// its gadgets or one text over its whole width.
#include <QString>

class MenuHintModel {
public:
    void popupShown();
    void popupHidden();
    // The hint of the highlighted entry: empty for popup titles, separators
    // and items without a hint.
    void highlight(const QString& hint);

    // True while the bar shows BarText() in place of its gadgets.
    bool showsHint() const { return hintShown; }
    QString barText() const { return shownText; }

private:
    int openPopups = 0;
    bool hintShown = false;
    QString shownText;
};
