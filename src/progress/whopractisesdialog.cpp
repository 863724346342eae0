// SPDX-License-Identifier: GPL-3.0-or-later
#include "whopractisesdialog.h"

#include "practicerecord.h"

#include "platform/messagebox.h"
#include "ui/namelistrows.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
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
    giveRowsRoomForAccents(names);
    label->setBuddy(names);
    layout->addWidget(label);
    layout->addWidget(names);
    // Before the class's list has ever come, the question says what it waits for.
    waiting = new QLabel(QStringLiteral("Zumo wartet noch auf die Kinder der Klasse."), this);
    waiting->setObjectName(QStringLiteral("waitingNote"));
    layout->addWidget(waiting);
    // Buttons of our own text: the standard ones would fetch themed icons.
    auto* buttons = new QDialogButtonBox(this);
    ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    const std::optional<qint64> current = practiceRecord.currentChild();
    QString keepText = QStringLiteral("Ohne Aufzeichnung üben");
    if (current)
        if (const std::optional<Child> child = practiceRecord.findChild(*current))
            keepText = QStringLiteral("%1 übt weiter").arg(child->name);
    // A name with "&" stays as typed instead of marking a key.
    keepText.replace(QLatin1Char('&'), QStringLiteral("&&"));
    keep = buttons->addButton(keepText, QDialogButtonBox::RejectRole);
    keep->setObjectName(QStringLiteral("keepButton"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Enter goes to the default button; a double click takes the name at once.
    connect(names, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(names, &QListWidget::itemSelectionChanged, this,
        [this] { ok->setEnabled(chosenChild().has_value()); });

    names->installEventFilter(this);
    showChildren();
    names->setFocus();
    names->setMinimumWidth(220);
}

void WhoPractisesDialog::showChildren()
{
    const std::optional<qint64> highlighted = chosenChild();
    const QList<Child> children = practiceRecord.children();
    const std::optional<qint64> current = practiceRecord.currentChild();
    const QSignalBlocker quiet(names);
    names->clear();
    // The child that practised last; before anyone practised, the current one.
    int chosen = practiceRecord.childrenFromClass() ? -1 : 0;
    QDateTime latest;
    for (int i = 0; i < children.size(); ++i) {
        const Child& child = children[i];
        auto* item = new QListWidgetItem(child.name, names);
        item->setData(Qt::UserRole, child.id);
        if (practiceRecord.childrenFromClass()) {
            if (child.id == highlighted)
                chosen = i;
        } else if (child.lastPractised.isValid() && (!latest.isValid() || child.lastPractised > latest)) {
            latest = child.lastPractised;
            chosen = i;
        } else if (!latest.isValid() && current == child.id) {
            chosen = i;
        }
    }
    names->setCurrentRow(chosen);
    ok->setEnabled(chosenChild().has_value());
    waiting->setVisible(practiceRecord.childrenFromClass() && children.isEmpty());
    // A small list: as high as its names, up to eight of them.
    const int rows = std::clamp(int(children.size()), 2, 8);
    const int rowHeight = names->count() ? names->sizeHintForRow(0) : names->fontMetrics().height() + 2;
    names->setFixedHeight(rows * rowHeight + 2 * names->frameWidth() + 2);
}

bool WhoPractisesDialog::isNeeded(const PracticeRecord& record)
{
    return record.childrenFromClass() || record.children().size() >= 2;
}

std::optional<qint64> WhoPractisesDialog::chosenChild() const
{
    // The highlighted name, not the current one: a list given the focus makes
    // its first name current without choosing it.
    const QList<QListWidgetItem*> selected = names->selectedItems();
    if (!selected.isEmpty())
        return selected.first()->data(Qt::UserRole).toLongLong();
    return std::nullopt;
}

bool WhoPractisesDialog::eventFilter(QObject* watched, QEvent* event)
{
    // With nobody chosen beforehand the list stands on its first name without
    // choosing it: the first arrow key chooses the name it stands on rather
    // than the next one.
    if (watched == names && event->type() == QEvent::KeyPress && names->count() > 0
        && names->selectedItems().isEmpty()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            names->setCurrentRow(std::max(names->currentRow(), 0));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void WhoPractisesDialog::accept()
{
    // The choice holds while the program runs even when the file cannot keep it.
    if (const std::optional<qint64> id = chosenChild(); id && !practiceRecord.setCurrentChild(*id))
        showMessageBox(this, QStringLiteral("Die Auswahl kann nicht gespeichert werden."), windowTitle(),
            MessageButtons::Ok, MessageIcon::Exclamation);
    QDialog::accept();
}
