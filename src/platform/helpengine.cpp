/*
 * Holds the one engine and recorder that SetApplicationHelp installs and DialogHelp then uses.
 */
#include "helpengine.h"

namespace {
HelpEngine* applicationHelp = nullptr;
std::function<void(bool)> recordHelp;
}

void SetApplicationHelp(HelpEngine* engine, std::function<void(bool)> record)
{
    applicationHelp = engine;
    recordHelp = engine ? std::move(record) : std::function<void(bool)>();
}

void DialogHelp(int context)
{
    if (!applicationHelp)
        return;
    const bool taken = applicationHelp->Context(context);
    // An empty recorder would throw std::bad_function_call when called.
    if (recordHelp)
        recordHelp(taken);
}
