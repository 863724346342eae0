// SPDX-License-Identifier: GPL-3.0-or-later
#include "outsideprograms.h"

QStringList ClockPrograms()
{
    return { QStringLiteral("gnome-clocks"), QStringLiteral("kclock"), QStringLiteral("xclock"),
        QStringLiteral("oclock") };
}

QStringList CalculatorPrograms()
{
    return { QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"), QStringLiteral("mate-calc"),
        QStringLiteral("galculator"), QStringLiteral("qalculate-gtk"), QStringLiteral("xcalc") };
}

QStringList DocumentOpeners()
{
    return { QStringLiteral("xdg-open"), QStringLiteral("sensible-browser") };
}

QString ClockNotFoundText()
{
    return QStringLiteral("Kann ACLOCK.EXE nicht finden");
}

QString CalculatorNotFoundText()
{
    return QStringLiteral("Kann Datei WCALC.EXE nicht finden");
}

QString HelpNotStartedText()
{
    return QStringLiteral("Die Hilfe kann nicht gestartet werden.");
}

QString ManualFile()
{
    return QStringLiteral("handbuch.html");
}
