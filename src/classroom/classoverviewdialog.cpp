// SPDX-License-Identifier: GPL-3.0-or-later
#include "classoverviewdialog.h"

#include "classcsv.h"
#include "classmapsource.h"

#include "platform/dialogrunner.h"
#include "platform/filewrite.h"
#include "platform/messagebox.h"
#include "progress/answerexport.h"
#include "progress/childnamequestion.h"
#include "progress/masterymapdialog.h"
#include "progress/removechilddialog.h"

#include <QCollator>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardPaths>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <array>

namespace {
// The heat map's steps, from every child sure (light) to none (dark), so
// they part on a grey printout and for a reader who does not tell colours.
QColor stepColour(int step)
{
    static const std::array<QColor, WeakFactsModel::Steps> Colours
        = { QColor(0xdc, 0xed, 0xc8), QColor(0xff, 0xd5, 0x4f), QColor(0xff, 0xa7, 0x26),
              QColor(0xe6, 0x51, 0x00), QColor(0x8d, 0x1c, 0x00) };
    // A step out of range takes the nearest end's colour.
    return Colours[std::clamp(step, 0, WeakFactsModel::Steps - 1)];
}

QColor stepTextColour(int step)
{
    // From step 3 on the background is dark, and black numbers would be hard to read.
    return step >= 3 ? Qt::white : Qt::black;
}

// Each cell in its step's colour with the number of children in it.
class StepDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Paints the whole cell without the base class, so no style or selection colour covers the
    // step. The focus frame therefore has to be drawn here too.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int step = index.data(WeakFactsModel::StepRole).toInt();
        painter->save();
        painter->fillRect(option.rect, stepColour(step));
        painter->setPen(stepTextColour(step));
        painter->drawText(option.rect, Qt::AlignCenter, index.data().toString());
        if (option.state & QStyle::State_HasFocus) {
            painter->setPen(QPen(option.palette.highlight(), 2));
            // Drawn one pixel inside the cell, so that the pen's width of 2 does not spill into
            // the neighbours.
            painter->drawRect(option.rect.adjusted(1, 1, -1, -1));
        }
        painter->restore();
    }
};

// Names sort as in a German class list ("Ömer" among the O), the other
// columns by their values.
class ClassSortModel : public QSortFilterProxyModel {
public:
    explicit ClassSortModel(QObject* parent)
        : QSortFilterProxyModel(parent)
    {
        names.setCaseSensitivity(Qt::CaseInsensitive);
        setSortRole(ClassTableModel::SortRole);
    }

protected:
    // Only the name column goes through the collator; the others compare what the model gives for
    // SortRole.
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override
    {
        if (left.column() != ClassTableModel::Name)
            return QSortFilterProxyModel::lessThan(left, right);
        return names.compare(left.data().toString(), right.data().toString()) < 0;
    }

private:
    QCollator names { QLocale(QLocale::German, QLocale::Germany) };
};

// Says the legend twice: as rich text with coloured swatches, and as plain words in the accessible
// name, since a screen reader cannot convey the swatches.
QLabel* stepLegend(QWidget* parent)
{
    QStringList parts;
    QStringList spoken;
    for (int step = 0; step < WeakFactsModel::Steps; ++step) {
        // A step's swatch and words stay on one line.
        QString words = WeakFactsModel::stepText(step).toHtmlEscaped();
        // Done after the escaping, which would otherwise turn the "&" of "&nbsp;" into visible
        // text.
        words.replace(QLatin1Char(' '), QStringLiteral("&nbsp;"));
        parts << QStringLiteral(
            "<span style=\"background-color:%1; color:%2\">&nbsp;&nbsp;&nbsp;</span>&nbsp;%3")
                     .arg(stepColour(step).name(), stepTextColour(step).name(), words);
        spoken << WeakFactsModel::stepText(step);
    }
    auto* label = new QLabel(
        WeakFactsModel::meaning() + QStringLiteral(".<br>Farbe: ") + parts.join(QStringLiteral(" &nbsp; ")),
        parent);
    label->setObjectName(QStringLiteral("heatLegend"));
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setAccessibleName(WeakFactsModel::meaning() + QStringLiteral(". Farbe, von hell nach dunkel: ")
        + spoken.join(QStringLiteral(", ")));
    // Lets the Tab key reach the label, so that a screen reader can read the legend out.
    label->setFocusPolicy(Qt::StrongFocus);
    return label;
}

// The buddy gets the focus when the letter marked with "&" in `text` is pressed with Alt.
QLabel* boldTitle(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setBuddy(buddy);
    return label;
}
}

// Builds the widgets empty and fills them through showRecord(), the same way a reload does. The
// record is copied, but `changes` and `dialogs` are kept by reference and must outlive the dialog.
ClassOverviewDialog::ClassOverviewDialog(
    const ClassRecord& record, ClassChanges& changes, DialogRunner& dialogs, QWidget* parent)
    : QDialog(parent)
    , changes(changes)
    , dialogs(dialogs)
{
    auto* layout = new QVBoxLayout(this);
    heading = new QLabel(this);
    heading->setObjectName(QStringLiteral("classHeading"));
    heading->setTextFormat(Qt::PlainText);
    layout->addWidget(heading);

    auto* panes = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    table = new QTableView(this);
    table->setObjectName(QStringLiteral("classTable"));
    sorted = new ClassSortModel(this);
    // The proxy reorders only the view. A line of the table is thus not a row of the record, and
    // chosenChild() and chooseChild() translate between the two.
    sorted->setSourceModel(&tableModel);
    table->setModel(sorted);
    table->setSortingEnabled(true);
    table->sortByColumn(ClassTableModel::Name, Qt::AscendingOrder);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    table->setAccessibleName(QStringLiteral("Kinder der Klasse"));
    table->setMinimumSize(560, 320);
    left->addWidget(boldTitle(QStringLiteral("&Kinder der Klasse"), table, this));
    left->addWidget(table, 1);
    panes->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    heat = new QTableView(this);
    heat->setObjectName(QStringLiteral("heatMap"));
    heat->setModel(&weakFacts);
    heat->setItemDelegate(new StepDelegate(heat));
    heat->setEditTriggers(QAbstractItemView::NoEditTriggers);
    heat->setSelectionMode(QAbstractItemView::NoSelection);
    heat->setAccessibleName(
        QStringLiteral("Einmaleins: wie viele Kinder jede Aufgabe noch nicht sicher können"));
    // Both headers get the same fixed section size, which makes the cells square and lets the size
    // of the whole map be computed below.
    for (QHeaderView* header : { heat->horizontalHeader(), heat->verticalHeader() }) {
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setDefaultSectionSize(30);
        header->setMinimumSectionSize(30);
    }
    heat->verticalHeader()->setFixedWidth(30);
    heat->horizontalHeader()->setFixedHeight(30);
    heat->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    heat->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Room for one header and GridSize cells each way plus the frame on both sides, so nothing
    // needs scrolling. A grid of 10 would take 30 * 11 = 330 pixels and the frame. The 30 must
    // match the section sizes set above.
    const int side = 30 * (ClassRecord::GridSize + 1) + 2 * heat->frameWidth();
    heat->setFixedSize(side, side);
    right->addWidget(boldTitle(QStringLiteral("Schwächste Aufgaben im Ein&maleins"), heat, this));
    right->addWidget(heat);
    auto* legend = stepLegend(this);
    legend->setMaximumWidth(std::max(side, 320));
    right->addWidget(legend);
    right->addStretch();
    panes->addLayout(right);
    layout->addLayout(panes, 1);

    auto* buttons = new QHBoxLayout;
    // The window's mnemonics are all different (K, M, A, N, U, E, T, S); a new button or title
    // needs a letter that is still free.
    mapButton = new QPushButton(QStringLiteral("K&arte ..."), this);
    mapButton->setObjectName(QStringLiteral("mapButton"));
    auto* add = new QPushButton(QStringLiteral("&Neues Kind ..."), this);
    add->setObjectName(QStringLiteral("addButton"));
    renameButton = new QPushButton(QStringLiteral("&Umbenennen ..."), this);
    renameButton->setObjectName(QStringLiteral("renameButton"));
    removeButton = new QPushButton(QStringLiteral("&Entfernen ..."), this);
    removeButton->setObjectName(QStringLiteral("removeButton"));
    auto* exportButton = new QPushButton(QStringLiteral("&Tabelle exportieren ..."), this);
    exportButton->setObjectName(QStringLiteral("exportTableButton"));
    auto* close = new QPushButton(QStringLiteral("&Schließen"), this);
    close->setObjectName(QStringLiteral("closeButton"));
    for (QPushButton* button : { mapButton, add, renameButton, removeButton, exportButton })
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
    // Enter (and a double click in the table) shows the chosen child's map.
    mapButton->setDefault(true);

    connect(mapButton, &QPushButton::clicked, this, &ClassOverviewDialog::showMap);
    connect(add, &QPushButton::clicked, this, &ClassOverviewDialog::addChild);
    connect(renameButton, &QPushButton::clicked, this, &ClassOverviewDialog::renameChild);
    connect(removeButton, &QPushButton::clicked, this, &ClassOverviewDialog::removeChild);
    connect(exportButton, &QPushButton::clicked, this, &ClassOverviewDialog::exportTable);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(table, &QTableView::doubleClicked, this, &ClassOverviewDialog::showMap);
    // Must come after setModel(), which gives the table a new selection model; a connection made
    // earlier would watch the old one.
    connect(table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        &ClassOverviewDialog::updateButtons);
    showRecord(record, QUuid());
    table->setFocus();
}

// The one place where a record enters the dialog. The member is replaced first, and the models,
// title, heading and choice are then all set from it, so that rows mean the same child everywhere.
// `keep` is read after that replacement, so it must not refer into the old classRecord.
void ClassOverviewDialog::showRecord(const ClassRecord& record, const QUuid& keep)
{
    classRecord = record;
    tableModel.setRecord(classRecord);
    weakFacts.setRecord(classRecord);
    setWindowTitle(QStringLiteral("Klasse %1").arg(classRecord.name()));
    const qsizetype children = classRecord.children().size();
    heading->setText(
        QStringLiteral("Klasse %1 · %2 · Stand %3")
            .arg(classRecord.name(),
                children == 1 ? QStringLiteral("1 Kind") : QStringLiteral("%1 Kinder").arg(children),
                classRecord.day().toString(QStringLiteral("dd.MM.yyyy"))));
    // Each column as wide as its cells; the two-line headings (over numbers)
    // as wide as their longer line.
    table->resizeColumnsToContents();
    const QFontMetrics metrics = table->horizontalHeader()->fontMetrics();
    // Has to follow resizeColumnsToContents(), which would overwrite these widths.
    for (int column : { ClassTableModel::TasksThisWeek, ClassTableModel::MinutesThisWeek })
        table->setColumnWidth(column,
            metrics.horizontalAdvance(QStringLiteral("diese Woche")) + 3 * metrics.averageCharWidth());
    // When `keep` is not found, row 0 of the record is chosen, which need not be the top line of
    // the sorted table.
    const qsizetype row = classRecord.indexOf(keep);
    chooseChild(row >= 0 ? row : 0);
    // Called directly as well as by the signal: in an empty class chooseChild() does nothing, and
    // the buttons must still be switched off.
    updateButtons();
}

QString ClassOverviewDialog::headingLine() const
{
    return heading->text();
}

// Gives the row in classRecord, not the line on the screen. If the child of record row 4 is sorted
// to the top, choosing the first line gives 4.
std::optional<qsizetype> ClassOverviewDialog::chosenChild() const
{
    const QModelIndex current = table->currentIndex();
    if (!current.isValid())
        return std::nullopt;
    return sorted->mapToSource(current).row();
}

// Takes a row of the record; one out of range, as in an empty class, leaves the choice alone.
// Changing the current row also runs updateButtons() through the selection model's signal.
void ClassOverviewDialog::chooseChild(qsizetype row)
{
    if (row < 0 || row >= classRecord.children().size())
        return;
    table->setCurrentIndex(sorted->mapFromSource(tableModel.index(int(row), ClassTableModel::Name)));
}

// Map, rename and remove act on the chosen child; adding and exporting need none and stay enabled.
void ClassOverviewDialog::updateButtons()
{
    const bool chosen = chosenChild().has_value();
    mapButton->setEnabled(chosen);
    renameButton->setEnabled(chosen);
    removeButton->setEnabled(chosen);
}

void ClassOverviewDialog::tell(const QString& text)
{
    showMessageBox(this, text, windowTitle(), MessageButtons::Ok, MessageIcon::Exclamation);
    activateWindow();
}

void ClassOverviewDialog::showMap()
{
    // A double click and the default button both lead here, so the choice is checked again and not
    // left to the button's state.
    const std::optional<qsizetype> row = chosenChild();
    if (!row)
        return;
    // Declared before the dialog that uses it: locals are destroyed in reverse order, so the
    // source is still there when the dialog goes.
    const ClassMapSource source(classRecord);
    MasteryMapDialog map(source, *row, classRecord.day(), dialogs, this);
    dialogs.run(map);
    activateWindow();
}

void ClassOverviewDialog::exportTable()
{
    QString name = windowTitle();
    // A slash would be taken for a folder: "Klasse 3/4" is offered as "Klasse 3_4.csv".
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    const QString file = chooseCsvFile(this, dialogs, QStringLiteral("Klasse exportieren"),
        QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
            .filePath(name + QStringLiteral(".csv")));
    if (file.isEmpty())
        return;
    // Writes the record as last read, without asking the server again.
    if (!replaceFileContents(file, classTableCsv(classRecord))) {
        tell(QStringLiteral("Die Datei „%1“ kann nicht geschrieben werden.")
                 .arg(QDir::toNativeSeparators(file)));
        return;
    }
    showMessageBox(this,
        QStringLiteral("Die Tabelle der Klasse ist gespeichert in:\n%1").arg(QDir::toNativeSeparators(file)),
        windowTitle(), MessageButtons::Ok, MessageIcon::Information);
    activateWindow();
}

// The names a new or changed name can be checked against. The child being renamed is left out, so
// that its own name does not count as taken; addChild() passes a null id instead.
QStringList ClassOverviewDialog::namesBut(const QUuid& child) const
{
    QStringList names;
    for (const ChildStanding& standing : classRecord.children())
        if (standing.child.id != child)
            names << standing.child.name;
    return names;
}

// When the reading fails, the old record and the choice stay on the screen, and only the message
// tells of it.
void ClassOverviewDialog::reload(const QUuid& keep)
{
    if (const std::optional<ClassRecord> fresh = changes.reload())
        showRecord(*fresh, keep);
    else
        tell(QStringLiteral("Die Klasse kann nicht neu gelesen werden: %1").arg(changes.failure()));
}

void ClassOverviewDialog::addChild()
{
    QString added;
    const ChildNameQuestion question { QStringLiteral("Neues Kind"), QString(), namesBut(QUuid()),
        windowTitle() };
    // Separates two ways of ending without a stored name: a refusal by the server, which is told,
    // and a question given up, which needs no message.
    bool refused = false;
    const bool stored = askChildName(this, dialogs, question, [&](const QString& name) {
        refused = !changes.addChild(name);
        added = name;
        return !refused;
    });
    if (refused)
        tell(QStringLiteral("Der Klassenserver sagt: %1").arg(changes.failure()));
    if (!stored)
        return;
    reload(QUuid());
    // addChild() of ClassChanges reports only success and no id, so the new child is looked up by
    // its name in the record read again.
    for (qsizetype row = 0; row < classRecord.children().size(); ++row)
        if (classRecord.children()[row].child.name == added)
            chooseChild(row);
}

void ClassOverviewDialog::renameChild()
{
    const std::optional<qsizetype> row = chosenChild();
    if (!row)
        return;
    // A copy, not a reference: reload() replaces classRecord before showRecord() looks for the id,
    // and a reference into the old list would no longer be valid by then.
    const ClassChild child = classRecord.children()[*row].child;
    const ChildNameQuestion question { QStringLiteral("Kind umbenennen"), child.name, namesBut(child.id),
        windowTitle() };
    bool refused = false;
    const bool stored = askChildName(this, dialogs, question, [&](const QString& name) {
        refused = !changes.renameChild(child.id, name);
        return !refused;
    });
    if (refused)
        tell(QStringLiteral("Der Klassenserver sagt: %1").arg(changes.failure()));
    if (stored)
        reload(child.id);
}

void ClassOverviewDialog::removeChild()
{
    const std::optional<qsizetype> row = chosenChild();
    if (!row)
        return;
    const ChildStanding& standing = classRecord.children()[*row];
    // Copied for the call to the server, which needs only the id and not the child's place in the
    // list.
    const QUuid child = standing.child.id;
    const QString caption = QStringLiteral("Kind entfernen");
    RemoveChildDialog question(
        standing.child.name, int(standing.answers.size()),
        [this, row = *row, caption](QWidget* dialog) {
            // Lets the question save the child's answers before they are removed; the row stays
            // right because the record is replaced only by the reload at the end.
            return exportClassChild(dialog, dialogs, classRecord, row, ExportKind::Answers, caption);
        },
        this);
    const bool sure = dialogs.run(question) == QDialog::Accepted;
    activateWindow();
    if (!sure)
        return;
    // After a failure nothing is read again, and the child stays in the table and chosen.
    if (!changes.removeChild(child)) {
        showMessageBox(this, QStringLiteral("Das Kind kann nicht entfernt werden: %1").arg(changes.failure()),
            windowTitle(), MessageButtons::Ok, MessageIcon::Stop);
        activateWindow();
        return;
    }
    // The child after it is chosen next, or the one before when it was last.
    const qsizetype next = *row + 1 < classRecord.children().size() ? *row + 1 : *row - 1;
    // The neighbour is taken in the record's order, not the table's. Of three children, removing
    // row 0 keeps row 1 and removing row 2 also keeps row 1; an only child gives -1 and so a null
    // id. The conditional yields a copy of the id, which stays valid while reload() replaces the
    // record.
    reload(next >= 0 ? classRecord.children()[next].child.id : QUuid());
}
