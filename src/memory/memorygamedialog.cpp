// SPDX-License-Identifier: GPL-3.0-or-later
#include "memorygamedialog.h"

#include "exercise/randomsource.h"
#include "facts/facttext.h"
#include "memory/cardcell.h"
#include "memory/solutiontabledialog.h"
#include "platform/bitmapfile.h"
#include "platform/clock.h"
#include "platform/displaycolours.h"
#include "platform/errors.h"
#include "platform/fontrequest.h"
#include "resources/dialogtemplates.h"
#include "settings/settings.h"
#include "ui/accessibletext.h"
#include "ui/iconbutton.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace {
// Runs the memory game's window from choosing the picture to the last pair. create() loads both
// images before any dialog exists, the constructor seeds the random source and lays a widget over
// each cell, and the first show deals the cards. Mouse presses and cell clicks meet in turnCell(),
// which changes the board, draws the face at once and starts the timer; revealCards() then
// resolves the two open cards. The board object holds the state, and paintCanvas() redraws from it
// what the direct drawing has put on the canvas, so both must use the same drawing helpers.
constexpr int HelpControl = 998;
constexpr int RevealDelay = 1000;

// Picture numbers start at 1, and 1 also comes back when the settings count no pictures, so the
// settings must cope with being asked for picture 1 in that case.
QString choosePicture(const Settings& settings)
{
    return settings.memoryPicture(MemoryBoard::pictureNumber(settings.memoryPictureCount()));
}

QRect cellRectangle(int cell)
{
    const CellRect r = MemoryBoard::cellRectOf(cell);
    // QRect built from two points includes its bottom right point, while a CellRect excludes its
    // right and bottom edges. A cell from 19 to 103 becomes 19..102 and stays 84 pixels wide.
    return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}
}

std::unique_ptr<MemoryGameDialog> MemoryGameDialog::create(
    QWidget* parent, const Settings& settings, int row, Operation kind, int resourceId, DialogRunner& dialogs)
{
    const QString pictureFile = choosePicture(settings);
    QImage picture;
    QImage shape;
    try {
        picture = readBitmapFile(pictureFile);
        shape = readBitmapFile(QStringLiteral("shape.bmp"));
    } catch (const BitmapError&) {
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot reach it.
    return std::unique_ptr<MemoryGameDialog>(
        new MemoryGameDialog(parent, pictureFile, picture, shape, row, kind, resourceId, dialogs));
}

MemoryGameDialog::MemoryGameDialog(QWidget* parent, const QString& pictureFile, const QImage& picture,
    const QImage& shape, int row, Operation kind, int resourceId, DialogRunner& dialogs)
    : TemplateDialog(parent, dialogTemplateById(resourceId))
    , dialogRunner(dialogs)
    , hiddenPictureFile(pictureFile)
    , hiddenPicture(picture)
    , decoration(shape)
    , game(row, kind)
    , faceFont(fontRequest(QStringLiteral("Arial"), 20, 8, QFont::Bold))
    , activeBorder(activeBorderColour(palette().color(QPalette::Window)))
{
    // The buttons are created before the cells because Qt's default Tab order follows the order of
    // creation.
    okButton = new IconButton(this, IdOk, 7779);
    helpButton = new IconButton(this, HelpControl, 7780);
    setCommand(HelpControl, [this] { showSolutionTable(); });
    // Single shot gives one reveal for each wait; start() on a running timer begins the full
    // interval again.
    revealWait.setSingleShot(true);
    revealWait.setInterval(RevealDelay);
    connect(&revealWait, &QTimer::timeout, this, &MemoryGameDialog::revealCards);
    for (int cell = 0; cell < MemoryBoard::CardCount; ++cell) {
        auto* card = new CardCell(this, cell);
        card->setGeometry(cellRectangle(cell));
        // Rows and columns are spoken from 1: cell 7 gives 7 / 5 + 1 = 2 and 7 % 5 + 1 = 3, so
        // "Zeile 2, Spalte 3".
        card->setAccessibleDescription(QStringLiteral("Zeile %1, Spalte %2")
                                           .arg(cell / MemoryBoard::Columns + 1)
                                           .arg(cell % MemoryBoard::Columns + 1));
        // The cell number is captured by value, since the loop variable is gone when the signal
        // arrives.
        connect(card, &QAbstractButton::clicked, this, [this, cell] { turnCell(cell); });
        connect(card, &CardCell::stepRequested, this,
            [this, cell](int columns, int rows) { stepFocus(cell, columns, rows); });
        cells[size_t(cell)] = card;
    }
    // The board is one stop of the Tab key, after the buttons: the cell that
    // last had the focus.
    cells[0]->setFocusPolicy(Qt::TabFocus);
    // Needs all entries of the cell array, so it must follow the loop. No card is open or removed
    // yet, so each cell is named "verdeckt".
    updateCellNames();
    // What the board just did (a card turned, a pair found), for screen
    // readers.
    boardNews = new AccessibleText(this, QStringLiteral("Memory"));
    boardNews->setObjectName(QStringLiteral("boardNews"));
    boardNews->setGeometry(cellRectangle(0).united(cellRectangle(MemoryBoard::CardCount - 1)));
    boardNews->lower();
    // The picture was drawn from the sequence earlier games left; the deal
    // starts from the clock.
    seedRandom(unsigned(calendarSeconds() & 0xFFFF));
}

MemoryGameDialog::~MemoryGameDialog() = default;

void MemoryGameDialog::setUpOnFirstShow()
{
    TemplateDialog::setUpOnFirstShow();
    // The deal continues the sequence seeded in the constructor; any random draw put between the
    // two would change which cards come up.
    game.deal();
    updateCellNames();
    okButton->show();
    helpButton->show();
}

void MemoryGameDialog::paintCanvas(QPainter& dc)
{
    // A decoration of 15 columns or fewer has nothing left after the cut and is skipped.
    const int shapeWidth = decoration.width() - ShapeCut;
    if (shapeWidth > 0) {
        dc.save();
        // The bitwise AND leaves the background under white pixels and turns it black under black
        // ones. The mode is restored afterwards, or the pictures and faces below would be ANDed
        // too.
        dc.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        dc.drawImage(ShapePos, decoration, QRect(0, 0, shapeWidth, decoration.height()));
        dc.restore();
    }
    // The board as it stands, so a repaint loses nothing the child found.
    for (int cell = 0; cell < MemoryBoard::CardCount; ++cell) {
        if (game.removed(cell))
            uncover(dc, cell);
    }
    // Only the entries below openCount() name a cell; the others are -1 and must not reach
    // drawFace().
    for (int i = 0; i < game.openCount(); ++i)
        drawFace(dc, game.openCard(i));
    okButton->refresh();
    helpButton->refresh();
}

void MemoryGameDialog::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        clickAt(event->position().toPoint());
    TemplateDialog::mousePressEvent(event);
}

void MemoryGameDialog::clickAt(QPoint point)
{
    const int cell = MemoryBoard::cellAt(point.x(), point.y());
    if (cell >= 0)
        turnCell(cell);
}

// The timer check stands outside the first condition because a refused click must restart the wait
// too. With the second card turned at 500 ms and a third cell clicked at 900 ms, the reveal comes
// at 1900 ms, not 1500 ms. A first card alone starts no timer.
void MemoryGameDialog::turnCell(int cell)
{
    if (game.turn(cell) == TurnResult::Turned) {
        dialogCanvas().draw([this, cell](QPainter& dc) { drawFace(dc, cell); });
        updateCellNames();
        tellNews(cardSpoken(game, cell));
    }
    // Any click in a cell while two cards are face up starts the wait anew.
    if (game.twoOpen())
        revealWait.start();
}

void MemoryGameDialog::stepFocus(int from, int columns, int rows)
{
    // Column and row are stepped and checked separately so that a step cannot wrap into the next
    // row: from cell 4, one step right gives column 5 and is refused, although cell 5 exists. From
    // cell 7, one step down gives column 2, row 2, which is cell 12.
    const int column = from % MemoryBoard::Columns + columns;
    const int row = from / MemoryBoard::Columns + rows;
    // The frame stops at the edges of the board.
    if (column < 0 || column >= MemoryBoard::Columns || row < 0 || row >= MemoryBoard::BoardRows)
        return;
    CardCell* target = cells[size_t(row * MemoryBoard::Columns + column)];
    // The Tab stop moves along with the focus, so one cell at a time is in the Tab order.
    cells[size_t(from)]->setFocusPolicy(Qt::NoFocus);
    target->setFocusPolicy(Qt::TabFocus);
    target->setFocus(Qt::OtherFocusReason);
}

// A closed card is reported only as "verdeckt", so its text is not given away to a listener before
// it is turned.
QString MemoryGameDialog::cardSpoken(const MemoryBoard& board, int cell)
{
    if (board.removed(cell))
        return QStringLiteral("gefunden");
    for (int i = 0; i < board.openCount(); ++i) {
        if (board.openCard(i) == cell)
            return QString::fromStdString(spokenSigns(board.cardText(cell)));
    }
    return QStringLiteral("verdeckt");
}

void MemoryGameDialog::updateCellNames()
{
    for (int cell = 0; cell < MemoryBoard::CardCount; ++cell) {
        const QString name = cardSpoken(game, cell);
        // Setting a name can notify assistive tools, so cells whose name is unchanged are left
        // alone.
        if (cells[size_t(cell)]->accessibleName() != name)
            cells[size_t(cell)]->setAccessibleName(name);
    }
}

void MemoryGameDialog::revealCards()
{
    // The method can also be called directly while the wait is running; without the stop the timer
    // would still fire later, perhaps on newly opened cards.
    revealWait.stop();
    const RevealOutcome outcome = game.reveal();
    // With nothing to reveal the outcome's cells are -1, which the drawing below could not use.
    if (outcome.result == RevealResult::NothingToReveal)
        return;
    dialogCanvas().draw([this, &outcome](QPainter& dc) {
        // The board has no card face up any more after reveal(), so the outcome is the only record
        // of which two cells to redraw.
        for (int cell : outcome.cells) {
            if (outcome.result == RevealResult::Pair)
                uncover(dc, cell);
            else
                blankFace(dc, cell);
        }
    });
    updateCellNames();
    if (outcome.result == RevealResult::Pair)
        tellNews(
            game.cleared() ? QStringLiteral("gefunden. Alle Paare gefunden!") : QStringLiteral("gefunden"));
    else
        tellNews(QStringLiteral("kein Paar, wieder verdeckt"));
}

void MemoryGameDialog::tellNews(const QString& news)
{
    boardNews->setSpokenText(news);
    boardNews->announce();
}

void MemoryGameDialog::drawFace(QPainter& dc, int cell)
{
    // One line centred in the cell, on an opaque band as wide as the text.
    const QRect rect = cellRectangle(cell);
    const QString text = QString::fromStdString(game.cardText(cell));
    const QFontMetrics metrics(faceFont);
    const QSize extent(metrics.horizontalAdvance(text), metrics.ascent() + metrics.descent());
    const QRect face(QPoint(rect.left() + (rect.width() - extent.width()) / 2,
                         rect.top() + (rect.height() - extent.height()) / 2),
        extent);
    dc.save();
    // Within whatever part of the window is being painted.
    dc.setClipRect(rect, Qt::IntersectClip);
    dc.fillRect(face, activeBorder);
    dc.setFont(faceFont);
    dc.setPen(QColor(CardTextColour));
    // drawText() takes the baseline, not the top edge, hence the added ascent.
    dc.drawText(face.left(), face.top() + metrics.ascent(), text);
    dc.restore();
}

void MemoryGameDialog::blankFace(QPainter& dc, int cell)
{
    // A band across the whole cell, as high as a card face, covers any text.
    const QRect rect = cellRectangle(cell);
    const int height = QFontMetrics(faceFont).ascent() + QFontMetrics(faceFont).descent();
    // Height and centring must match drawFace(), or remains of the text would stay visible. A face
    // 20 pixels high starts (78 - 20) / 2 = 29 pixels below the cell's top in both.
    dc.fillRect(
        QRect(rect.left(), rect.top() + (rect.height() - height) / 2, rect.width(), height), activeBorder);
}

void MemoryGameDialog::uncover(QPainter& dc, int cell)
{
    // The picture part one pixel below the cell's top edge, which keeps the
    // grid line above it; where the picture is too small the cell is empty.
    const int c = cell % MemoryBoard::Columns;
    const int r = cell / MemoryBoard::Columns;
    // The same offset in the picture and on the board puts the parts together seamlessly. Cell 7
    // is column 2, row 1: its part starts at 168, 78 in the picture and is drawn at 187, 89 in the
    // window.
    const QRect source(MemoryBoard::CellWidth * c, MemoryBoard::CellHeight * r, MemoryBoard::CellWidth,
        MemoryBoard::CellHeight);
    const QPoint target(MemoryBoard::BoardLeft + source.left(), MemoryBoard::BoardTop + 1 + source.top());
    // The fill wipes the card's face first and remains visible wherever the picture does not
    // reach.
    dc.fillRect(QRect(target, source.size()), palette().color(backgroundRole()));
    // Clipping can only cut the right and bottom sides, as the source never starts left of or
    // above the picture, so the target point stays right. A picture 200 pixels wide leaves 32
    // columns for cell 7.
    const QRect available = source.intersected(hiddenPicture.rect());
    if (!available.isEmpty())
        dc.drawImage(target, hiddenPicture, available);
}

void MemoryGameDialog::showSolutionTable()
{
    try {
        const std::unique_ptr<SolutionTableDialog> help
            = SolutionTableDialog::create(this, game.row(), game.operation(), 6782);
        // A missing table is turned into an exception so that it takes the same way out as a
        // failure inside run().
        if (!help)
            throw BitmapError();
        dialogRunner.run(*help);
    } catch (...) {
        // The solution table cannot be shown: the game ends and exec()
        // raises the error for the caller's error report.
        keepError(std::current_exception());
        done(IdCancel);
    }
}
