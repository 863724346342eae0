// SPDX-License-Identifier: GPL-3.0-or-later
#include "whopractisesdialog.h"

#include "practicerecord.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>
#include <algorithm>

WhoPractisesDialog::WhoPractisesDialog(PracticeRecord& record, QWidget* parent)
    : QDialog(parent)
    , Record(record)
{
    setWindowTitle(QStringLiteral("Wer übt heute?"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("&Wer übt heute?"), this);
    Names = new QListWidget(this);
    Names->setObjectName(QStringLiteral("childList"));
    label->setBuddy(Names);
    layout->addWidget(label);
    layout->addWidget(Names);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(Names, &QListWidget::itemActivated, this, &QDialog::accept);

    // The child that practised last; before anyone practised, the current one.
    const QList<Child> children = Record.Children();
    const std::optional<qint64> current = Record.CurrentChild();
    int chosen = 0;
    QDateTime latest;
    for (int i = 0; i < children.size(); ++i) {
        const Child& child = children[i];
        auto* item = new QListWidgetItem(child.Name, Names);
        item->setData(Qt::UserRole, child.Id);
        if (child.LastPractised.isValid() && (!latest.isValid() || child.LastPractised > latest)) {
            latest = child.LastPractised;
            chosen = i;
        } else if (!latest.isValid() && current == child.Id) {
            chosen = i;
        }
    }
    Names->setCurrentRow(chosen);
    Names->setFocus();
    // A small list: as high as its names, up to eight of them.
    const int rows = std::clamp(int(children.size()), 2, 8);
    Names->setFixedHeight(rows * Names->sizeHintForRow(0) + 2 * Names->frameWidth() + 2);
    Names->setMinimumWidth(220);
}

bool WhoPractisesDialog::IsNeeded(const PracticeRecord& record)
{
    return record.Children().size() >= 2;
}

std::optional<qint64> WhoPractisesDialog::ChosenChild() const
{
    if (const QListWidgetItem* item = Names->currentItem())
        return item->data(Qt::UserRole).toLongLong();
    return std::nullopt;
}

void WhoPractisesDialog::accept()
{
    if (const std::optional<qint64> id = ChosenChild())
        Record.SetCurrentChild(*id);
    QDialog::accept();
}
