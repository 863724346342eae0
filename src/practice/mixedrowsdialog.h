// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Gemischte Reihen": a check box per row 1..20 and the two operations. The
// dialog starts with the choice it is given and, on OK, leaves the boxes'
// choice in it; OK stays disabled (and Enter does nothing) while no row or
// no operation is chosen.
#include "practice/mixeddraw.h"
#include "ui/centreddialog.h"

class MixedRowsDialog : public CentredDialog {
    Q_OBJECT
public:
    // Control ids: the rows 1..20 are FirstRowControl .. FirstRowControl + 19.
    static constexpr int FirstRowControl = 101;
    static constexpr int MultiplyControl = 121;
    static constexpr int DivideControl = 122;

    MixedRowsDialog(QWidget* parent, MixedChoice& choice, int resourceId = 22200);

    // What the boxes hold now.
    MixedChoice checkedChoice() const;

protected:
    void setUpOnFirstShow() override;
    bool canClose() override;

private:
    void updateOk();

    MixedChoice& chosen;
};
