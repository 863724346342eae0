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
    , practiceRecord(record)
{
    setWindowTitle(QStringLiteral("Wer übt heute?"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("&Wer übt heute?"), this);
    names = new QListWidget(this);
    names->setObjectName(QStringLiteral("childList"));
    label->setBuddy(names);
    layout->addWidget(label);
    layout->addWidget(names);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(names, &QListWidget::itemActivated, this, &QDialog::accept);

    // The child that practised last; before anyone practised, the current one.
    const QList<Child> children = practiceRecord.children();
    const std::optional<qint64> current = practiceRecord.currentChild();
    int chosen = 0;
    QDateTime latest;
    for (int i = 0; i < children.size(); ++i) {
        const Child& child = children[i];
        auto* item = new QListWidgetItem(child.name, names);
        item->setData(Qt::UserRole, child.id);
        if (child.lastPractised.isValid() && (!latest.isValid() || child.lastPractised > latest)) {
            latest = child.lastPractised;
            chosen = i;
        } else if (!latest.isValid() && current == child.id) {
            chosen = i;
        }
    }
    names->setCurrentRow(chosen);
    names->setFocus();
    // A small list: as high as its names, up to eight of them.
    const int rows = std::clamp(int(children.size()), 2, 8);
    names->setFixedHeight(rows * names->sizeHintForRow(0) + 2 * names->frameWidth() + 2);
    names->setMinimumWidth(220);
}

bool WhoPractisesDialog::isNeeded(const PracticeRecord& record)
{
    return record.children().size() >= 2;
}

std::optional<qint64> WhoPractisesDialog::chosenChild() const
{
    if (const QListWidgetItem* item = names->currentItem())
        return item->data(Qt::UserRole).toLongLong();
    return std::nullopt;
}

void WhoPractisesDialog::accept()
{
    if (const std::optional<qint64> id = chosenChild())
        practiceRecord.setCurrentChild(*id);
    QDialog::accept();
}
