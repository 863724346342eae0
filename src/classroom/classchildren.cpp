// SPDX-License-Identifier: GPL-3.0-or-later
#include "classchildren.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QVariant>

// Fetches the children of the class on a worker thread and hands the list to the practice record.
// refresh() starts a QThread that runs readClassChildren(); the result is queued to `receiver`, so
// finished() runs on that object's thread, where it ends the worker, updates the record, calls the
// handler and starts a further read if one was asked for meanwhile. A set `reader` marks a read
// under way, which keeps reads from overlapping.
ClassChildrenRead readClassChildren(const ClassServerConfig& config, const QString& connectionName)
{
    ClassChildrenRead read;
    const ClassConnection connection = openClassDatabase(config, connectionName);
    read.status = connection.status;
    read.message = connection.message;
    if (!connection.isReady())
        return read;
    {
        QSqlQuery query(connection.database());
        query.setForwardOnly(true);
        // Row-level security gives this login the children of its class only.
        if (query.exec(QStringLiteral("SELECT id, name FROM zumo.children"))) {
            while (query.next())
                read.children.append(Child { 0, query.value(1).toString(), {}, query.value(0).toUuid() });
        }
        // A list cut short is no list: the record keeps the last whole one.
        read.status = classifyFailure(query.lastError());
        if (read.status != ClassServerStatus::Ready) {
            read.message = query.lastError().databaseText().trimmed();
            read.children.clear();
        }
    }
    closeClassDatabase(connectionName);
    return read;
}

ClassChildren::ClassChildren(ClassServerConfig config, PracticeRecord& record)
    : server(std::move(config))
    , practiceRecord(record)
{
}

ClassChildren::~ClassChildren()
{
    if (reader)
        reader->wait();
}

void ClassChildren::setRefreshed(std::function<void(const ClassChildrenRead&)> handler)
{
    refreshed = std::move(handler);
}

void ClassChildren::refresh()
{
    if (reader) {
        readAgain = true;
        return;
    }
    readAgain = false;
    // The running number gives each read a connection name of its own within this object.
    const QString connectionName = QStringLiteral("zumo-class-children-%1").arg(++reads);
    reader.reset(QThread::create([this, config = server, connectionName] {
        const ClassChildrenRead read = readClassChildren(config, connectionName);
        QMetaObject::invokeMethod(
            &receiver, [this, read] { finished(read); }, Qt::QueuedConnection);
    }));
    reader->start();
}

void ClassChildren::finished(const ClassChildrenRead& read)
{
    // The result is queued from inside the thread's function, so the thread may still be running
    // here, and a QThread must have ended before it is destroyed.
    reader->wait();
    reader.reset();
    if (read.status == ClassServerStatus::Ready && practiceRecord.isOpen())
        practiceRecord.mirrorClassChildren(read.children);
    if (refreshed)
        refreshed(read);
    if (readAgain)
        refresh();
}
