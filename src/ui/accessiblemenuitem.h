// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Menu items as screen readers see them. Qt's own face of a menu item tells
// only its name and key; this one also tells whether the item can be checked
// and is, that it is disabled, the status-bar hint as description and a word
// on the item's state the program sets (a row practised is "geschafft").
//
// installMenuItemAccessibility() puts it in place for every action in a menu
// or menu bar; call it once the application object exists.
#include <QString>

class QAction;

void installMenuItemAccessibility();

// A word that screen readers say with the item's hint ("geschafft"); an
// empty text takes it away.
void setMenuItemSpokenState(QAction* item, const QString& state);
QString menuItemSpokenState(const QAction* item);
