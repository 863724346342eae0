// SPDX-License-Identifier: GPL-3.0-or-later
#include "choosetaskcolour.h"

#include "settings/settingnotstored.h"
#include "settings/settings.h"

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

bool chooseTaskColour(QWidget* parent, Settings& settings)
{
    const Settings::CustomColours custom = settings.customColours();
    // Qt keeps the custom colours for all its colour dialogs; ours come from
    // the profile file each time.
    for (int i = 0; i < Settings::CustomColourCount; ++i)
        QColorDialog::setCustomColor(i, toColor(custom[i]));

    QColorDialog dialog(toColor(settings.taskColour()), parent);
    // Qt's own dialog everywhere: a desktop's native one knows nothing of
    // the custom colours handed to it.
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted)
        return false;

    bool stored = settings.setTaskColour(fromColor(dialog.selectedColor()));
    for (int i = 0; i < Settings::CustomColourCount; ++i) {
        const RgbColour now = fromColor(QColorDialog::customColor(i));
        if (now != custom[i])
            stored = settings.setCustomColour(i, now) && stored;
    }
    if (!stored)
        showSettingNotStored(parent);
    return true;
}
