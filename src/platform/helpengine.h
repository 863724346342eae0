#pragma once
// Help requests: the program asks the help engine for its contents page, a
// topic by context number, the page on using help, and to close at the end.
// Each request answers whether the help engine took it. The application
// installs its engine and its record of whether help was used; a dialog's
// help button asks through DialogHelp and so records its result there too.
#include <functional>

class HelpEngine {
public:
    virtual ~HelpEngine() = default;
    virtual bool Index() = 0;
    virtual bool Context(int context) = 0;
    virtual bool HelpOnHelp() = 0;
    virtual bool Quit() = 0;
};

// `record` receives the answer of every request that records its result.
// A null engine (the application has ended) makes DialogHelp do nothing.
void SetApplicationHelp(HelpEngine* engine, std::function<void(bool)> record);

// A dialog's help button: the topic of `context`, its result recorded.
void DialogHelp(int context);
