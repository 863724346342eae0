// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the status bar shows while the user moves through the menu. Every open
// popup and every highlighted entry is reported here; the bar then shows either
// its gadgets or one text over its whole width.
#include <QString>

class MenuHintModel {
public:
    void PopupShown();
    void PopupHidden();
    // The hint of the highlighted entry: empty for popup titles, separators
    // and items without a hint.
    void Highlight(const QString& hint);

    // True while the bar shows BarText() in place of its gadgets.
    bool ShowsHint() const { return showsHint; }
    QString BarText() const { return barText; }

private:
    int openPopups = 0;
    bool showsHint = false;
    QString barText;
};
