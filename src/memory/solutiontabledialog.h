// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The solution table: the ten lines of one row ("3 X 7 = 21" or
// "21 : 7 = 3") in bold green under the picture "hilfe.bmp", with one OK
// button. The memory game opens it from its "Hilfe" button; it has nothing
// to do but be read and closed. Each painted line has a text stand-in over
// it, so screen readers read the table line by line in words.
#include "facts/fact.h"
#include "ui/centreddialog.h"

#include <QFont>
#include <QImage>
#include <QString>
#include <array>
#include <memory>

class AccessibleText;
class IconButton;

class SolutionTableDialog : public CentredDialog {
    Q_OBJECT
public:
    // The table over "hilfe.bmp" from the working directory; nothing when the
    // picture cannot be read, so no table is shown.
    static std::unique_ptr<SolutionTableDialog> create(
        QWidget* parent, int row, Operation operation, int resourceId = 6782);

    // The table's line for a fact: "3 X 7 = 21".
    static QString tableLine(const Fact& fact);
    // Where line i is drawn: the top left corner of its text cell.
    static QPoint linePos(int i) { return QPoint(15, 90 + 20 * (i - 1)); }

    int row() const { return tableRow; }
    Operation operation() const { return tableOperation; }
    const QFont& tableFont() const { return lineFont; }
    // The stand-in of line i (1..10) for assistive tools.
    AccessibleText* spokenLine(int i) const { return spokenLines[size_t(i - 1)]; }

protected:
    // The picture from its 11th column on, at the top left corner; the ten
    // lines over it.
    void paintCanvas(QPainter& dc) override;

private:
    SolutionTableDialog(QWidget* parent, int row, Operation operation, const QImage& picture, int resourceId);

    // The fact shown on line i (1..10).
    Fact lineFact(int i) const;

    int tableRow;
    Operation tableOperation;
    QFont lineFont;
    QImage helpPicture;
    IconButton* okButton;
    std::array<AccessibleText*, 10> spokenLines {};
};
