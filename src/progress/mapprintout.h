// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The mastery map as a printed page, drawn with QPainter straight on the
// printer (so text stays text): the title with child and date, the summary
// and the effort, both grids with their marks and the sure share of each
// row, the legend and the rule in one sentence, the chart, and the other
// rows the child practised. Nothing of the screen's hover line.
#include "factstatemodel.h"

#include <QList>
#include <QRectF>
#include <functional>

class QFont;
class QPainter;

struct MapPrintout {
    QString title;
    QString summary;
    QString effort;
    const FactStateModel* times = nullptr;
    const FactStateModel* divide = nullptr;
    const FactStateModel* otherRows = nullptr;
    QList<ChartPeriod> chart;
};

// Where the printout put the legend's swatch of each state, in the painter's
// coordinates (for tests that look at the paper).
struct PrintedLegend {
    FactState state;
    QRectF swatch;
};

// Draws the printout on `page` (the printable area in the painter's
// coordinates), `millimetre` device units to the millimetre; `newPage` is
// asked for a second page when the other rows do not fit. Returns the
// legend's swatches; empty when a new page could not be begun.
QList<PrintedLegend> paintMapPrintout(QPainter& painter, const QRectF& page, qreal millimetre,
    const MapPrintout& printout, const QFont& font, const std::function<bool()>& newPage);

// The rule of the states in one sentence, as the printout and the map say it.
QString masteryRuleSentence();
