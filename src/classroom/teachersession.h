// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The teacher's work on the class's server: reading the class (its name, its
// children by name, every answer in the order given) into a ClassRecord, and
// changing the children's list. The login and password the teacher typed
// are kept here, in memory, while the class view is open; they are never
// stored or logged. Every call opens a connection of its own on the calling
// thread (a connection belongs to its thread), so calls may run on worker
// threads, and closes it again. Qt Core and Qt Sql only.
#include "classrecord.h"
#include "classserver.h"

struct ClassReading {
    ClassServerStatus status = ClassServerStatus::Unreachable;
    // libpq's text, or ours, when the status is not Ready.
    QString message;
    ClassRecord record;
};

struct ClassChange {
    ClassServerStatus status = ClassServerStatus::Unreachable;
    QString message;

    bool isDone() const { return status == ClassServerStatus::Ready; }
};

class TeacherSession {
public:
    TeacherSession(ClassServerConfig config, QString login, QString password);

    ClassReading read(const QDate& today) const;
    ClassChange addChild(const QString& name) const;
    ClassChange renameChild(const QUuid& child, const QString& name) const;
    // Removes the child; the server removes the child's answers with it.
    ClassChange removeChild(const QUuid& child) const;

private:
    ClassChange change(const QString& statement, const QVariantList& values) const;

    ClassServerConfig config;
    QString login;
    QString password;
};

// Reads the class over an open connection.
ClassReading readClass(const QSqlDatabase& database, const QDate& today);
