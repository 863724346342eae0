// SPDX-License-Identifier: GPL-3.0-or-later
#include "solutiontabledialog.h"

#include "exercise/spokentask.h"
#include "platform/bitmapfile.h"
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

SolutionTableDialog::SolutionTableDialog(QWidget* parent, int row, Operation kind, int resourceId)
    : CentredDialog(parent, resourceId)
    , Row(row)
    , Kind(kind)
    , TableFont(FontRequest(QStringLiteral("Arial"), 20, 12, QFont::Bold))
    , HelpPicture(ReadBitmapFile(QStringLiteral("hilfe.bmp")))
    , OkButton(new IconButton(this, IdOk, 7779))
{
    // Screen readers go through a dialog's children in their stacking order:
    // the lines, top to bottom, come before OK.
    const QFontMetrics metrics(TableFont);
    for (int i = 1; i <= 10; ++i) {
        auto* line = new AccessibleText(this, QString());
        line->setObjectName(QStringLiteral("tableLine%1").arg(i));
        line->SetSpokenText(QString::fromStdString(SpokenTableLine(Row, Kind, i)));
        line->setGeometry(
            QRect(LinePos(i), QSize(metrics.horizontalAdvance(TableLine(Row, Kind, i)), metrics.height())));
        line->stackUnder(OkButton);
        SpokenLines[size_t(i - 1)] = line;
    }
}

QString SolutionTableDialog::TableLine(int row, Operation kind, int i)
{
    if (kind == Operation::Division)
        return QStringLiteral("%1 : %2 = %3").arg(i * row).arg(row).arg(i);
    return QStringLiteral("%1 X %2 = %3").arg(i).arg(row).arg(i * row);
}

void SolutionTableDialog::Paint(QPainter& dc)
{
    if (HelpPicture.width() > PictureShift)
        dc.drawImage(QPoint(0, 0), HelpPicture,
            QRect(PictureShift, 0, HelpPicture.width() - PictureShift, HelpPicture.height()));
    dc.setFont(TableFont);
    dc.setPen(LightGreen);
    dc.setBackgroundMode(Qt::TransparentMode);
    const int ascent = QFontMetrics(TableFont).ascent();
    for (int i = 1; i <= 10; ++i)
        dc.drawText(LinePos(i) + QPoint(0, ascent), TableLine(Row, Kind, i));
    OkButton->Refresh();
}
