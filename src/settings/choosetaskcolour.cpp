// SPDX-License-Identifier: GPL-3.0-or-later
#include "choosetaskcolour.h"

#include "taskcolours.h"

#include <QColorDialog>

namespace {
QColor toColor(RgbColour colour)
{
    return QColor(colour.red, colour.green, colour.blue);
}

RgbColour fromColor(const QColor& color)
{
    return { color.red(), color.green(), color.blue() };
}
}

bool chooseTaskColour(QWidget* parent, const QString& fileName)
{
    const TaskColours colours(fileName);
    const TaskColours::CustomColours custom = colours.readCustomColours();
    // Qt keeps the custom colours for all its colour dialogs; ours come from
    // the profile file each time.
    for (int i = 0; i < TaskColours::CustomCount; ++i)
        QColorDialog::setCustomColor(i, toColor(custom[i]));

    QColorDialog dialog(toColor(colours.readTaskColour()), parent);
    // Qt's own dialog everywhere: a desktop's native one knows nothing of
    // the custom colours handed to it.
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted)
        return false;

    colours.writeTaskColour(fromColor(dialog.selectedColor()));
    for (int i = 0; i < TaskColours::CustomCount; ++i) {
        const RgbColour now = fromColor(QColorDialog::customColor(i));
        if (now != custom[i])
            colours.writeCustomColour(i, now);
    }
    return true;
}
