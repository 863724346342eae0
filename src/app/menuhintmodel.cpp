// SPDX-License-Identifier: GPL-3.0-or-later
#include "menuhintmodel.h"

void MenuHintModel::PopupShown()
{
    ++openPopups;
    // The popup's title is highlighted until an item is: it has no hint.
    showsHint = true;
    barText.clear();
}

void MenuHintModel::PopupHidden()
{
    if (openPopups > 0)
        --openPopups;
    if (openPopups == 0) {
        showsHint = false;
        barText.clear();
    }
}

void MenuHintModel::Highlight(const QString& hint)
{
    if (!hint.isEmpty()) {
        showsHint = true;
        barText = hint;
    } else if (openPopups > 0) {
        // An entry without a hint inside an open menu: an empty bar, not the gadgets.
        showsHint = true;
        barText.clear();
    } else {
        showsHint = false;
        barText.clear();
    }
}
