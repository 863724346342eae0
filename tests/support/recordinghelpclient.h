// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Test double for HelpClient: remembers every request as a line ("index",
// "context 117", "helponhelp", "manual", "quit") and answers with `answer`.
#include "platform/helpclient.h"

#include <QString>
#include <QStringList>

class RecordingHelpEngine : public HelpClient {
public:
    bool Index() override { return Record(QStringLiteral("index")); }
    bool Context(int context) override { return Record(QStringLiteral("context %1").arg(context)); }
    bool HelpOnHelp() override { return Record(QStringLiteral("helponhelp")); }
    bool Manual() override { return Record(QStringLiteral("manual")); }
    bool Quit() override { return Record(QStringLiteral("quit")); }

    QStringList requests;
    bool answer = true;

private:
    bool Record(const QString& request)
    {
        requests.append(request);
        return answer;
    }
};
