// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Setting a class server up: the schema file run on it as its administrator,
// in one transaction, so a server is either set up whole or left as it was.
#include "classroom/classserver.h"

struct ClassServerSetup {
    ClassServerStatus status = ClassServerStatus::Unreachable;
    // What was done (Ready) or why not, in German, for the administrator.
    QString report;
};

// As the configured connection's user; its password from ~/.pgpass or
// PGPASSFILE unless given.
ClassServerSetup setUpClassServer(const ClassServerConfig& config, const QString& password = {});
