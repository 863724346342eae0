// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The outside programs the menu starts, in order of preference: the first
// one installed does the job. The messages tell the user when none is.
#include <QString>
#include <QStringList>

QStringList clockPrograms();
QStringList calculatorPrograms();
// Programs that open a document with the desktop's own viewer for it.
QStringList documentOpeners();

QString clockNotFoundText();
QString calculatorNotFoundText();
// Shown when a help request finds no help viewer and cannot start one.
QString helpNotStartedText();
