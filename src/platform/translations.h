// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Qt's own dialogs and standard buttons speak German: Qt's German translation,
// from the system's Qt translations folder, is installed on the application.
class QCoreApplication;

// False when the translation is not installed on this machine; Qt's texts
// then stay English.
bool InstallGermanTranslations(QCoreApplication& app);
