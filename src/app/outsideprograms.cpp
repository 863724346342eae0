// SPDX-License-Identifier: GPL-3.0-or-later
#include "outsideprograms.h"

// Fixed lists of executable names and the German messages that go with them, built afresh on each
// call; nothing here looks for a program or starts one. ProgramCommands hands the clock and
// calculator lists to the launcher and shows the matching text when it answers NotFound.
QStringList clockPrograms()
{
    return { QStringLiteral("gnome-clocks"), QStringLiteral("kclock"), QStringLiteral("xclock"),
        QStringLiteral("oclock") };
}

QStringList calculatorPrograms()
{
    return { QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"), QStringLiteral("mate-calc"),
        QStringLiteral("galculator"), QStringLiteral("qalculate-gtk"), QStringLiteral("xcalc") };
}

QStringList documentOpeners()
{
    return { QStringLiteral("xdg-open"), QStringLiteral("sensible-browser") };
}

QString clockNotFoundText()
{
    return QStringLiteral("Kann ACLOCK.EXE nicht finden");
}

QString calculatorNotFoundText()
{
    return QStringLiteral("Kann Datei WCALC.EXE nicht finden");
}

QString helpNotStartedText()
{
    return QStringLiteral("Die Hilfe kann nicht gestartet werden.");
}
