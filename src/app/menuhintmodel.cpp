// SPDX-License-Identifier: GPL-3.0-or-later
#include "menuhintmodel.h"

void MenuHintModel::popupShown()
{
    ++openPopups;
    // The popup's title is highlighted until an item is: it has no hint.
    hintShown = true;
    shownText.clear();
}

void MenuHintModel::popupHidden()
{
    if (openPopups > 0)
        --openPopups;
    if (openPopups == 0) {
        hintShown = false;
        shownText.clear();
    }
}

void MenuHintModel::highlight(const QString& hint)
{
    if (!hint.isEmpty()) {
        hintShown = true;
        shownText = hint;
    } else if (openPopups > 0) {
        // An entry without a hint inside an open menu: an empty bar, not the gadgets.
        hintShown = true;
        shownText.clear();
    } else {
        hintShown = false;
        shownText.clear();
    }
}
