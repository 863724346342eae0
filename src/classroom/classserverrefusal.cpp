// SPDX-License-Identifier: GPL-3.0-or-later
#include "classserverrefusal.h"

// One flag makes a run of refusals count once: Refused, Unreachable, Refused, Ready, Refused give
// true, false, false, false, true. The first Refused sets it and Ready clears it, while message()
// words the notice without touching that state.
bool ClassServerRefusal::note(ClassServerStatus status)
{
    if (status == ClassServerStatus::Ready)
        told = false;
    if (status != ClassServerStatus::Refused || told)
        return false;
    told = true;
    return true;
}

QString ClassServerRefusal::message(const QString& serverText)
{
    return QStringLiteral("Der Klassenserver lässt diesen Computer nicht zu:\n%1\n\n"
                          "Zumo läuft weiter und bewahrt die Antworten auf diesem Computer auf, bis der "
                          "Klassenserver sie annimmt. Bitte geben Sie diese Meldung an die Betreuung der "
                          "Schulcomputer weiter.")
        .arg(serverText.trimmed());
}
