#include "tchoosepraise.h"

#include "settings/inits.h"

#include <QRadioButton>

namespace {
constexpr int KindButtonIds[4] = { 102, 202, 104, 105 };
constexpr int HelpButtonId = 998;
}

TChoosePraise::TChoosePraise(
    QWidget* parent, Inits& settings, std::function<void(int context)> help, int resourceId)
    : TCenterDialog(parent, resourceId)
    , Settings(settings)
    , Help(std::move(help))
{
    for (int kind = 0; kind < 4; ++kind)
        KindButtons[kind] = Control<QRadioButton>(KindButtonIds[kind]);
    SetCommand(HelpButtonId, [this] { CmHelp(); });
}

void TChoosePraise::SetupWindow()
{
    TCenterDialog::SetupWindow();
    const int kind = Settings.GetRewardKind();
    if (kind >= 0 && kind < 4)
        KindButtons[kind]->setChecked(true);
}

void TChoosePraise::CmOk()
{
    for (int kind = 0; kind < 4; ++kind) {
        if (KindButtons[kind]->isChecked())
            Settings.SetRewardKind(static_cast<qint16>(kind));
    }
    done(IdOk);
}

void TChoosePraise::CmHelp()
{
    if (Help)
        Help(HelpContext);
}
