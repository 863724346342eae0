// SPDX-License-Identifier: GPL-3.0-or-later
#include "whopractisesdialog.h"

#include "practicerecord.h"

#include "platform/messagebox.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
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
    // Buttons of our own text: the standard ones would fetch themed icons.
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    const QList<Child> children = practiceRecord.children();
    const std::optional<qint64> current = practiceRecord.currentChild();
    QString keepText = QStringLiteral("Ohne Aufzeichnung üben");
    for (const Child& child : children)
        if (child.id == current)
            keepText = QStringLiteral("%1 übt weiter").arg(child.name);
    // A name with "&" stays as typed instead of marking a key.
    keepText.replace(QLatin1Char('&'), QStringLiteral("&&"));
    keep = buttons->addButton(keepText, QDialogButtonBox::RejectRole);
    keep->setObjectName(QStringLiteral("keepButton"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Enter goes to the default button; a double click takes the name at once.
    connect(names, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

    // The child that practised last; before anyone practised, the current one.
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
    // The choice holds while the program runs even when the file cannot keep it.
    if (const std::optional<qint64> id = chosenChild(); id && !practiceRecord.setCurrentChild(*id))
        showMessageBox(this, QStringLiteral("Die Auswahl kann nicht gespeichert werden."), windowTitle(),
            MessageButtons::Ok, MessageIcon::Exclamation);
    QDialog::accept();
}
