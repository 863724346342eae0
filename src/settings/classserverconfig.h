// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The class server a computer sends its answers to, as the settings name it,
// and the libpq connection strings it is given by.
#include <QList>
#include <QString>
#include <optional>
#include <utility>

struct ClassServerConfig {
    // A libpq connection string ("host=... dbname=... user=...") without a
    // password; empty when no class is configured.
    QString connection;
    // The teacher's login name, to fill in the teacher's dialog.
    QString teacherLogin;
    // The configured connection named a password, which was left out: the
    // password belongs in ~/.pgpass or PGPASSFILE.
    bool passwordDropped = false;

    bool isSet() const { return !connection.isEmpty(); }
};

// One keyword and its value of a connection string.
using ConnectionParameter = std::pair<QString, QString>;
using ConnectionParameters = QList<ConnectionParameter>;

// The parameters of a libpq connection string: "key=value" pairs (values in
// single quotes may hold blanks; a backslash escapes the next character), a
// postgresql:// URI, or a bare service name ("zumo-klasse-3b" is
// "service=zumo-klasse-3b"). Nothing when the text is none of these.
std::optional<ConnectionParameters> parseConnectionString(const QString& text);
// The parameters as a "key='value'" string, each value quoted.
QString connectionString(const ConnectionParameters& parameters);
// The configuration for a configured Server value and teacher login: the
// connection without a password; not set when the value is empty or cannot
// be read as a connection string.
ClassServerConfig classServerConfigOf(const QString& server, const QString& teacherLogin);
