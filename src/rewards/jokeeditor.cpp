// SPDX-License-Identifier: GPL-3.0-or-later
#include "jokeeditor.h"

#include "platform/codepage.h"
#include "platform/fontrequest.h"
#include "platform/messagebox.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

namespace {
constexpr int CharacterWidth = 9;

// The joke editor's face: "System" in a fixed pitch. Where no such face is
// installed, the nearest fixed-pitch face stands in, so that every row holds
// the same number of characters.
QFont jokeEditFont()
{
    QFont wanted(QStringLiteral("System"));
    wanted.setStyleHint(QFont::TypeWriter);
    wanted.setFixedPitch(true);
    QString face = QStringLiteral("System");
    if (!QFontInfo(wanted).fixedPitch())
        face = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    QFont font = fontRequest(face, 10, CharacterWidth);
    font.setFixedPitch(true);
    // In a fixed-pitch face every character advances by the average width;
    // some faces report an average unlike their real advance, so the advance
    // itself is brought to the requested width.
    const qreal advance = QFontMetricsF(font).horizontalAdvance(QLatin1Char('M'));
    if (advance > 0)
        font.setStretch(qBound(1, qRound(font.stretch() * CharacterWidth / advance), 4000));
    return font;
}

int storedLength(const QString& text)
{
    // The control keeps each line break as carriage return and line feed.
    return int(text.size() + text.count(QLatin1Char('\n')));
}
}

JokeEditor::JokeEditor(QWidget* parent)
    : QPlainTextEdit(parent)
    , fixedFont(jokeEditFont())
{
    setTabChangesFocus(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
}

void JokeEditor::setUpOnFirstShow()
{
    setFont(fixedFont);
    update();
}

QStringList JokeEditor::displayedLines() const
{
    QStringList lines;
    const QAbstractTextDocumentLayout* layout = document()->documentLayout();
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        // Asking for the block's extent lays it out if that has not happened yet.
        layout->blockBoundingRect(block);
        const QTextLayout* rows = block.layout();
        const QString text = block.text();
        if (!rows || rows->lineCount() == 0) {
            lines.append(text);
            continue;
        }
        for (int i = 0; i < rows->lineCount(); ++i) {
            const QTextLine row = rows->lineAt(i);
            lines.append(text.mid(row.textStart(), row.textLength()));
        }
    }
    return lines;
}

bool JokeEditor::fits() const
{
    if (storedLength(toPlainText()) > TextLength - 1)
        return false;
    const QAbstractTextDocumentLayout* layout = document()->documentLayout();
    qreal bottom = document()->documentMargin();
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        bottom += layout->blockBoundingRect(block).height();
    return bottom <= viewport()->height();
}

void JokeEditor::guarded(const std::function<void()>& edit)
{
    const QString before = toPlainText();
    const int cursorBefore = textCursor().position();
    edit();
    const QString after = toPlainText();
    if (after == before)
        return;
    // A joke file holds code page 850 only; a character it lacks would be
    // stored as "?" without a word, so it is refused here and named.
    const QStringList missing = missingCharacters(after, CodePage::Ibm850);
    if (missing.isEmpty() && fits())
        return;
    setPlainText(before);
    QTextCursor cursor = textCursor();
    cursor.setPosition(cursorBefore);
    setTextCursor(cursor);
    verticalScrollBar()->setValue(0);
    if (missing.isEmpty())
        QApplication::beep();
    else
        showMessageBox(this, missingCharactersMessage(missing, QStringLiteral("in einem Witz")),
            window()->windowTitle());
}

void JokeEditor::keyPressEvent(QKeyEvent* event)
{
    const bool lineBreak = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (lineBreak && (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier))) {
        // With Shift the editor would put a line separator inside the line,
        // which no joke record can hold, and with Ctrl nothing at all: both
        // make the same new line as Enter alone.
        QKeyEvent plain(QEvent::KeyPress, event->key(),
            event->modifiers() & ~(Qt::ShiftModifier | Qt::ControlModifier), QStringLiteral("\r"));
        guarded([this, &plain] { QPlainTextEdit::keyPressEvent(&plain); });
        event->setAccepted(plain.isAccepted());
        return;
    }
    guarded([this, event] { QPlainTextEdit::keyPressEvent(event); });
}

void JokeEditor::inputMethodEvent(QInputMethodEvent* event)
{
    guarded([this, event] { QPlainTextEdit::inputMethodEvent(event); });
}

void JokeEditor::insertFromMimeData(const QMimeData* source)
{
    guarded([this, source] { QPlainTextEdit::insertFromMimeData(source); });
}
