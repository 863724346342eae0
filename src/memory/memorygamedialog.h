// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The number memory game dialog. Clicks on the board go to the MemoryBoard;
// a card it turns is drawn face up into the dialog's canvas at once. With two
// cards face up a one-second timer runs (restarted by every further click in
// a cell); when it fires the board resolves the pair and the dialog copies
// the hidden picture into both cells or blanks their faces. The hidden
// picture is one of the files listed in [Memory] of zumo.ini; "shape.bmp"
// decorates the right side.
//
// Over each cell lies a CardCell, for the keyboard and for assistive tools:
// the arrow keys move the focus frame from cell to cell, Space and Enter turn
// the focused card as a click on it would, and each cell's accessible name
// says what its card shows.
#include "memory/memoryboard.h"
#include "platform/templatedialog.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <QTimer>
#include <array>

class CardCell;
class IconButton;

class MemoryGameDialog : public TemplateDialog {
    Q_OBJECT
public:
    // Picks and reads the hidden picture and "shape.bmp" (BitmapError when
    // either cannot be read, so the game is not shown), then seeds the random
    // source from the clock; the cards are dealt in SetupWindow.
    MemoryGameDialog(QWidget* parent, int row, int kind, int resourceId = 5647);
    ~MemoryGameDialog() override;

    // Resolves the two face-up cards; the reveal timer calls it.
    void EvTimer();

    const MemoryBoard& Board() const { return board; }
    const QString& GetPictureFile() const { return PictureFile; }
    // The one-second wait before the reveal (tests stop or shorten it).
    QTimer& RevealTimer() { return revealTimer; }
    const QFont& GetCardFont() const { return CardFont; }
    CardCell* Cell(int cell) const { return cells.at(cell); }

    // What a cell's accessible name says of its card.
    static QString CardSpoken(const MemoryBoard& board, int cell);

    // The text colour of a face-up card.
    static constexpr QRgb CardTextColour = 0xff0000ff;
    // Where the decoration is drawn; its right 15 columns are left out.
    static constexpr QPoint ShapePos { 440, 10 };
    static constexpr int ShapeCut = 15;

protected:
    void SetupWindow() override;
    // The decoration, AND-copied, and what the board holds: uncovered parts
    // of the picture and the cards face up.
    void Paint(QPainter& dc) override;
    void mousePressEvent(QMouseEvent* event) override;

    // Runs the solution table modally. Tests answer it without a loop.
    virtual int RunModal(TemplateDialog& dialog);

private:
    void EvLButtonDown(QPoint point);
    // A click in the cell, a key on it or a screen reader's press.
    void TurnCell(int cell);
    void StepFocus(int from, int columns, int rows);
    void UpdateCellNames();
    void CmHelp();
    void DrawFace(QPainter& dc, int cell);
    void BlankFace(QPainter& dc, int cell);
    void Uncover(QPainter& dc, int cell);

    QString PictureFile;
    QImage hiddenPicture;
    QImage decoration;
    MemoryBoard board;
    QFont CardFont;
    IconButton* OkButton;
    IconButton* HelpButton;
    // The background of card faces and of the band that blanks them: the
    // system's active-border colour, set off from the dialog's own face.
    QColor ActiveBorder;
    QTimer revealTimer;
    std::array<CardCell*, MemoryBoard::CardCount> cells {};
};
