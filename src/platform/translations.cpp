// SPDX-License-Identifier: GPL-3.0-or-later
#include "translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

// Loads a German catalogue into a translator owned by the application and installs it; a
// translator whose file fails to load is deleted at once.
bool installGermanTranslations(QCoreApplication& app, const QString& catalogue)
{
    auto* translator = new QTranslator(&app);
    if (!translator->load(
            catalogue + QStringLiteral("_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}
