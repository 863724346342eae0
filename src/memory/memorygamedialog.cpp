// SPDX-License-Identifier: GPL-3.0-or-later
#include "memorygamedialog.h"

#include "exercise/randomsource.h"
#include "memory/solutiontabledialog.h"
#include "memory/cardcell.h"
#include "platform/bitmapfile.h"
#include "platform/clock.h"
#include "platform/displaycolours.h"
#include "platform/fontrequest.h"
#include "platform/inifile.h"
#include "resources/dialogtemplates.h"
#include "ui/iconbutton.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace {
const QString& SettingsFile = SettingsFileName;
const QString Section = QStringLiteral("Memory");
constexpr int HelpControl = 998;
constexpr int RevealDelay = 1000;

QString ChoosePicture()
{
    const int count = IniFile::ReadInt(Section, QStringLiteral("Anzahl"), 0, SettingsFile);
    const QString key = QString::fromStdString(MemoryBoard::PictureKey(count));
    return IniFile::ReadText(Section, key, QString(), 80, SettingsFile);
}

QRect CellRectangle(int cell)
{
    const CellRect r = MemoryBoard::CellRectOf(cell);
    return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}
}

MemoryGameDialog::MemoryGameDialog(QWidget* parent, int row, int kind, int resourceId)
    : TemplateDialog(parent, DialogTemplateById(resourceId))
    , PictureFile(ChoosePicture())
    , hiddenPicture(ReadBitmapFile(PictureFile))
    , decoration(ReadBitmapFile(QStringLiteral("shape.bmp")))
    , board(row, static_cast<Operation>(kind))
    , CardFont(FontRequest(QStringLiteral("Arial"), 20, 8, QFont::Bold))
    , ActiveBorder(ActiveBorderColour(palette().color(QPalette::Window)))
{
    OkButton = new IconButton(this, IdOk, 7779);
    HelpButton = new IconButton(this, HelpControl, 7780);
    SetCommand(HelpControl, [this] { CmHelp(); });
    revealTimer.setSingleShot(true);
    revealTimer.setInterval(RevealDelay);
    connect(&revealTimer, &QTimer::timeout, this, &MemoryGameDialog::EvTimer);
    for (int cell = 0; cell < MemoryBoard::CardCount; ++cell) {
        auto* card = new CardCell(this, cell);
        card->setGeometry(CellRectangle(cell));
        card->setAccessibleDescription(QStringLiteral("Zeile %1, Spalte %2")
                                           .arg(cell / MemoryBoard::Columns + 1)
                                           .arg(cell % MemoryBoard::Columns + 1));
        connect(card, &QAbstractButton::clicked, this, [this, cell] { TurnCell(cell); });
        connect(card, &CardCell::StepRequested, this,
            [this, cell](int columns, int rows) { StepFocus(cell, columns, rows); });
        cells[size_t(cell)] = card;
    }
    // The board is one stop of the Tab key, after the buttons: the cell that
    // last had the focus.
    cells[0]->setFocusPolicy(Qt::TabFocus);
    UpdateCellNames();
    // The picture was drawn from the sequence earlier games left; the deal
    // starts from the clock.
    SeedRandom(unsigned(CalendarSeconds() & 0xFFFF));
}

MemoryGameDialog::~MemoryGameDialog() = default;

void MemoryGameDialog::SetupWindow()
{
    TemplateDialog::SetupWindow();
    board.Deal();
    UpdateCellNames();
    OkButton->show();
    HelpButton->show();
}

void MemoryGameDialog::Paint(QPainter& dc)
{
    const int shapeWidth = decoration.width() - ShapeCut;
    if (shapeWidth > 0) {
        dc.save();
        dc.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        dc.drawImage(ShapePos, decoration, QRect(0, 0, shapeWidth, decoration.height()));
        dc.restore();
    }
    // The board as it stands, so a repaint loses nothing the child found.
    for (int cell = 0; cell < MemoryBoard::CardCount; ++cell) {
        if (board.Removed(cell))
            Uncover(dc, cell);
    }
    for (int i = 0; i < board.GetOpenCount(); ++i)
        DrawFace(dc, board.OpenCard(i));
    OkButton->Refresh();
    HelpButton->Refresh();
}

void MemoryGameDialog::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        EvLButtonDown(event->position().toPoint());
    TemplateDialog::mousePressEvent(event);
}

void MemoryGameDialog::EvLButtonDown(QPoint point)
{
    const int cell = MemoryBoard::CellAt(point.x(), point.y());
    if (cell >= 0)
        TurnCell(cell);
}

void MemoryGameDialog::TurnCell(int cell)
{
    if (board.Turn(cell) == TurnResult::Turned) {
        DialogCanvas().Draw([this, cell](QPainter& dc) { DrawFace(dc, cell); });
        UpdateCellNames();
    }
    // Any click in a cell while two cards are face up starts the wait anew.
    if (board.TwoOpen())
        revealTimer.start();
}

void MemoryGameDialog::StepFocus(int from, int columns, int rows)
{
    const int column = from % MemoryBoard::Columns + columns;
    const int row = from / MemoryBoard::Columns + rows;
    // The frame stops at the edges of the board.
    if (column < 0 || column >= MemoryBoard::Columns || row < 0 || row >= MemoryBoard::BoardRows)
        return;
    CardCell* target = cells[size_t(row * MemoryBoard::Columns + column)];
    cells[size_t(from)]->setFocusPolicy(Qt::NoFocus);
    target->setFocusPolicy(Qt::TabFocus);
    target->setFocus(Qt::OtherFocusReason);
}

QString MemoryGameDialog::CardSpoken(const MemoryBoard& board, int cell)
{
    if (board.Removed(cell))
        return QStringLiteral("gefunden");
    for (int i = 0; i < board.GetOpenCount(); ++i) {
        if (board.OpenCard(i) == cell)
            return QString::fromStdString(board.CardText(cell));
    }
    return QStringLiteral("verdeckt");
}

void MemoryGameDialog::UpdateCellNames()
{
    for (int cell = 0; cell < MemoryBoard::CardCount; ++cell) {
        const QString name = CardSpoken(board, cell);
        if (cells[size_t(cell)]->accessibleName() != name)
            cells[size_t(cell)]->setAccessibleName(name);
    }
}

void MemoryGameDialog::EvTimer()
{
    revealTimer.stop();
    const RevealOutcome outcome = board.Reveal();
    if (outcome.result == RevealResult::NothingToReveal)
        return;
    DialogCanvas().Draw([this, &outcome](QPainter& dc) {
        for (int cell : outcome.cells) {
            if (outcome.result == RevealResult::Pair)
                Uncover(dc, cell);
            else
                BlankFace(dc, cell);
        }
    });
    UpdateCellNames();
}

void MemoryGameDialog::DrawFace(QPainter& dc, int cell)
{
    // One line centred in the cell, on an opaque band as wide as the text.
    const QRect rect = CellRectangle(cell);
    const QString text = QString::fromStdString(board.CardText(cell));
    const QFontMetrics metrics(CardFont);
    const QSize extent(metrics.horizontalAdvance(text), metrics.ascent() + metrics.descent());
    const QRect face(QPoint(rect.left() + (rect.width() - extent.width()) / 2,
                         rect.top() + (rect.height() - extent.height()) / 2),
        extent);
    dc.save();
    dc.setClipRect(rect);
    dc.fillRect(face, ActiveBorder);
    dc.setFont(CardFont);
    dc.setPen(QColor(CardTextColour));
    dc.drawText(face.left(), face.top() + metrics.ascent(), text);
    dc.restore();
}

void MemoryGameDialog::BlankFace(QPainter& dc, int cell)
{
    // A band across the whole cell, as high as a card face, covers any text.
    const QRect rect = CellRectangle(cell);
    const int height = QFontMetrics(CardFont).ascent() + QFontMetrics(CardFont).descent();
    dc.fillRect(
        QRect(rect.left(), rect.top() + (rect.height() - height) / 2, rect.width(), height), ActiveBorder);
}

void MemoryGameDialog::Uncover(QPainter& dc, int cell)
{
    // The picture part one pixel below the cell's top edge, which keeps the
    // grid line above it; where the picture is too small the cell is empty.
    const int c = cell % MemoryBoard::Columns;
    const int r = cell / MemoryBoard::Columns;
    const QRect source(MemoryBoard::CellWidth * c, MemoryBoard::CellHeight * r, MemoryBoard::CellWidth,
        MemoryBoard::CellHeight);
    const QPoint target(MemoryBoard::BoardLeft + source.left(), MemoryBoard::BoardTop + 1 + source.top());
    dc.fillRect(QRect(target, source.size()), palette().color(backgroundRole()));
    const QRect available = source.intersected(hiddenPicture.rect());
    if (!available.isEmpty())
        dc.drawImage(target, hiddenPicture, available);
}

void MemoryGameDialog::CmHelp()
{
    try {
        SolutionTableDialog help(this, board.Row(), board.Kind(), 6782);
        RunModal(help);
    } catch (...) {
        // The solution table cannot be shown: the game ends and Execute
        // raises the error for the caller's error report.
        KeepError(std::current_exception());
        done(IdCancel);
    }
}

int MemoryGameDialog::RunModal(TemplateDialog& dialog)
{
    return dialog.Execute();
}
