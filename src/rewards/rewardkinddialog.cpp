// SPDX-License-Identifier: GPL-3.0-or-later
#include "rewardkinddialog.h"

#include "settings/settingnotstored.h"
#include "settings/settings.h"

#include <QRadioButton>

namespace {
constexpr int KindButtonIds[4] = { 102, 202, 104, 105 };
constexpr int HelpButtonId = 998;
}

RewardKindDialog::RewardKindDialog(
    QWidget* parent, Settings& settings, std::function<void(int context)> help, int resourceId)
    : CentredDialog(parent, resourceId)
    , settings(settings)
    , askForHelp(std::move(help))
{
    for (int kind = 0; kind < 4; ++kind)
        kindButtons[kind] = control<QRadioButton>(KindButtonIds[kind]);
    setCommand(HelpButtonId, [this] { showHelp(); });
}

void RewardKindDialog::setUpOnFirstShow()
{
    CentredDialog::setUpOnFirstShow();
    const int kind = settings.rewardKind();
    const bool known = kind >= 0 && kind < 4;
    if (known)
        kindButtons[kind]->setChecked(true);
    // The group is one stop of the Tab key, at its checked button (the first
    // one when none is checked); from there the arrow keys move the check.
    for (int k = 0; k < 4; ++k) {
        const bool stop = k == (known ? kind : 0);
        QRadioButton* button = kindButtons[k];
        button->setFocusPolicy(Qt::FocusPolicy(
            stop ? button->focusPolicy() | Qt::TabFocus : button->focusPolicy() & ~Qt::TabFocus));
    }
}

void RewardKindDialog::confirm()
{
    for (int kind = 0; kind < 4; ++kind) {
        if (kindButtons[kind]->isChecked() && !settings.setRewardKind(static_cast<qint16>(kind)))
            showSettingNotStored(this);
    }
    done(IdOk);
}

void RewardKindDialog::showHelp()
{
    if (askForHelp)
        askForHelp(HelpContext);
}
