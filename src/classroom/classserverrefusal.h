// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The class server refusing this PC (a wrong password, an unknown login, no
// rights) is told once a stretch, whichever part of the program met it: the
// class's list of children or the sending of answers. Only a connection the
// server accepts ends the stretch; a server out of reach changes nothing.
#include "classserver.h"

#include <QString>

class ClassServerRefusal {
public:
    // Notes how a connection went; true when a refusal is to be told now.
    bool note(ClassServerStatus status);
    // What the user is told, with the server's own words.
    static QString message(const QString& serverText);

private:
    bool told = false;
};
