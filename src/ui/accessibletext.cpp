// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibletext.h"

AccessibleText::AccessibleText(QWidget* parent, const QString& description)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleDescription(description);
}

void AccessibleText::setSpokenText(const QString& text)
{
    if (text != this->text())
        setText(text);
}

void AccessibleText::paintEvent(QPaintEvent*)
{
    // The dialog has painted the place already; a second drawing would only
    // cover it.
}
