// SPDX-License-Identifier: GPL-3.0-or-later
#include "helprequest.h"

#include <QList>

namespace {
// Longer lines are no request of ours; the reader drops what cannot be one.
constexpr qsizetype MaxLine = 256;
}

// Words must match whole and in lower case: "INDEX" and "index 3" give nothing, nor does a blank
// line, whose only word is empty.
std::optional<HelpRequest> parseHelpRequest(const QByteArray& line)
{
    const QList<QByteArray> words = line.simplified().split(' ');
    const QByteArray& word = words.value(0);
    if (words.size() == 1) {
        if (word == "index")
            return HelpRequest { HelpRequestKind::Index };
        if (word == "helponhelp")
            return HelpRequest { HelpRequestKind::HelpOnHelp };
        if (word == "manual")
            return HelpRequest { HelpRequestKind::Manual };
        if (word == "quit")
            return HelpRequest { HelpRequestKind::Quit };
    }
    if (words.size() == 2 && word == "context") {
        bool ok = false;
        const int context = words[1].toInt(&ok);
        // toInt accepts a leading plus, so "+5" is turned away by its first character; "-1" fails
        // the range test, and "5x" or a number too large for an int leaves ok false.
        if (ok && context >= 0 && words[1].front() != '+')
            return HelpRequest { HelpRequestKind::Context, context };
    }
    return std::nullopt;
}

QString helpKeywordFor(const HelpRequest& request)
{
    switch (request.kind) {
    case HelpRequestKind::Context:
        return QString::number(request.context);
    case HelpRequestKind::HelpOnHelp:
        return QStringLiteral("helponhelp");
    case HelpRequestKind::Index:
    case HelpRequestKind::Manual:
    case HelpRequestKind::Quit:
        break;
    }
    return QStringLiteral("index");
}

void HelpRequestReader::append(const QByteArray& bytes)
{
    pending += bytes;
}

std::optional<QByteArray> HelpRequestReader::nextLine()
{
    // One append may complete several lines, so the caller asks until nothing comes back; dropped
    // lines are skipped inside the loop.
    for (;;) {
        const qsizetype end = pending.indexOf('\n');
        if (end < 0) {
            // The start of an overlong line goes, and so does the rest of it.
            if (pending.size() > MaxLine) {
                pending.clear();
                discarding = true;
            }
            return std::nullopt;
        }
        QByteArray line = pending.left(end);
        pending.remove(0, end + 1);
        // After 300 bytes without a break were dropped, the text up to this break is only that
        // line's tail: even "quit" there must not count. The next line is whole again.
        const bool whole = !discarding;
        discarding = false;
        if (whole && line.size() <= MaxLine)
            return line;
    }
}
