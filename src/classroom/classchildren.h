// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The children of the class, as the class server lists them, mirrored into
// the practice record. A read connects as this PC's login (which may only
// list the children of its class), runs on a thread of its own so nothing on
// the screen waits for the network, and comes back to the thread that asked:
// there the record takes the list (ClassChildren::refresh) and whoever waits
// for it is told. When the server cannot be reached the record keeps the list
// it was last given; when it refuses, the caller tells the user once.
#include "classserver.h"

#include "progress/practicerecord.h"

#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

struct ClassChildrenRead {
    ClassServerStatus status = ClassServerStatus::Unreachable;
    // libpq's text when the status is not Ready.
    QString message;
    // Each with the server's id as classId and the name the class gives it.
    QList<Child> children;
};

// Reads the class's children on the calling thread over a connection of its
// own, named `connectionName`, closed again before it returns.
ClassChildrenRead readClassChildren(const ClassServerConfig& config, const QString& connectionName);

class QThread;

class ClassChildren {
public:
    ClassChildren(ClassServerConfig config, PracticeRecord& record);
    // Waits for a read still on its way; the connection gives up within
    // seconds on a network that does not answer.
    ~ClassChildren();
    ClassChildren(const ClassChildren&) = delete;
    ClassChildren& operator=(const ClassChildren&) = delete;

    // Starts a read; one asked for while another is on its way follows it,
    // since the list may have changed after that one began. Once a list is in
    // and the record open, the record mirrors it; then `refreshed` is called,
    // on this thread, whatever the outcome.
    void refresh();
    void setRefreshed(std::function<void(const ClassChildrenRead&)> handler);
    bool isReading() const { return reader != nullptr; }

private:
    void finished(const ClassChildrenRead& read);

    // The reads' results arrive through this object's event queue.
    QObject receiver;
    ClassServerConfig server;
    PracticeRecord& practiceRecord;
    std::function<void(const ClassChildrenRead&)> refreshed;
    std::unique_ptr<QThread> reader;
    bool readAgain = false;
    int reads = 0;
};
