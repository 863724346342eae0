// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Turns a dialog template into widgets: caption, frame, font, client size and
// one child widget per control at its pixel rectangle, named "control<id>".
#include "dialogtemplate.h"

#include <QFont>
#include <vector>

class QDialog;
class QWidget;

struct BuiltControl {
    int id;
    ControlKind kind;
    ControlOptions options;
    QWidget* widget;
};

// The controls come back in template order.
std::vector<BuiltControl> buildDialog(QDialog& dialog, const DialogTemplate& dialogTemplate);

// The template's typeface at its point size on a 96 dpi screen.
QFont dialogFont(const DialogTemplate& dialogTemplate);

// The character after the first single '&' of a label, lower case; a null
// character when the label has none ("&&" is a literal ampersand).
QChar mnemonic(const QString& label);
