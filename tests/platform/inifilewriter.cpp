// SPDX-License-Identifier: GPL-3.0-or-later
// A second program writing a profile file, for the tests that run several
// writers at once or kill one in the middle of a write: writes the values
// first … first + count - 1 under one key, one write each, and exits 1 when
// a write failed.
#include "platform/inifile.h"

#include <QCoreApplication>
#include <QStringList>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 6)
        return 2;
    const QString& file = args[1]; // a full path
    const QString& section = args[2];
    const QString& key = args[3];
    const int first = args[4].toInt();
    const int count = args[5].toInt();
    for (int value = first; value < first + count; ++value)
        if (!IniFile::writeText(section, key, QString::number(value), file))
            return 1;
    return 0;
}
