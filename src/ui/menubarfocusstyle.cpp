// SPDX-License-Identifier: GPL-3.0-or-later
#include "menubarfocusstyle.h"

#include <QStyleOptionMenuItem>
#include <QWidget>

// Draws a selected title of a focused menu bar as sunken, by setting that flag on a copy, since
// the caller's option is const. Whatever else the style is asked to draw goes to the base style
// unchanged.
void MenuBarFocusStyle::drawControl(
    ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (element == CE_MenuBarItem && item && widget && widget->hasFocus() && (item->state & State_Selected)
        && !(item->state & State_Sunken)) {
        QStyleOptionMenuItem current(*item);
        current.state |= State_Sunken;
        QProxyStyle::drawControl(element, &current, painter, widget);
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}
