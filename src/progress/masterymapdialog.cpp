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
#include <QListWidget>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>
#include <tuple>

namespace {
QLabel* title(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

QWidget* legend(QWidget* parent)
{
    auto* legend = new QWidget(parent);
    legend->setObjectName(QStringLiteral("legend"));
    auto* line = new QHBoxLayout(legend);
    line->setContentsMargins(0, 0, 0, 0);
    for (FactState state :
        { FactState::Sure, FactState::Due, FactState::AlmostSure, FactState::Practise, FactState::New }) {
        auto* swatch = new QLabel(legend);
        swatch->setFixedSize(14, 14);
        swatch->setAutoFillBackground(true);
        QPalette colours = swatch->palette();
        colours.setColor(QPalette::Window, stateColour(state));
        swatch->setPalette(colours);
        line->addWidget(swatch);
        line->addWidget(new QLabel(factStateText(state), legend));
        line->addSpacing(12);
    }
    line->addStretch();
    return legend;
}

QString rowLine(const RowShare& share)
{
    return QStringLiteral("%1er-Reihe %2: %3 von %4 sicher")
        .arg(share.row)
        .arg(QString::fromLatin1(operationWord(share.operation)))
        .arg(share.sure)
        .arg(share.facts);
}
}

MasteryMapDialog::MasteryMapDialog(
    const PracticeRecord& record, const QDate& today, DialogRunner& dialogs, QWidget* parent)
    : QDialog(parent)
    , practiceRecord(record)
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
    childLabel->setBuddy(childChoice);
    choice->addWidget(childLabel);
    choice->addWidget(childChoice, 1);
    layout->addLayout(choice);

    // Everything that is printed lives on the page.
    printedPage = new QWidget(this);
    printedPage->setObjectName(QStringLiteral("mapPage"));
    auto* page = new QGridLayout(printedPage);
    page->setContentsMargins(0, 0, 0, 0);
    heading = title(QString(), printedPage);
    page->addWidget(heading, 0, 0, 1, 2);
    timesGrid = new FactGrid(Operation::Multiplication, printedPage);
    timesGrid->setObjectName(QStringLiteral("timesGrid"));
    divideGrid = new FactGrid(Operation::Division, printedPage);
    divideGrid->setObjectName(QStringLiteral("divideGrid"));
    timesBars = new ShareBars(printedPage);
    timesBars->setObjectName(QStringLiteral("timesBars"));
    divideBars = new ShareBars(printedPage);
    divideBars->setObjectName(QStringLiteral("divideBars"));
    page->addWidget(title(QStringLiteral("Einmaleins"), printedPage), 1, 0);
    page->addWidget(title(QStringLiteral("Teilen"), printedPage), 1, 1);
    // Each row's bar stands at the right end of that row, top edges level.
    for (auto [grid, bars, column] :
        { std::tuple(timesGrid, timesBars, 0), std::tuple(divideGrid, divideBars, 1) }) {
        auto* line = new QHBoxLayout;
        line->setSpacing(0);
        line->addWidget(grid, 0, Qt::AlignTop);
        line->addWidget(bars, 0, Qt::AlignTop);
        line->addStretch();
        page->addLayout(line, 2, column);
    }
    page->addWidget(legend(printedPage), 3, 0, 1, 2);
    history = new QLabel(printedPage);
    history->setObjectName(QStringLiteral("historyLine"));
    history->setMinimumHeight(history->fontMetrics().height() + 4);
    page->addWidget(history, 4, 0, 1, 2);
    page->addWidget(title(QStringLiteral("Weitere Reihen"), printedPage), 5, 0);
    page->addWidget(title(QStringLiteral("Sichere Aufgaben pro Woche"), printedPage), 5, 1);
    otherRows = new QListWidget(printedPage);
    otherRows->setObjectName(QStringLiteral("otherRows"));
    otherRows->setMaximumHeight(130);
    otherRows->setMinimumHeight(60);
    page->addWidget(otherRows, 6, 0);
    chart = new WeekChart(printedPage);
    chart->setObjectName(QStringLiteral("weekChart"));
    page->addWidget(chart, 6, 1);
    layout->addWidget(printedPage);

    auto* buttons = new QHBoxLayout;
    auto* printButton = new QPushButton(QStringLiteral("&Drucken ..."), this);
    printButton->setObjectName(QStringLiteral("printButton"));
    exportButton = new QPushButton(QStringLiteral("&Exportieren ..."), this);
    exportButton->setObjectName(QStringLiteral("exportButton"));
    overviewButton = new QPushButton(QStringLiteral("Ü&bersicht ..."), this);
    overviewButton->setObjectName(QStringLiteral("overviewButton"));
    auto* close = new QPushButton(QStringLiteral("&Schließen"), this);
    close->setObjectName(QStringLiteral("closeButton"));
    close->setDefault(true);
    buttons->addWidget(printButton);
    buttons->addWidget(exportButton);
    buttons->addWidget(overviewButton);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);

    connect(printButton, &QPushButton::clicked, this, &MasteryMapDialog::print);
    connect(exportButton, &QPushButton::clicked, this,
        [this] { exportRecord(ExportKind::Answers, exportButton); });
    connect(overviewButton, &QPushButton::clicked, this,
        [this] { exportRecord(ExportKind::Overview, overviewButton); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    for (FactGrid* grid : { timesGrid, divideGrid })
        connect(grid, &FactGrid::factPicked, this,
            [this](const Fact& fact) { history->setText(historyText(childMap.fact(fact), shownDay)); });

    const QList<Child> children = practiceRecord.children();
    for (const Child& child : children)
        childChoice->addItem(child.name, child.id);
    // Nobody set up yet: the map is of the child the answers will be
    // recorded for, named but not created by looking at it.
    if (children.isEmpty())
        childChoice->addItem(PracticeRecord::defaultChildName());
    connect(childChoice, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            showChild(childChoice->itemData(index).toLongLong());
    });
    std::optional<qint64> first = practiceRecord.currentChild();
    if (!first && !children.isEmpty())
        first = children.first().id;
    if (first)
        showChild(*first);
    else
        showChild(0); // nobody yet: an empty map
    childChoice->setEnabled(children.size() > 1);
}

MasteryMapDialog::~MasteryMapDialog() = default;

QString MasteryMapDialog::childName() const
{
    if (shownChildId)
        if (const auto child = practiceRecord.findChild(*shownChildId))
            return child->name;
    return PracticeRecord::defaultChildName();
}

void MasteryMapDialog::showChild(qint64 childId)
{
    shownChildId = practiceRecord.findChild(childId) ? std::optional<qint64>(childId) : std::nullopt;
    childMap = shownChildId ? MasteryMap::read(practiceRecord, *shownChildId, shownDay)
                            : MasteryMap({}, {}, shownDay);
    const int index = childChoice->findData(childId);
    if (index >= 0 && index != childChoice->currentIndex()) {
        const QSignalBlocker quiet(childChoice);
        childChoice->setCurrentIndex(index);
    }
    setWindowTitle(QStringLiteral("Fortschritt – ") + childName());
    heading->setText(
        QStringLiteral("%1, Stand %2").arg(childName(), shownDay.toString(QStringLiteral("dd.MM.yyyy"))));
    timesGrid->setMap(childMap, shownDay);
    divideGrid->setMap(childMap, shownDay);
    QList<RowShare> times, divide;
    for (int row = 1; row <= 10; ++row) {
        times << childMap.share(Operation::Multiplication, row);
        divide << childMap.share(Operation::Division, row);
    }
    timesBars->setShares(times);
    divideBars->setShares(divide);
    otherRows->clear();
    for (const RowShare& share : childMap.otherRows())
        otherRows->addItem(rowLine(share));
    if (otherRows->count() == 0)
        otherRows->addItem(QStringLiteral("keine"));
    chart->setWeeks(childMap.weeks());
    history->setText(QStringLiteral("Zeige auf ein Feld, um seine Geschichte zu lesen."));
    exportButton->setEnabled(shownChildId.has_value());
    overviewButton->setEnabled(shownChildId.has_value());
}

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

QStringList MasteryMapDialog::otherRowLines() const
{
    QStringList lines;
    for (int i = 0; i < otherRows->count(); ++i)
        lines << otherRows->item(i)->text();
    return lines;
}

bool MasteryMapDialog::printMap(QPrinter& printer)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // The page as on screen, as large as the paper allows.
    const QRect paper = painter.viewport();
    const QSize size = printedPage->size().isEmpty() ? printedPage->sizeHint() : printedPage->size();
    const double scale
        = std::min(double(paper.width()) / size.width(), double(paper.height()) / size.height());
    painter.scale(scale, scale);
    printedPage->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    return painter.end();
}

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
    if (!choosePrinter(printer))
        return;
    if (!printMap(printer)) {
        showMessageBox(this, QStringLiteral("Der Fortschritt kann nicht gedruckt werden."), windowTitle());
        activateWindow();
    }
}

void MasteryMapDialog::exportRecord(ExportKind kind, QPushButton* button)
{
    if (!shownChildId)
        return;
    const QString file = exportChildRecord(
        this, dialogs, practiceRecord, kind, *shownChildId, childName(), windowTitle(), shownDay);
    if (!file.isEmpty()) {
        showMessageBox(this,
            (kind == ExportKind::Answers ? QStringLiteral("Die Antworten von %1 sind gespeichert in:\n%2")
                                         : QStringLiteral("Die Übersicht von %1 ist gespeichert in:\n%2"))
                .arg(childName(), QDir::toNativeSeparators(file)),
            windowTitle(), MessageButtons::Ok, MessageIcon::Information);
        activateWindow();
    }
    button->setFocus(Qt::OtherFocusReason);
}
