// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The number memory game dialog. Clicks on the board go to the MemoryBoard;
// a card it turns is drawn face up into the dialog's canvas at once. With two
// cards face up a one-second timer runs (restarted by every further click in
// a cell); when it fires the board resolves the pair and the dialog copies
// the hidden picture into both cells or blanks their faces. The hidden
// picture is one of the memory pictures of the settings; "shape.bmp"
// decorates the right side.
//
// Over each cell lies a CardCell, for the keyboard and for assistive tools:
// the arrow keys move the focus frame from cell to cell, Space and Enter turn
// the focused card as a click on it would, and each cell's accessible name
// says what its card shows.
#include "memory/memoryboard.h"
#include "platform/dialogrunner.h"
#include "platform/templatedialog.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <QTimer>
#include <array>
#include <memory>

class CardCell;
class Settings;
class AccessibleText;
class IconButton;

class MemoryGameDialog : public TemplateDialog {
    Q_OBJECT
public:
    // Picks and reads the hidden picture and "shape.bmp" (nothing when either
    // cannot be read, so the game is not shown), then seeds the random source
    // from the clock; the cards are dealt when the dialog is first shown.
    static std::unique_ptr<MemoryGameDialog> create(QWidget* parent, const Settings& settings, int row,
        Operation kind, int resourceId = 5647, DialogRunner& dialogs = modalDialogRunner());
    ~MemoryGameDialog() override;

    // Resolves the two face-up cards; the reveal timer calls it.
    void revealCards();

    const MemoryBoard& board() const { return game; }
    const QString& pictureFile() const { return hiddenPictureFile; }
    // The one-second wait before the reveal (tests stop or shorten it).
    QTimer& revealTimer() { return revealWait; }
    const QFont& cardFont() const { return faceFont; }
    CardCell* cell(int cell) const { return cells.at(cell); }

    // What a cell's accessible name says of its card.
    static QString cardSpoken(const MemoryBoard& board, int cell);

    // The text colour of a face-up card.
    static constexpr QRgb CardTextColour = 0xff0000ff;
    // Where the decoration is drawn; its right 15 columns are left out.
    static constexpr QPoint ShapePos { 440, 10 };
    static constexpr int ShapeCut = 15;

protected:
    void setUpOnFirstShow() override;
    // The decoration, AND-copied, and what the board holds: uncovered parts
    // of the picture and the cards face up.
    void paintCanvas(QPainter& dc) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    MemoryGameDialog(QWidget* parent, const QString& pictureFile, const QImage& picture, const QImage& shape,
        int row, Operation kind, int resourceId, DialogRunner& dialogs);

    void clickAt(QPoint point);
    // A click in the cell, a key on it or a screen reader's press.
    void turnCell(int cell);
    void stepFocus(int from, int columns, int rows);
    void updateCellNames();
    // Tells screen readers what the board just did.
    void tellNews(const QString& news);
    // The solution table of the game's row, through the dialog runner.
    void showSolutionTable();
    void drawFace(QPainter& dc, int cell);
    void blankFace(QPainter& dc, int cell);
    void uncover(QPainter& dc, int cell);

    DialogRunner& dialogRunner;
    QString hiddenPictureFile;
    QImage hiddenPicture;
    QImage decoration;
    MemoryBoard game;
    QFont faceFont;
    IconButton* okButton;
    IconButton* helpButton;
    // The background of card faces and of the band that blanks them: the
    // system's active-border colour, set off from the dialog's own face.
    QColor activeBorder;
    QTimer revealWait;
    std::array<CardCell*, MemoryBoard::CardCount> cells {};
    AccessibleText* boardNews;
};
