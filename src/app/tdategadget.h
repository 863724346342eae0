// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The status bar's date gadget: " dd:mm:yyyy", 100 border widths wide.
#include "clockgadget.h"

class TDateGadget : public ClockGadget {
    Q_OBJECT
public:
    explicit TDateGadget(QWidget* parent = nullptr);

protected:
    QString Format(const QDateTime& now) const override;
};
