// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Test double for HelpClient: remembers every request as a line ("index",
// "context 117", "helponhelp", "manual", "quit") and answers with `answer`.
#include "platform/helpclient.h"

#include <QString>
#include <QStringList>

class RecordingHelpClient : public HelpClient {
public:
    bool index() override { return record(QStringLiteral("index")); }
    bool context(int context) override { return record(QStringLiteral("context %1").arg(context)); }
    bool helpOnHelp() override { return record(QStringLiteral("helponhelp")); }
    bool manual() override { return record(QStringLiteral("manual")); }
    bool quit() override { return record(QStringLiteral("quit")); }

    QStringList requests;
    bool answer = true;

private:
    bool record(const QString& request)
    {
        requests.append(request);
        return answer;
    }
};
