// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The general error report: an error that a command raised and did not handle
// is shown in one place, and the user decides whether the program goes on.
#include <exception>

class QWidget;

enum class ErrorChoice { Continue, End };

// A stop box with the error's text, a line break and "Fortfahren?", buttons
// Yes and No; captioned "ObjectWindows-Exception" for a PlatformError and
// "Nicht behandelte Exception" for any other error.
ErrorChoice reportError(QWidget* parent, const std::exception& error);
// The same for an error that is no std::exception.
ErrorChoice reportUnknownError(QWidget* parent);
