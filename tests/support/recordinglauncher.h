// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Test double for Launcher: remembers what it was asked to start and
// answers with `result`; starts nothing. `browser`: whether a web browser is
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

    LaunchResult start(const QStringList& candidates, const QStringList& arguments = {}) override
    {
        started.push_back({ candidates, arguments });
        return result;
    }

    bool hasWebBrowser() override { return browser; }

    std::vector<Request> started;
    LaunchResult result = LaunchResult::Started;
    bool browser = true;
};
