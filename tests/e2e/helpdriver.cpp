// SPDX-License-Identifier: GPL-3.0-or-later
// Sends help requests the way the program does, for the viewer's end-to-end
// check: helpdriver <viewer> <fifo> index|helponhelp|quit|<context>...
// Exits 0 when every request was taken.
#include "platform/helpviewerclient.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 4)
        return 2;
    HelpViewerClient help(args[1], args[2]);
    for (const QString& request : args.mid(3)) {
        bool ok = false;
        if (request == QLatin1String("index"))
            ok = help.index();
        else if (request == QLatin1String("helponhelp"))
            ok = help.helpOnHelp();
        else if (request == QLatin1String("quit"))
            ok = help.quit();
        else
            ok = help.context(request.toInt());
        if (!ok)
            return 1;
    }
    return 0;
}
