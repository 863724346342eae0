// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/mixedrowsdialog.h"

#include <QAbstractButton>
#include <QCheckBox>

MixedRowsDialog::MixedRowsDialog(QWidget* parent, MixedChoice& choice, int resourceId)
    : CentredDialog(parent, resourceId)
    , Choice(choice)
{
}

void MixedRowsDialog::SetupWindow()
{
    CentredDialog::SetupWindow();
    const auto setUp = [this](int id, bool checked) {
        if (auto* box = Control<QCheckBox>(id)) {
            box->setChecked(checked);
            connect(box, &QCheckBox::toggled, this, &MixedRowsDialog::UpdateOk);
        }
    };
    for (int row = 1; row <= 20; ++row)
        setUp(FirstRowControl + row - 1, std::count(Choice.Rows.begin(), Choice.Rows.end(), row) > 0);
    setUp(MultiplyControl, Choice.Multiply);
    setUp(DivideControl, Choice.Divide);
    UpdateOk();
}

MixedChoice MixedRowsDialog::Boxes() const
{
    const auto checked = [this](int id) {
        const auto* box = Control<QCheckBox>(id);
        return box && box->isChecked();
    };
    MixedChoice boxes;
    for (int row = 1; row <= 20; ++row)
        if (checked(FirstRowControl + row - 1))
            boxes.Rows.push_back(row);
    boxes.Multiply = checked(MultiplyControl);
    boxes.Divide = checked(DivideControl);
    return boxes;
}

void MixedRowsDialog::UpdateOk()
{
    if (auto* ok = Control<QAbstractButton>(IdOk))
        ok->setEnabled(Boxes().IsComplete());
}

bool MixedRowsDialog::CanClose()
{
    const MixedChoice boxes = Boxes();
    if (!boxes.IsComplete())
        return false;
    Choice = boxes;
    return true;
}
