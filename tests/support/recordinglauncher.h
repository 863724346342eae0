#pragma once
// Test double for Launcher: remembers what it was asked to start and
// answers with `found`; starts nothing. `browser`: whether a web browser is
// installed.
#include "platform/launcher.h"

#include <vector>

class RecordingLauncher : public Launcher {
public:
    struct Request {
        QStringList candidates;
        QStringList arguments;
        bool operator==(const Request&) const = default;
    };

    bool Start(const QStringList& candidates, const QStringList& arguments = {}) override
    {
        started.push_back({ candidates, arguments });
        return found;
    }

    bool HasWebBrowser() override { return browser; }

    std::vector<Request> started;
    bool found = true;
    bool browser = true;
};
