// SPDX-License-Identifier: GPL-3.0-or-later
#include "masterymapdialog.h"

#include "answerexport.h"
#include "factgrid.h"
#include "facts/facttext.h"
#include "sharebars.h"
#include "weekchart.h"

#include "platform/messagebox.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>

namespace {
// Builds one window showing a child's practice progress, and prints or exports it. The private
// constructor lays out the widgets and fills the child list; each public constructor delegates to
// it and then picks the child to start with. From there showChild() does the loading: it sets
// shownChildId and childMap together and pushes the map into the labels, grids, bars and chart.
// Picking a cell, printing and exporting work on what showChild() left behind, so a new widget
// that depends on the child has to be refreshed there too.
QLabel* title(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

// The legend as one line of text a screen reader and the keyboard reach:
// each state's colour with its mark, then its name.
QLabel* legend(QWidget* parent)
{
    // Two parallel versions of the legend: parts holds HTML for the visible label, spoken holds
    // plain text for the accessible name, so a screen reader is not given markup.
    QStringList parts;
    QStringList spoken;
    for (FactState state : StatesDarkToLight) {
        spoken << stateMark(state) + QLatin1Char(' ') + factStateText(state);
        // The mark is escaped because it goes into rich text, where a character such as < would be
        // read as markup. The four strings go through one arg() call, which replaces them in a
        // single pass.
        parts << QStringLiteral("<span style=\"background-color:%1; color:%2\">&nbsp;%3&nbsp;</span> %4")
                     .arg(stateColour(state).name(), stateTextColour(state).name(),
                         stateMark(state).toHtmlEscaped(), factStateText(state));
    }
    auto* label = new QLabel(QStringLiteral("Zeichen: ") + parts.join(QStringLiteral(" &nbsp; ")), parent);
    label->setObjectName(QStringLiteral("legend"));
    label->setTextFormat(Qt::RichText);
    label->setAccessibleName(QStringLiteral("Zeichen: ") + spoken.join(QStringLiteral(", ")));
    label->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    // Has to follow setTextInteractionFlags(), which itself sets a focus policy for selectable
    // text that takes clicks but not Tab. In the other order the label would drop out of the Tab
    // chain.
    label->setFocusPolicy(Qt::StrongFocus);
    label->setToolTip(masteryRuleSentence());
    return label;
}

// A line of text a parent can read and reach with Tab. It does not wrap: a
// wrapped label would take its second line from the grids above it.
QLabel* readableLine(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    // Set after the interaction flags for the same reason as in legend(): they would otherwise
    // reset the policy to click focus.
    label->setFocusPolicy(Qt::StrongFocus);
    return label;
}

// Chained arg() calls fill the lowest marker still left, so their order has to match %1 to %4. Row
// 13 with 1 sure fact of 10 gives "13er-Reihe", the operation's word, then "1 von 10 sicher".
QString rowLine(const RowShare& share)
{
    return QStringLiteral("%1er-Reihe %2: %3 von %4 sicher")
        .arg(share.row)
        .arg(QString::fromLatin1(operationWord(share.operation)))
        .arg(share.sure)
        .arg(share.facts);
}
}

namespace {
// The local record's children, maps and exports.
class RecordMapSource : public MapSource {
public:
    // Keeps a reference and no copy, so the record has to outlive this source and with it the
    // dialog that owns the source.
    explicit RecordMapSource(const PracticeRecord& record)
        : record(record)
    {
    }
    QList<Child> children() const override { return record.children(); }
    MasteryMap map(qint64 childId, const QDate& today) const override
    {
        // Reads the record anew on each call. Choosing a child again therefore shows the answers
        // recorded in the meantime.
        return MasteryMap::read(record, childId, today);
    }
    QString exportChild(QWidget* parent, DialogRunner& dialogs, ExportKind kind, qint64 childId,
        const QString& childName, const QString& messageCaption, const QDate& today) const override
    {
        return exportChildRecord(parent, dialogs, record, kind, childId, childName, messageCaption, today);
    }

    const PracticeRecord& record;
};
}

// Wraps the record in a source that the dialog owns and passes no other source. The body runs
// after the delegated constructor, so the list of children is already filled here.
MasteryMapDialog::MasteryMapDialog(
    const PracticeRecord& record, const QDate& today, DialogRunner& dialogs, QWidget* parent)
    : MasteryMapDialog(std::make_unique<RecordMapSource>(record), nullptr, today, dialogs, parent)
{
    // The record's current child goes first, then the first listed one. With neither, first stays
    // empty and showFirst() shows an empty map.
    std::optional<qint64> first = record.currentChild();
    if (!first && !listed.isEmpty())
        first = listed.first().id;
    showFirst(first);
}

// Uses the caller's source without owning it; the null first argument tells the private
// constructor to bind to mapSource.
MasteryMapDialog::MasteryMapDialog(const MapSource& mapSource, std::optional<qint64> first,
    const QDate& today, DialogRunner& dialogs, QWidget* parent)
    : MasteryMapDialog(nullptr, &mapSource, today, dialogs, parent)
{
    // The test on first inside the lambda keeps an empty optional from being dereferenced and
    // makes it count as not listed.
    const bool listedChild = std::any_of(
        listed.cbegin(), listed.cend(), [&](const Child& child) { return first && child.id == *first; });
    // With children 4 and 9 listed, first = 9 shows 9, while first = 7 or an empty first shows 4.
    // With an empty list first is passed on as it is, and showChild() then finds no such child and
    // shows the empty map.
    showFirst(listedChild || listed.isEmpty() ? first : std::optional<qint64>(listed.first().id));
}

// Exactly one source is expected: otherSource is dereferenced when ownSource is null. The
// reference source is bound through recordSource, so recordSource has to stay declared before
// source in the class; members are initialised in declaration order. No child is shown yet when
// this constructor ends, which is why both public ones call showFirst().
MasteryMapDialog::MasteryMapDialog(std::unique_ptr<MapSource> ownSource, const MapSource* otherSource,
    const QDate& today, DialogRunner& dialogs, QWidget* parent)
    : QDialog(parent)
    , recordSource(std::move(ownSource))
    , source(recordSource ? *recordSource : *otherSource)
    , dialogs(dialogs)
    , shownDay(today)
{
    auto* layout = new QVBoxLayout(this);
    // Never smaller than the grids and bars need, whatever the first size.
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    auto* choice = new QHBoxLayout;
    auto* childLabel = new QLabel(QStringLiteral("&Kind:"), this);
    childChoice = new QComboBox(this);
    childChoice->setObjectName(QStringLiteral("childChoice"));
    // The buddy makes the label's Alt+K shortcut move the keyboard to the list.
    childLabel->setBuddy(childChoice);
    choice->addWidget(childLabel);
    choice->addWidget(childChoice, 1);
    heading = title(QString(), this);
    choice->addSpacing(12);
    choice->addWidget(heading);
    layout->addLayout(choice);

    // The page the printout draws again on paper.
    printedPage = new QWidget(this);
    printedPage->setObjectName(QStringLiteral("mapPage"));
    // Two columns: multiplication left, division right. Row 1 holds the summary, 2 the effort, 3
    // the titles, 4 the grids with their bars, 5 the legend and 6 the history line. Rows 7 and 8
    // hold the other rows on the left and the chart on the right.
    auto* page = new QGridLayout(printedPage);
    page->setContentsMargins(0, 0, 0, 0);
    summary = readableLine(QStringLiteral("summaryLine"), printedPage);
    QFont bold = summary->font();
    bold.setBold(true);
    summary->setFont(bold);
    page->addWidget(summary, 1, 0, 1, 2);
    effort = readableLine(QStringLiteral("effortLine"), printedPage);
    page->addWidget(effort, 2, 0, 1, 2);
    timesGrid = new FactGrid(Operation::Multiplication, printedPage);
    timesGrid->setObjectName(QStringLiteral("timesGrid"));
    divideGrid = new FactGrid(Operation::Division, printedPage);
    divideGrid->setObjectName(QStringLiteral("divideGrid"));
    timesBars = new ShareBars(printedPage);
    timesBars->setObjectName(QStringLiteral("timesBars"));
    divideBars = new ShareBars(printedPage);
    divideBars->setObjectName(QStringLiteral("divideBars"));
    page->addWidget(title(QStringLiteral("Einmaleins"), printedPage), 3, 0);
    page->addWidget(title(QStringLiteral("Teilen"), printedPage), 3, 1);
    // Each row's bar stands at the right end of that row, top edges level.
    for (auto [grid, bars, column] :
        { std::tuple(timesGrid, timesBars, 0), std::tuple(divideGrid, divideBars, 1) }) {
        auto* line = new QHBoxLayout;
        line->setSpacing(0);
        line->addWidget(grid, 0, Qt::AlignTop);
        line->addWidget(bars, 0, Qt::AlignTop);
        // The stretch takes the spare width, so the bars stay against their grid when the dialog
        // is widened.
        line->addStretch();
        page->addLayout(line, 4, column);
    }
    page->addWidget(legend(printedPage), 5, 0, 1, 2);
    history = new QLabel(printedPage);
    history->setObjectName(QStringLiteral("historyLine"));
    // Reserves one line of text plus 4 pixels, so the label keeps its height even without text.
    history->setMinimumHeight(history->fontMetrics().height() + 4);
    page->addWidget(history, 6, 0, 1, 2);
    page->addWidget(title(QStringLiteral("Weitere Reihen"), printedPage), 7, 0);
    // Made without an operation, unlike the two grids above, since the other rows can be of both
    // kinds. showChild() hides it together with its bars when there are none.
    otherGrid = new FactGrid(printedPage);
    otherGrid->setObjectName(QStringLiteral("otherRows"));
    otherBars = new ShareBars(printedPage);
    otherBars->setObjectName(QStringLiteral("otherBars"));
    noOtherRows = new QLabel(QStringLiteral("keine"), printedPage);
    auto* others = new QVBoxLayout;
    auto* otherLine = new QHBoxLayout;
    otherLine->setSpacing(0);
    otherLine->addWidget(otherGrid, 0, Qt::AlignTop);
    otherLine->addWidget(otherBars, 0, Qt::AlignTop);
    otherLine->addStretch();
    others->addLayout(otherLine);
    others->addWidget(noOtherRows);
    others->addStretch();
    page->addLayout(others, 8, 0);
    chart = new WeekChart(printedPage);
    chart->setObjectName(QStringLiteral("weekChart"));
    // Spans rows 7 and 8, so the chart stands beside both the title "Weitere Reihen" and the rows
    // below it.
    page->addWidget(chart, 7, 1, 2, 1);
    layout->addWidget(printedPage);

    auto* buttons = new QHBoxLayout;
    confirmation = new QLabel(this);
    confirmation->setObjectName(QStringLiteral("confirmation"));
    // A long path is cut at the dialog's edge rather than widening it.
    confirmation->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    printButton = new QPushButton(QStringLiteral("&Drucken ..."), this);
    printButton->setObjectName(QStringLiteral("printButton"));
    exportButton = new QPushButton(QStringLiteral("&Exportieren ..."), this);
    exportButton->setObjectName(QStringLiteral("exportButton"));
    overviewButton = new QPushButton(QStringLiteral("Ü&bersicht ..."), this);
    overviewButton->setObjectName(QStringLiteral("overviewButton"));
    auto* close = new QPushButton(QStringLiteral("&Schließen"), this);
    close->setObjectName(QStringLiteral("closeButton"));
    // Enter closes the dialog unless another button has the focus.
    close->setDefault(true);
    buttons->addWidget(printButton);
    buttons->addWidget(exportButton);
    buttons->addWidget(overviewButton);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
    layout->addWidget(confirmation);

    connect(printButton, &QPushButton::clicked, this, &MasteryMapDialog::print);
    // The button is handed along so that exportRecord() can give the keyboard back to the one that
    // was pressed.
    connect(exportButton, &QPushButton::clicked, this,
        [this] { exportRecord(ExportKind::Answers, exportButton); });
    connect(overviewButton, &QPushButton::clicked, this,
        [this] { exportRecord(ExportKind::Overview, overviewButton); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // One handler serves the three grids. It looks into childMap at the moment of the pick, so it
    // needs no reconnecting when another child is shown.
    for (FactGrid* grid : { timesGrid, divideGrid, otherGrid })
        connect(grid, &FactGrid::factPicked, this,
            [this](const Fact& fact) { history->setText(historyText(childMap.fact(fact), shownDay)); });

    // The list is fetched once and kept for the dialog's lifetime. Later lookups by id go through
    // this copy, and a child added afterwards is not offered here.
    listed = source.children();
    for (const Child& child : listed)
        childChoice->addItem(child.name, child.id);
    // Nobody set up yet: the map is of the child the answers will be
    // recorded for, named but not created by looking at it.
    if (listed.isEmpty())
        childChoice->addItem(PracticeRecord::defaultChildName());
    // Connected after the list is filled: the first addItem() moves the current index from -1 to 0
    // and would otherwise call showChild() in the middle of construction. An index of -1 means no
    // choice and is ignored.
    connect(childChoice, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            showChild(childChoice->itemData(index).toLongLong());
    });
    // With one child, or with just the default name, there is nothing to choose.
    childChoice->setEnabled(listed.size() > 1);
}

// The id 0 stands for nobody, which holds as long as no listed child has that id: showChild() does
// not find it and leaves shownChildId empty.
void MasteryMapDialog::showFirst(std::optional<qint64> first)
{
    if (first)
        showChild(*first);
    else
        showChild(0); // nobody yet: an empty map
}

// Returns a copy, or nothing for an unknown id. showChild() relies on this to turn an id that is
// not in the list into "no child".
std::optional<Child> MasteryMapDialog::listedChild(qint64 childId) const
{
    for (const Child& child : listed)
        if (child.id == childId)
            return child;
    return std::nullopt;
}

MasteryMapDialog::~MasteryMapDialog() = default;

// Goes by shownChildId, so it gives the new name only after showChild() has set that. Without a
// child it returns the same default name that the list shows.
QString MasteryMapDialog::childName() const
{
    if (shownChildId)
        if (const auto child = listedChild(*shownChildId))
            return child->name;
    return PracticeRecord::defaultChildName();
}

// Replaces everything the dialog shows with the given child's data. It is called at the start,
// from the list and from outside; an id that is not listed gives the empty map and no error.
void MasteryMapDialog::showChild(qint64 childId)
{
    // Set before anything else, because the map, the window title and the export buttons below
    // depend on it.
    shownChildId = listedChild(childId) ? std::optional<qint64>(childId) : std::nullopt;
    // Without a child the source is not asked. The chart still gets the periods that
    // chartPeriodsOf() yields for no practice days.
    childMap = shownChildId ? source.map(*shownChildId, shownDay)
                            : MasteryMap({}, chartPeriodsOf({}, shownDay), {}, shownDay);
    const int index = childChoice->findData(childId);
    if (index >= 0 && index != childChoice->currentIndex()) {
        // Brings the list in line when the call did not come from it. Unblocked, setCurrentIndex()
        // would signal the change and run showChild() a second time, loading the map twice.
        const QSignalBlocker quiet(childChoice);
        childChoice->setCurrentIndex(index);
    }
    // This title is reused later as the print job's name and as the caption of the message boxes.
    setWindowTitle(QStringLiteral("Fortschritt – ") + childName());
    heading->setText(QStringLiteral("Stand %1").arg(shownDay.toString(QStringLiteral("dd.MM.yyyy"))));
    // printMap() takes these two texts back from the labels, so the paper says the same as the
    // screen.
    summary->setText(childMap.summaryText());
    effort->setText(childMap.effortText());
    timesGrid->setMap(childMap, shownDay);
    divideGrid->setMap(childMap, shownDay);
    otherGrid->setMap(childMap, shownDay);
    QList<RowShare> times, divide;
    // Ten shares per operation in ascending order, rows 1 to 10, to match the rows of the grid
    // beside them.
    for (int row = 1; row <= 10; ++row) {
        times << childMap.share(Operation::Multiplication, row);
        divide << childMap.share(Operation::Division, row);
    }
    timesBars->setShares(times);
    divideBars->setShares(divide);
    const QList<RowShare> other = childMap.otherRows();
    otherBars->setShares(other);
    otherGrid->setVisible(!other.isEmpty());
    otherBars->setVisible(!other.isEmpty());
    // The word "keine" takes the place of the grid and its bars, so one or the other is visible.
    noOtherRows->setVisible(other.isEmpty());
    chart->setPeriods(childMap.chart());
    // The history line and the confirmation may still speak of the child shown before, so both are
    // reset.
    history->setText(QStringLiteral("Wählen Sie ein Feld mit den Pfeiltasten oder der Maus."));
    confirmation->clear();
    // An export needs a child's id. Printing stays possible without one and gives the empty map.
    exportButton->setEnabled(shownChildId.has_value());
    overviewButton->setEnabled(shownChildId.has_value());
}

// Any operation other than Division gets the multiplication grid; bars() chooses in the same way.
FactGrid* MasteryMapDialog::grid(Operation operation) const
{
    return operation == Operation::Division ? divideGrid : timesGrid;
}

ShareBars* MasteryMapDialog::bars(Operation operation) const
{
    return operation == Operation::Division ? divideBars : timesBars;
}

QString MasteryMapDialog::historyLine() const
{
    return history->text();
}

QString MasteryMapDialog::summaryLine() const
{
    return summary->text();
}

QString MasteryMapDialog::effortLine() const
{
    return effort->text();
}

QString MasteryMapDialog::printConfirmation() const
{
    return confirmation->text();
}

// Built from childMap and not from the widgets, so the lines come in the order of otherRows().
QStringList MasteryMapDialog::otherRowLines() const
{
    QStringList lines;
    for (const RowShare& share : childMap.otherRows())
        lines << rowLine(share);
    return lines;
}

bool MasteryMapDialog::printMap(QPrinter& printer)
{
    // The swatch positions are collected because the other overload requires a list, then dropped.
    QList<PrintedLegend> legend;
    return printMap(printer, legend);
}

// Returns false when the printer cannot be started, when painting cannot be finished or when no
// legend was painted. In the first case legend is left as the caller passed it.
bool MasteryMapDialog::printMap(QPrinter& printer, QList<PrintedLegend>& legend)
{
    // The page is fixed before begin(), since the drawing area below is computed from it. As
    // print() runs the print dialog first, these values replace a paper size or orientation chosen
    // there.
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // The printout points at the models of the live grids, so it may be used just as long as they
    // exist and stay unchanged, here for the length of this call.
    const MapPrintout printout { QStringLiteral("Fortschritt von %1 – Stand %2")
                                     .arg(childName(), shownDay.toString(QStringLiteral("dd.MM.yyyy"))),
        summary->text(), effort->text(), &timesGrid->model(), &divideGrid->model(), &otherGrid->model(),
        childMap.chart() };
    // Only the size is taken from the printable rectangle: the painter's origin already lies at
    // its corner, and adding the offset would apply the margins twice. A4 less 15 mm on both sides
    // leaves 180 mm, about 4250 pixels at 600 dpi.
    const QRectF page(QPointF(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size());
    // An inch has 25.4 mm, so the third argument is pixels per millimetre: 600 dpi gives about
    // 23.6. The callback lets the painting code start a further page without knowing the printer.
    legend = paintMapPrintout(painter, page, printer.resolution() / 25.4, printout, font(),
        [&printer] { return printer.newPage(); });
    // end() stands first so that the job is closed even when the legend is empty.
    return painter.end() && !legend.isEmpty();
}

// The dialog writes the user's choice into the printer passed in, which print() then paints on.
bool MasteryMapDialog::choosePrinter(QPrinter& printer)
{
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Fortschritt drucken"));
    const bool chosen = dialogs.run(dialog) == QDialog::Accepted;
    // Without a window manager the keyboard would stay with the closed box.
    activateWindow();
    return chosen;
}

void MasteryMapDialog::print()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(windowTitle());
    const bool chosen = choosePrinter(printer);
    // Done before the result is looked at, so the keyboard returns to the button after a cancel as
    // well.
    printButton->setFocus(Qt::OtherFocusReason);
    if (!chosen)
        return;
    if (!printMap(printer)) {
        // Removes the message of an earlier successful print, which would contradict the failure.
        confirmation->clear();
        showMessageBox(this, QStringLiteral("Der Fortschritt kann nicht gedruckt werden."), windowTitle());
        activateWindow();
        printButton->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A file name is set when the output goes to a file such as a PDF; otherwise the job went to a
    // device and its name is told.
    confirmation->setText(printer.outputFileName().isEmpty()
            ? QStringLiteral("Der Fortschritt wurde an den Drucker „%1“ geschickt.")
                  .arg(printer.printerName())
            : QStringLiteral("Der Fortschritt wurde gespeichert: %1")
                  .arg(QDir::toNativeSeparators(printer.outputFileName())));
}

void MasteryMapDialog::exportRecord(ExportKind kind, QPushButton* button)
{
    // The buttons are disabled without a child; this check also keeps the optional below from
    // being dereferenced empty.
    if (!shownChildId)
        return;
    const QString file
        = source.exportChild(this, dialogs, kind, *shownChildId, childName(), windowTitle(), shownDay);
    // An empty name means the user cancelled or has already been told of a failure, so nothing
    // more is said.
    if (!file.isEmpty()) {
        // Name and path are filled in by one arg() call, so a child's name that contains "%2" is
        // not mistaken for the place of the path.
        showMessageBox(this,
            (kind == ExportKind::Answers ? QStringLiteral("Die Antworten von %1 sind gespeichert in:\n%2")
                                         : QStringLiteral("Die Übersicht von %1 ist gespeichert in:\n%2"))
                .arg(childName(), QDir::toNativeSeparators(file)),
            windowTitle(), MessageButtons::Ok, MessageIcon::Information);
        activateWindow();
    }
    // Reached after a cancel or failure too, so the keyboard ends up on the pressed button in each
    // case.
    button->setFocus(Qt::OtherFocusReason);
}
