#pragma once
// A dialog's "Hilfe" button asks the application for a help topic by its
// context number; the application opens the help and notes that help was used.
// An empty request leaves the button without effect.
#include <functional>

using HelpRequest = std::function<void(int context)>;
