// SPDX-License-Identifier: GPL-3.0-or-later
#include "solutiontabledialog.h"

#include "exercise/spokentask.h"
#include "facts/facttext.h"
#include "platform/bitmapfile.h"
#include "platform/errors.h"
#include "platform/fontrequest.h"
#include "ui/accessibletext.h"
#include "ui/iconbutton.h"

#include <QFontMetrics>
#include <QPainter>

namespace {
// The picture's first columns are not shown.
constexpr int PictureShift = 10;
const QColor LightGreen(0, 255, 0);
}

std::unique_ptr<SolutionTableDialog> SolutionTableDialog::create(
    QWidget* parent, int row, Operation operation, int resourceId)
{
    QImage picture;
    try {
        picture = readBitmapFile(QStringLiteral("hilfe.bmp"));
    } catch (const BitmapError&) {
        return nullptr;
    }
    // Reached only with a picture that was read; callers have to check for the null result above.
    return std::unique_ptr<SolutionTableDialog>(
        new SolutionTableDialog(parent, row, operation, picture, resourceId));
}

SolutionTableDialog::SolutionTableDialog(
    QWidget* parent, int row, Operation operation, const QImage& picture, int resourceId)
    : CentredDialog(parent, resourceId)
    , tableRow(row)
    , tableOperation(operation)
    , lineFont(fontRequest(QStringLiteral("Arial"), 20, 12, QFont::Bold))
    , helpPicture(picture)
    , okButton(new IconButton(this, IdOk, 7779))
{
    // Screen readers go through a dialog's children in their stacking order:
    // the lines, top to bottom, come before OK.
    const QFontMetrics metrics(lineFont);
    for (int i = 1; i <= 10; ++i) {
        auto* line = new AccessibleText(this, QString());
        line->setObjectName(QStringLiteral("tableLine%1").arg(i));
        line->setSpokenText(QString::fromStdString(spokenTableLine(lineFact(i))));
        line->setGeometry(
            QRect(linePos(i), QSize(metrics.horizontalAdvance(tableLine(lineFact(i))), metrics.height())));
        line->stackUnder(okButton);
        spokenLines[size_t(i - 1)] = line;
    }
}

QString SolutionTableDialog::tableLine(const Fact& fact)
{
    return QString::fromStdString(factText(fact, FactFormat::TableLine));
}

Fact SolutionTableDialog::lineFact(int i) const
{
    return Fact { tableOperation, tableRow, i };
}

void SolutionTableDialog::paintCanvas(QPainter& dc)
{
    // A picture of 10 columns or fewer would leave an empty source, so it is not drawn; one 330
    // wide shows 320 columns.
    if (helpPicture.width() > PictureShift)
        dc.drawImage(QPoint(0, 0), helpPicture,
            QRect(PictureShift, 0, helpPicture.width() - PictureShift, helpPicture.height()));
    dc.setFont(lineFont);
    dc.setPen(LightGreen);
    dc.setBackgroundMode(Qt::TransparentMode);
    // linePos() gives a line's top left corner, while drawText() expects the baseline.
    const int ascent = QFontMetrics(lineFont).ascent();
    for (int i = 1; i <= 10; ++i)
        dc.drawText(linePos(i) + QPoint(0, ascent), tableLine(lineFact(i)));
    okButton->refresh();
}
