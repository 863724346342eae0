// SPDX-License-Identifier: GPL-3.0-or-later
#include "iconbutton.h"

#include "platform/resourceimages.h"
#include "platform/templatedialog.h"

#include <QPainter>

namespace {
// Rectangles as left, top, right, bottom with right and bottom exclusive.
QRect Edges(int l, int t, int r, int b)
{
    return QRect(QPoint(l, t), QPoint(r - 1, b - 1));
}

void Fill(QPainter& dc, int l, int t, int r, int b, QRgb colour)
{
    if (r > l && b > t)
        dc.fillRect(Edges(l, t, r, b), QColor(colour));
}

// A one-pixel outline just inside the rectangle.
void Frame(QPainter& dc, int l, int t, int r, int b, QRgb colour)
{
    Fill(dc, l, t, r, t + 1, colour);
    Fill(dc, l, b - 1, r, b, colour);
    Fill(dc, l, t, l + 1, b, colour);
    Fill(dc, r - 1, t, r, b, colour);
}

void SetPixel(QPainter& dc, int x, int y, QRgb colour)
{
    dc.fillRect(x, y, 1, 1, QColor(colour));
}
}

IconButton::IconButton(TemplateDialog* parent, int controlId, int iconId)
    : QPushButton(parent)
    , Icon(ResourceIcon(iconId))
{
    setAutoDefault(false);
    // The button paints every pixel itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    parent->AttachControl(controlId, this);
    LayoutText();
    // Assistive tools read the label as it is drawn.
    setAccessibleName(DrawnLabel(text()));
}

void IconButton::SetLabel(const QString& label)
{
    setText(label);
    setAccessibleName(DrawnLabel(label));
    LayoutText();
    update();
}

void IconButton::Refresh()
{
    update();
}

QString IconButton::DrawnLabel(const QString& label)
{
    return label.startsWith(u'&') ? label.mid(1) : label;
}

QPoint IconButton::IconPos()
{
    LayoutText();
    return iconPos;
}

QPoint IconButton::TextPos()
{
    LayoutText();
    return textPos;
}

void IconButton::LayoutText()
{
    if (laidOutLabel == text() && laidOutFont == font() && !laidOutLabel.isNull())
        return;
    laidOutLabel = text();
    laidOutFont = font();
    const QFontMetrics metrics(font());
    const QString drawn = DrawnLabel(text());
    textSize = QSize(metrics.horizontalAdvance(drawn), metrics.height());
    // Integer division truncates toward zero, also for a button too narrow
    // for its label.
    iconPos = QPoint(8, (height() - 32) / 2);
    textPos = QPoint((width() - textSize.width() - 40) / 2 + 40, (height() - textSize.height()) / 2);
}

void IconButton::paintEvent(QPaintEvent*)
{
    LayoutText();
    QPainter dc(this);
    DrawEntire(dc, rect());
}

void IconButton::DrawEntire(QPainter& dc, const QRect& item)
{
    const int l = item.left(), t = item.top(), r = item.right() + 1, b = item.bottom() + 1;
    Frame(dc, l, t, r, b, FaceColour);
    Frame(dc, l + 1, t + 1, r - 1, b - 1, FrameColour);
    Fill(dc, l + 2, b - 4, r - 4, b - 2, ShadowColour);
    Fill(dc, r - 4, t + 4, r - 2, b - 2, ShadowColour);
    Fill(dc, l + 4, t + 4, r - 4, b - 4, FaceColour);
    dc.drawImage(iconPos, Icon);
    DrawSelect(dc, item);
    DrawFocus(dc, item);
}

void IconButton::DrawSelect(QPainter& dc, const QRect& item)
{
    const int l = item.left(), t = item.top(), r = item.right() + 1, b = item.bottom() + 1;
    if (isDown()) {
        // Flat: a black edge two pixels wide, a light grey band inside it.
        for (int i = 0; i < 2; ++i) {
            Frame(dc, l + i, t + i, r - i, b - i, FrameColour);
            Frame(dc, l + i + 2, t + i + 2, r - i - 2, b - i - 2, FaceColour);
        }
        return;
    }
    Frame(dc, l, t, r, b, FrameColour);
    Frame(dc, l + 1, t + 1, r - 1, b - 1, FrameColour);
    Fill(dc, l + 2, b - 4, r - 4, b - 2, ShadowColour);
    Fill(dc, r - 4, t + 4, r - 2, b - 2, ShadowColour);
    Fill(dc, l + 2, t + 2, r - 2, t + 4, HighlightColour);
    SetPixel(dc, r - 3, t + 3, ShadowColour);
    Fill(dc, l + 2, t + 2, l + 4, b - 2, HighlightColour);
    SetPixel(dc, l + 3, b - 3, ShadowColour);
    DrawFocus(dc, item);
}

void IconButton::DrawFocus(QPainter& dc, const QRect& item)
{
    const int l = item.left(), t = item.top(), r = item.right() + 1, b = item.bottom() + 1;
    QRgb labelColour = FrameColour;
    if (hasFocus()) {
        for (int i = 0; i < 2; ++i)
            Frame(dc, l + i, t + i, r - i, b - i, FrameColour);
        labelColour = FocusedLabelColour;
    }
    const QRect label(textPos, textSize);
    dc.fillRect(label, QColor(FaceColour));
    dc.setPen(QColor(labelColour));
    dc.setFont(font());
    dc.drawText(label, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, DrawnLabel(text()));
}
