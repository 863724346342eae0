// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the help viewer is asked, one text line per request: "index",
// "context N", "helponhelp", "manual" (the manual, where no browser can show
// it) or "quit". Anything else is no request; the viewer ignores it.
#include <QByteArray>
#include <QString>
#include <optional>

enum class HelpRequestKind { Index, Context, HelpOnHelp, Manual, Quit };

struct HelpRequest {
    HelpRequestKind kind;
    int context = 0; // for Context only

    bool operator==(const HelpRequest&) const = default;
};

// One line, without its line break; blanks around the words are allowed.
std::optional<HelpRequest> parseHelpRequest(const QByteArray& line);

// The keyword id of the help collection that answers a request: the
// context number itself, or the names of the contents and help-on-help pages.
// The manual is no page of the collection; its request gets the contents'.
QString helpKeywordFor(const HelpRequest& request);

// Collects bytes as they come and hands out the complete lines.
class HelpRequestReader {
public:
    void append(const QByteArray& bytes);
    // The next complete line, or nothing until one has arrived.
    std::optional<QByteArray> nextLine();

private:
    QByteArray pending;
    bool discarding = false;
};
