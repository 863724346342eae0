// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The task colour choice: Qt's own colour dialog (German with the program's
// translation), opened on the stored task colour with the stored custom
// colours. OK stores the chosen colour in [Farben], and with it every custom
// colour the user has changed in the dialog; cancel stores nothing.
class QWidget;
class Settings;

// Runs the colour dialog modally over `parent`; true when the user confirmed.
bool chooseTaskColour(QWidget* parent, Settings& settings);
