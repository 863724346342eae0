// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/mixedrowsdialog.h"

#include <QAbstractButton>
#include <QCheckBox>

// Keeps a reference to the caller's choice, which must outlive the dialog. The first showing
// copies it into the boxes, each toggle re-evaluates the OK button, and only an accepted close
// writes the boxes back, so cancelling leaves the caller's choice untouched.
MixedRowsDialog::MixedRowsDialog(QWidget* parent, MixedChoice& choice, int resourceId)
    : CentredDialog(parent, resourceId)
    , chosen(choice)
{
}

void MixedRowsDialog::setUpOnFirstShow()
{
    CentredDialog::setUpOnFirstShow();
    const auto setUp = [this](int id, bool checked) {
        if (auto* box = control<QCheckBox>(id)) {
            box->setChecked(checked);
            // Connected after the box is set, so filling the boxes does not trigger updateOk() on
            // a half-filled dialog; the call at the end settles the button once.
            connect(box, &QCheckBox::toggled, this, &MixedRowsDialog::updateOk);
        }
    };
    for (int row = 1; row <= 20; ++row)
        setUp(FirstRowControl + row - 1, std::count(chosen.rows.begin(), chosen.rows.end(), row) > 0);
    setUp(MultiplyControl, chosen.multiply);
    setUp(DivideControl, chosen.divide);
    updateOk();
}

MixedChoice MixedRowsDialog::checkedChoice() const
{
    const auto checked = [this](int id) {
        const auto* box = control<QCheckBox>(id);
        // A control missing from the template counts as unchecked.
        return box && box->isChecked();
    };
    MixedChoice boxes;
    for (int row = 1; row <= 20; ++row)
        if (checked(FirstRowControl + row - 1))
            boxes.rows.push_back(row);
    boxes.multiply = checked(MultiplyControl);
    boxes.divide = checked(DivideControl);
    return boxes;
}

void MixedRowsDialog::updateOk()
{
    if (auto* ok = control<QAbstractButton>(IdOk))
        ok->setEnabled(checkedChoice().isComplete());
}

bool MixedRowsDialog::canClose()
{
    const MixedChoice boxes = checkedChoice();
    // Checked again here, since a command can arrive without a click on the button.
    if (!boxes.isComplete())
        return false;
    chosen = boxes;
    return true;
}
