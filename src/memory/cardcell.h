// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One cell of the memory board for the keyboard and for assistive tools. The
// dialog paints the cards; a cell lies over its place and lets the mouse
// through to the dialog. When it has the focus it draws the focus frame along
// its edges. The arrow keys ask for the neighbouring cell, Space and Enter
// turn the card (the button's click, also the press action of a screen
// reader). Its accessible name is what the card shows.
#include <QAbstractButton>

class CardCell : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr QRgb FrameColour = 0xffff0000;
    static constexpr QRgb FrameInnerColour = 0xffffffff;
    static constexpr int FrameWidth = 3;

    CardCell(QWidget* parent, int cell);

    int cell() const { return cellIndex; }

signals:
    // An arrow key: the cell so many columns and rows away should take the focus.
    void stepRequested(int columns, int rows);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    int cellIndex;
};
