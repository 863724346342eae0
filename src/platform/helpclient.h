// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Help requests: the program asks the help engine for its contents page, a
// topic by context number, the page on using help, and to close at the end.
// Each request answers whether the help engine took it.
class HelpClient {
public:
    virtual ~HelpClient() = default;
    virtual bool index() = 0;
    virtual bool context(int context) = 0;
    virtual bool helpOnHelp() = 0;
    // The manual, shown by the help engine where no browser can show it.
    virtual bool manual() = 0;
    virtual bool quit() = 0;
};
