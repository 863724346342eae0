// SPDX-License-Identifier: GPL-3.0-or-later
#include "iconbutton.h"

#include "platform/resourceimages.h"
#include "platform/templatedialog.h"

#include <QPainter>

namespace {
// Rectangles as left, top, right, bottom with right and bottom exclusive.
QRect edges(int l, int t, int r, int b)
{
    // QRect built from two points includes both corners, so one is taken off: 0, 0, 10, 4 covers
    // 10 by 4 pixels.
    return QRect(QPoint(l, t), QPoint(r - 1, b - 1));
}

void fill(QPainter& dc, int l, int t, int r, int b, QRgb colour)
{
    // In a very small button the insets cross over; such an empty or reversed rectangle is left
    // out instead of being filled with a negative size.
    if (r > l && b > t)
        dc.fillRect(edges(l, t, r, b), QColor(colour));
}

// A one-pixel outline just inside the rectangle.
void frame(QPainter& dc, int l, int t, int r, int b, QRgb colour)
{
    fill(dc, l, t, r, t + 1, colour);
    fill(dc, l, b - 1, r, b, colour);
    fill(dc, l, t, l + 1, b, colour);
    fill(dc, r - 1, t, r, b, colour);
}

void setPixel(QPainter& dc, int x, int y, QRgb colour)
{
    dc.fillRect(x, y, 1, 1, QColor(colour));
}

// A one-pixel outline just inside the rectangle, every other pixel set, the
// corners included, so the dots line up the same way on every edge.
void dottedFrame(QPainter& dc, int l, int t, int r, int b, QRgb colour)
{
    // Each loop below tests only one direction, so without this check an empty rectangle would
    // still get dots.
    if (r <= l || b <= t)
        return;
    for (int x = l; x < r; ++x) {
        for (const int y : { t, b - 1 }) {
            // Parity counts from the top left corner, which is therefore set wherever the
            // rectangle lies: a row five pixels wide has its dots at 0, 2 and 4 along the top.
            if ((x + y - l - t) % 2 == 0)
                setPixel(dc, x, y, colour);
        }
    }
    // The first and last rows are left out, as the loop above has drawn them.
    for (int y = t + 1; y < b - 1; ++y) {
        for (const int x : { l, r - 1 }) {
            if ((x + y - l - t) % 2 == 0)
                setPixel(dc, x, y, colour);
        }
    }
}
}

IconButton::IconButton(TemplateDialog* parent, int controlId, int iconId)
    : QPushButton(parent)
    , icon(resourceIcon(iconId))
{
    // In a QDialog a push button is auto-default unless told otherwise, and would become the
    // default button on taking the focus.
    setAutoDefault(false);
    // The button paints every pixel itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Attaching comes first, so the layout and the accessible name below use the text, font and
    // size the button has after it.
    parent->attachControl(controlId, this);
    layoutText();
    // Assistive tools read the label as it is drawn.
    setAccessibleName(drawnLabel(text()));
}

void IconButton::setLabel(const QString& label)
{
    setText(label);
    setAccessibleName(drawnLabel(label));
    // Has to follow setText(), because layoutText() measures text() and does nothing while that is
    // unchanged.
    layoutText();
    update();
}

void IconButton::refresh()
{
    update();
}

QString IconButton::drawnLabel(const QString& label)
{
    // Only the first character counts: "&Ende" gives "Ende", while "A&B" stays as it is.
    return label.startsWith(u'&') ? label.mid(1) : label;
}

QPoint IconButton::iconPos()
{
    // Text or font may have changed since the last painting, so the stored position is brought up
    // to date before it is returned.
    layoutText();
    return iconAt;
}

QPoint IconButton::textPos()
{
    layoutText();
    return textAt;
}

void IconButton::layoutText()
{
    // A label and font already measured are not measured again. On a new button both labels can be
    // null and so equal; the last test makes the first call compute all the same.
    if (laidOutLabel == text() && laidOutFont == font() && !laidOutLabel.isNull())
        return;
    laidOutLabel = text();
    laidOutFont = font();
    const QFontMetrics metrics(font());
    const QString drawn = drawnLabel(text());
    textSize = QSize(metrics.horizontalAdvance(drawn), metrics.height());
    // Integer division truncates toward zero, also for a button too narrow
    // for its label.
    iconAt = QPoint(8, (height() - 32) / 2);
    // The icon takes 8 + 32 = 40 pixels at the left, and the label is centred in the rest: in a
    // width of 200 a label of 60 starts at (200 - 60 - 40) / 2 + 40 = 90, with 50 free on both
    // sides.
    textAt = QPoint((width() - textSize.width() - 40) / 2 + 40, (height() - textSize.height()) / 2);
}

void IconButton::paintEvent(QPaintEvent*)
{
    // The drawing methods read iconAt, textAt and textSize directly, so these must be current
    // first.
    layoutText();
    QPainter dc(this);
    drawEntire(dc, rect());
}

void IconButton::drawEntire(QPainter& dc, const QRect& item)
{
    // QRect's right() and bottom() are the last pixels inside; one more gives the exclusive edges
    // that frame() and fill() expect.
    const int l = item.left(), t = item.top(), r = item.right() + 1, b = item.bottom() + 1;
    frame(dc, l, t, r, b, FaceColour);
    frame(dc, l + 1, t + 1, r - 1, b - 1, FrameColour);
    fill(dc, l + 2, b - 4, r - 4, b - 2, ShadowColour);
    fill(dc, r - 4, t + 4, r - 2, b - 2, ShadowColour);
    fill(dc, l + 4, t + 4, r - 4, b - 4, FaceColour);
    dc.drawImage(iconAt, icon);
    drawSelect(dc, item);
    // Needed for the pressed button, where drawSelect() returns before it draws the label. On a
    // raised button it repeats the same pixels.
    drawFocus(dc, item);
}

void IconButton::drawSelect(QPainter& dc, const QRect& item)
{
    const int l = item.left(), t = item.top(), r = item.right() + 1, b = item.bottom() + 1;
    if (isDown()) {
        // Flat: a black edge two pixels wide, a light grey band inside it.
        for (int i = 0; i < 2; ++i) {
            // The first round draws black at 0 and grey at 2 pixels from the edge, the second
            // black at 1 and grey at 3; together they cover the bevel.
            frame(dc, l + i, t + i, r - i, b - i, FrameColour);
            frame(dc, l + i + 2, t + i + 2, r - i - 2, b - i - 2, FaceColour);
        }
        return;
    }
    frame(dc, l, t, r, b, FrameColour);
    frame(dc, l + 1, t + 1, r - 1, b - 1, FrameColour);
    fill(dc, l + 2, b - 4, r - 4, b - 2, ShadowColour);
    fill(dc, r - 4, t + 4, r - 2, b - 2, ShadowColour);
    fill(dc, l + 2, t + 2, r - 2, t + 4, HighlightColour);
    // This pixel and the one at the lower left cut the light edges diagonally where they meet the
    // shadow. Each must follow the highlight fill that covers its place.
    setPixel(dc, r - 3, t + 3, ShadowColour);
    fill(dc, l + 2, t + 2, l + 4, b - 2, HighlightColour);
    setPixel(dc, l + 3, b - 3, ShadowColour);
    drawFocus(dc, item);
}

void IconButton::drawFocus(QPainter& dc, const QRect& item)
{
    const int l = item.left(), t = item.top(), r = item.right() + 1, b = item.bottom() + 1;
    QRgb labelColour = FrameColour;
    if (hasFocus()) {
        for (int i = 0; i < 2; ++i)
            frame(dc, l + i, t + i, r - i, b - i, FrameColour);
        labelColour = FocusedLabelColour;
    }
    const QRect label(textAt, textSize);
    // Clearing the place first lets the label be drawn again, or in another colour, without mixing
    // with the text below it.
    dc.fillRect(label, QColor(FaceColour));
    dc.setPen(QColor(labelColour));
    dc.setFont(font());
    // Without Qt::TextShowMnemonic an '&' further inside the label is drawn as itself, as
    // drawnLabel() promises.
    dc.drawText(label, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, drawnLabel(text()));
    if (hasFocus())
        dottedFrame(dc, l + FocusFrameInset, t + FocusFrameInset, r - FocusFrameInset, b - FocusFrameInset,
            FrameColour);
}
