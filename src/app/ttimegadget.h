// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The status bar's time gadget: "hh:mm", 60 border widths wide.
#include "clockgadget.h"

class TTimeGadget : public ClockGadget {
    Q_OBJECT
public:
    explicit TTimeGadget(QWidget* parent = nullptr);

protected:
    QString Format(const QDateTime& now) const override;
};
