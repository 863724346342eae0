// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// After a lone Alt the menu bar has the keyboard and one title is current,
// but the platform style highlights a title only while its menu is open: a
// keyboard user cannot see where Left and Right have taken them. This style,
// set on the menu bar, draws the current title of a menu bar with the focus
// as the style draws an opened one.
#include <QProxyStyle>

class MenuBarFocusStyle : public QProxyStyle {
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget = nullptr) const override;
};
