// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The screen size that windows are centred on. Tests fix it with
// setScreenSizeForTesting(); otherwise it is the primary screen's size.
#include <QSize>
#include <optional>

QSize screenSize();
void setScreenSizeForTesting(std::optional<QSize> size);
