// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one message for a setting the user has just confirmed that the settings
// file could not take: the program goes on with the new value (Settings holds
// it) until it ends.
class QWidget;

void showSettingNotStored(QWidget* parent);
