// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The joke editor: a multi-line edit in a fixed-pitch face that never
// scrolls. Whatever would not fit its visible rows, or would make the text
// longer than a joke may be, is refused as it is typed or pasted, so every
// character typed stays on screen; a character that a joke file cannot hold
// is refused with a message that names it. displayedLines() gives the rows as they are
// shown: a long line wrapped by the editor gives several rows.
#include <QPlainTextEdit>
#include <QStringList>
#include <functional>

class JokeEditor : public QPlainTextEdit {
    Q_OBJECT
public:
    // The editor takes at most TextLength - 1 characters, a line break
    // counting two (carriage return and line feed).
    static constexpr int TextLength = 316;

    explicit JokeEditor(QWidget* parent = nullptr);

    QStringList displayedLines() const;
    const QFont& editFont() const { return fixedFont; }

    // Hands the font to the control; the dialog calls it in its set-up.
    void setUpOnFirstShow();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // Runs an edit and takes it back when the result does not fit.
    void guarded(const std::function<void()>& edit);
    bool fits() const;

    QFont fixedFont;
};
