// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the class view asks of the class's server besides the first reading:
// the class read again, and the children's list changed. Each call returns
// when it is done; the window stays live meanwhile.
#include "classrecord.h"

#include <optional>

class ClassChanges {
public:
    virtual ~ClassChanges() = default;
    // The class read afresh; nothing when it could not be read.
    virtual std::optional<ClassRecord> reload() = 0;
    virtual bool addChild(const QString& name) = 0;
    virtual bool renameChild(const QUuid& child, const QString& name) = 0;
    // Removes the child with every answer.
    virtual bool removeChild(const QUuid& child) = 0;
    // Why the last call failed (the server's text), for the message.
    virtual QString failure() const = 0;
};
