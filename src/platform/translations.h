// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Qt's own dialogs and standard buttons speak German: Qt's German translation,
// from the system's Qt translations folder, is installed on the application.
class QCoreApplication;

// `catalogue` names Qt's translation file without its language: "qtbase"
// for the widgets, "qt_help" for the help engine's own widgets. False when
// the translation is not installed on this machine; Qt's texts then stay
// English.
#include <QString>

bool installGermanTranslations(QCoreApplication& app, const QString& catalogue = QStringLiteral("qtbase"));
