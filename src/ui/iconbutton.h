// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The large picture button of the child-facing dialogs: a grey raised 3-D
// button with a 32 x 32 icon at its left and its label centred right of it,
// every pixel drawn here. It takes the place of an owner-drawn control of the
// dialog's template and sends that control's command when clicked.
#include <QImage>
#include <QPushButton>

class TemplateDialog;

class IconButton : public QPushButton {
    Q_OBJECT
public:
    static constexpr QRgb FaceColour = 0xffc0c0c0; // face and pressed band
    static constexpr QRgb FrameColour = 0xff000000;
    static constexpr QRgb HighlightColour = 0xffffffff; // top and left edge
    static constexpr QRgb ShadowColour = 0xff808080; // bottom and right edge
    static constexpr QRgb FocusedLabelColour = 0xffff0000;
    // The focused button also shows a dotted frame this far inside its edge,
    // on the face clear of the bevel and the icon.
    static constexpr int FocusFrameInset = 6;

    IconButton(TemplateDialog* parent, int controlId, int iconId);

    // Relabels the button; the label is re-centred by its new width.
    void setLabel(const QString& label);
    // Asks for a complete redraw, after the dialog has painted over it.
    void refresh();

    // The label as drawn: a leading '&' is left out, nothing else changes.
    static QString drawnLabel(const QString& label);
    // Where the icon's and the label's top left corners are drawn.
    QPoint iconPos();
    QPoint textPos();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void layoutText();
    void drawEntire(QPainter& dc, const QRect& item);
    void drawSelect(QPainter& dc, const QRect& item);
    void drawFocus(QPainter& dc, const QRect& item);

    QImage icon;
    QPoint iconAt;
    QPoint textAt;
    QSize textSize;
    QString laidOutLabel;
    QFont laidOutFont;
};
