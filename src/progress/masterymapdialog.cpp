// SPDX-License-Identifier: GPL-3.0-or-later
#include "masterymapdialog.h"

#include "factgrid.h"
#include "progresscsv.h"
#include "sharebars.h"
#include "weekchart.h"

#include "platform/messagebox.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <tuple>

namespace {
QLabel* Title(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

QWidget* Legend(QWidget* parent)
{
    auto* legend = new QWidget(parent);
    legend->setObjectName(QStringLiteral("legend"));
    auto* line = new QHBoxLayout(legend);
    line->setContentsMargins(0, 0, 0, 0);
    for (FactState state : { FactState::Sure, FactState::AlmostSure, FactState::Practise, FactState::New }) {
        auto* swatch = new QLabel(legend);
        swatch->setFixedSize(14, 14);
        swatch->setAutoFillBackground(true);
        QPalette colours = swatch->palette();
        colours.setColor(QPalette::Window, StateColour(state));
        swatch->setPalette(colours);
        line->addWidget(swatch);
        line->addWidget(new QLabel(FactStateText(state), legend));
        line->addSpacing(12);
    }
    line->addStretch();
    return legend;
}

QString RowLine(const RowShare& share)
{
    return QStringLiteral("%1er-Reihe %2: %3 von %4 sicher")
        .arg(share.Row)
        .arg(share.Kind == Arithmetic::Division ? QStringLiteral("geteilt") : QStringLiteral("mal"))
        .arg(share.Sure)
        .arg(share.Facts);
}
}

MasteryMapDialog::MasteryMapDialog(const PracticeRecord& record, const QDate& today, QWidget* parent)
    : QDialog(parent)
    , Record(record)
    , Today(today)
{
    auto* layout = new QVBoxLayout(this);
    // Never smaller than the grids and bars need, whatever the first size.
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    auto* choice = new QHBoxLayout;
    auto* childLabel = new QLabel(QStringLiteral("&Kind:"), this);
    ChildChoice = new QComboBox(this);
    ChildChoice->setObjectName(QStringLiteral("childChoice"));
    childLabel->setBuddy(ChildChoice);
    choice->addWidget(childLabel);
    choice->addWidget(ChildChoice, 1);
    layout->addLayout(choice);

    // Everything that is printed lives on the page.
    Page = new QWidget(this);
    Page->setObjectName(QStringLiteral("mapPage"));
    auto* page = new QGridLayout(Page);
    page->setContentsMargins(0, 0, 0, 0);
    Heading = Title(QString(), Page);
    page->addWidget(Heading, 0, 0, 1, 2);
    TimesGrid = new FactGrid(Arithmetic::Multiplication, Page);
    TimesGrid->setObjectName(QStringLiteral("timesGrid"));
    DivideGrid = new FactGrid(Arithmetic::Division, Page);
    DivideGrid->setObjectName(QStringLiteral("divideGrid"));
    TimesBars = new ShareBars(Page);
    TimesBars->setObjectName(QStringLiteral("timesBars"));
    DivideBars = new ShareBars(Page);
    DivideBars->setObjectName(QStringLiteral("divideBars"));
    page->addWidget(Title(QStringLiteral("Einmaleins"), Page), 1, 0);
    page->addWidget(Title(QStringLiteral("Teilen"), Page), 1, 1);
    // Each row's bar stands at the right end of that row, top edges level.
    for (auto [grid, bars, column] :
        { std::tuple(TimesGrid, TimesBars, 0), std::tuple(DivideGrid, DivideBars, 1) }) {
        auto* line = new QHBoxLayout;
        line->setSpacing(0);
        line->addWidget(grid, 0, Qt::AlignTop);
        line->addWidget(bars, 0, Qt::AlignTop);
        line->addStretch();
        page->addLayout(line, 2, column);
    }
    page->addWidget(Legend(Page), 3, 0, 1, 2);
    History = new QLabel(Page);
    History->setObjectName(QStringLiteral("historyLine"));
    History->setMinimumHeight(History->fontMetrics().height() + 4);
    page->addWidget(History, 4, 0, 1, 2);
    page->addWidget(Title(QStringLiteral("Weitere Reihen"), Page), 5, 0);
    page->addWidget(Title(QStringLiteral("Sichere Aufgaben pro Woche"), Page), 5, 1);
    OtherRows = new QListWidget(Page);
    OtherRows->setObjectName(QStringLiteral("otherRows"));
    OtherRows->setMaximumHeight(130);
    OtherRows->setMinimumHeight(60);
    page->addWidget(OtherRows, 6, 0);
    Chart = new WeekChart(Page);
    Chart->setObjectName(QStringLiteral("weekChart"));
    page->addWidget(Chart, 6, 1);
    layout->addWidget(Page);

    auto* buttons = new QHBoxLayout;
    auto* print = new QPushButton(QStringLiteral("&Drucken ..."), this);
    print->setObjectName(QStringLiteral("printButton"));
    ExportButton = new QPushButton(QStringLiteral("&Exportieren ..."), this);
    ExportButton->setObjectName(QStringLiteral("exportButton"));
    auto* close = new QPushButton(QStringLiteral("&Schließen"), this);
    close->setObjectName(QStringLiteral("closeButton"));
    close->setDefault(true);
    buttons->addWidget(print);
    buttons->addWidget(ExportButton);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);

    connect(print, &QPushButton::clicked, this, &MasteryMapDialog::CmPrint);
    connect(ExportButton, &QPushButton::clicked, this, &MasteryMapDialog::CmExport);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    for (FactGrid* grid : { TimesGrid, DivideGrid })
        connect(grid, &FactGrid::FactPicked, this,
            [this](const FactKey& fact) { History->setText(HistoryText(ChildMap.Fact(fact), Today)); });

    const QList<Child> children = Record.Children();
    for (const Child& child : children)
        ChildChoice->addItem(child.Name, child.Id);
    // Nobody set up yet: the map is of the child the answers will be
    // recorded for, named but not created by looking at it.
    if (children.isEmpty())
        ChildChoice->addItem(PracticeRecord::DefaultChildName());
    connect(ChildChoice, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            ShowChild(ChildChoice->itemData(index).toLongLong());
    });
    std::optional<qint64> first = Record.CurrentChild();
    if (!first && !children.isEmpty())
        first = children.first().Id;
    if (first)
        ShowChild(*first);
    else
        ShowChild(0); // nobody yet: an empty map
    ChildChoice->setEnabled(children.size() > 1);
}

MasteryMapDialog::~MasteryMapDialog() = default;

QString MasteryMapDialog::ChildName() const
{
    if (Shown)
        if (const auto child = Record.FindChild(*Shown))
            return child->Name;
    return PracticeRecord::DefaultChildName();
}

void MasteryMapDialog::ShowChild(qint64 childId)
{
    Shown = Record.FindChild(childId) ? std::optional<qint64>(childId) : std::nullopt;
    ChildMap = Shown ? MasteryMap::Read(Record, *Shown, Today) : MasteryMap({}, {}, Today);
    const int index = ChildChoice->findData(childId);
    if (index >= 0 && index != ChildChoice->currentIndex()) {
        const QSignalBlocker quiet(ChildChoice);
        ChildChoice->setCurrentIndex(index);
    }
    setWindowTitle(QStringLiteral("Fortschritt – ") + ChildName());
    Heading->setText(
        QStringLiteral("%1, Stand %2").arg(ChildName(), Today.toString(QStringLiteral("dd.MM.yyyy"))));
    TimesGrid->SetMap(&ChildMap, Today);
    DivideGrid->SetMap(&ChildMap, Today);
    QList<RowShare> times, divide;
    for (int row = 1; row <= 10; ++row) {
        times << ChildMap.Share(Arithmetic::Multiplication, row);
        divide << ChildMap.Share(Arithmetic::Division, row);
    }
    TimesBars->SetShares(times);
    DivideBars->SetShares(divide);
    OtherRows->clear();
    for (const RowShare& share : ChildMap.OtherRows())
        OtherRows->addItem(RowLine(share));
    if (OtherRows->count() == 0)
        OtherRows->addItem(QStringLiteral("keine"));
    Chart->SetWeeks(ChildMap.Weeks());
    History->setText(QStringLiteral("Zeige auf ein Feld, um seine Geschichte zu lesen."));
    ExportButton->setEnabled(Shown.has_value());
}

FactGrid* MasteryMapDialog::Grid(Arithmetic kind) const
{
    return kind == Arithmetic::Division ? DivideGrid : TimesGrid;
}

ShareBars* MasteryMapDialog::Bars(Arithmetic kind) const
{
    return kind == Arithmetic::Division ? DivideBars : TimesBars;
}

QString MasteryMapDialog::HistoryLine() const
{
    return History->text();
}

QStringList MasteryMapDialog::OtherRowLines() const
{
    QStringList lines;
    for (int i = 0; i < OtherRows->count(); ++i)
        lines << OtherRows->item(i)->text();
    return lines;
}

bool MasteryMapDialog::PrintMap(QPrinter& printer)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // The page as on screen, as large as the paper allows.
    const QRect paper = painter.viewport();
    const QSize size = Page->size().isEmpty() ? Page->sizeHint() : Page->size();
    const double scale
        = std::min(double(paper.width()) / size.width(), double(paper.height()) / size.height());
    painter.scale(scale, scale);
    Page->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    return painter.end();
}

bool MasteryMapDialog::ChoosePrinter(QPrinter& printer)
{
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Fortschritt drucken"));
    const bool chosen = dialog.exec() == QDialog::Accepted;
    // Without a window manager the keyboard would stay with the closed box.
    activateWindow();
    return chosen;
}

QString MasteryMapDialog::ChooseExportFile(const QString& suggested)
{
    const QString file = QFileDialog::getSaveFileName(
        this, QStringLiteral("Fortschritt exportieren"), suggested, QStringLiteral("CSV-Dateien (*.csv)"));
    activateWindow();
    return file;
}

void MasteryMapDialog::CmPrint()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(windowTitle());
    if (!ChoosePrinter(printer))
        return;
    if (!PrintMap(printer)) {
        ShowMessageBox(this, QStringLiteral("Der Fortschritt kann nicht gedruckt werden."), windowTitle());
        activateWindow();
    }
}

void MasteryMapDialog::CmExport()
{
    if (!Shown)
        return;
    QString name = ChildName();
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    const QString suggested = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                                  .filePath(QStringLiteral("Fortschritt %1.csv").arg(name));
    const QString file = ChooseExportFile(suggested);
    if (file.isEmpty())
        return;
    QString error;
    if (!SaveProgressCsv(Record, Shown, file, error)) {
        ShowMessageBox(this, error, windowTitle());
        activateWindow();
    }
}
