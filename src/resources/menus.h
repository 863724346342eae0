// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's menu 9867, accelerator table 100 and the string table of
// menu hints, as data. The main window builds its menu bar and key bindings
// from these tables; the status bar looks a highlighted item's hint up by its
// command number.
#include "command.h"

#include <QKeyCombination>
#include <QList>
#include <QString>

// One entry of a menu: a popup (text and items), an item (text and command)
// or a separator (neither text nor command). A "\t" in an item's text puts
// the key name after it at the right of the item. A checkable item shows a
// check mark for a setting that is on.
struct MenuEntry {
    QString text;
    int command = 0;
    QList<MenuEntry> items;
    bool checkable = false;

    bool isSeparator() const { return text.isEmpty(); }
    bool isPopup() const { return command == 0 && !text.isEmpty(); }
};

struct Accelerator {
    QKeyCombination key;
    int command;
};

constexpr int MainMenuId = 9867;
constexpr int MainAcceleratorsId = 100;

// Which computer the menu is for: at home, or in a class (a class server
// configured), which adds the teacher's "Klasse ..." to Spezial.
enum class MenuVariant { Home, WithClass };

// The popups of menu 9867 from left to right.
const QList<MenuEntry>& mainMenu(MenuVariant variant = MenuVariant::Home);

// Accelerator table 100.
const QList<Accelerator>& mainAccelerators();

// The string resource numbered `command` (at most 127 characters); empty when
// the command has no hint.
QString menuHint(int command);
