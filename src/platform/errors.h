// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Errors raised by the platform layer and caught in one place by the
// application's general error report.
#include <stdexcept>
#include <string>

// An error of the platform layer itself (reported with the caption
// "ObjectWindows-Exception").
class PlatformError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A bitmap file that does not open, is not a Windows bitmap or is cut short.
class BitmapError : public PlatformError {
public:
    BitmapError()
        : PlatformError("GDI-Dateilesefehler")
    {
    }
};
