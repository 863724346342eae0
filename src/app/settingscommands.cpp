// SPDX-License-Identifier: GPL-3.0-or-later
#include "settingscommands.h"

#include "contexthelp.h"

#include "platform/dialogrunner.h"
#include "rewards/newjokedialog.h"
#include "rewards/praiselistdialog.h"
#include "rewards/rewardkinddialog.h"
#include "settings/backgrounddialog.h"
#include "settings/choosetaskcolour.h"
#include "settings/countdialog.h"
#include "settings/fontsdialog.h"
#include "settings/settingnotstored.h"
#include "settings/sounddialog.h"
#include "ui/pictureview.h"

SettingsCommands::SettingsCommands(
    QWidget& window, DialogRunner& dialogs, Settings& settings, ContextHelp& help, PictureView& background)
    : window(window)
    , dialogs(dialogs)
    , settings(settings)
    , help(help)
    , background(background)
{
}

std::function<void(int)> SettingsCommands::showHelp()
{
    return [this](int context) { help.showTopic(context); };
}

void SettingsCommands::carryOut(Command command)
{
    switch (command) {
    case Command::TaskCount:
        runCountDialog(Settings::Count::Tasks);
        // Whatever the dialog did, the next run has the count the file holds.
        settings.takeTaskCountFromFile();
        return;
    case Command::JokeCount:
        runCountDialog(Settings::Count::Jokes);
        // Writes back the count just taken: the dialog has told a failure.
        silentIfUnwritten(settings.takeJokeCountFromFile());
        return;
    case Command::PraiseList: {
        PraiseListDialog dialog(&window, settings, showHelp(), 1);
        dialogs.run(dialog);
        return;
    }
    case Command::EnterJoke:
        return enterJoke();
    case Command::Fonts: {
        FontsDialog dialog(&window, settings, showHelp(), 3098);
        dialogs.run(dialog);
        return;
    }
    case Command::TaskColour:
        chooseTaskColour(&window, settings);
        return;
    case Command::Background:
        return chooseBackground();
    case Command::Sound:
        return chooseSound();
    case Command::RewardKind: {
        RewardKindDialog dialog(&window, settings, showHelp(), 4567);
        dialogs.run(dialog);
        return;
    }
    default:
        return;
    }
}

void SettingsCommands::runCountDialog(Settings::Count count)
{
    CountDialog dialog(&window, settings, count, 3032);
    if (count == Settings::Count::Jokes)
        dialog.setWindowTitle(QStringLiteral("Anzahl der Witze ändern"));
    dialogs.run(dialog);
}

void SettingsCommands::enterJoke()
{
    // The joke becomes the one after the count and joins the jokes that can
    // be drawn, so the next one typed gets a new number as well.
    NewJokeDialog dialog(&window, settings.jokeCount() + 1, 7838);
    if (dialogs.run(dialog) == TemplateDialog::IdOk
        && !settings.setJokeCount(static_cast<qint16>(dialog.jokeNumber())))
        showSettingNotStored(&window);
}

void SettingsCommands::chooseBackground()
{
    PictureChoice pictures = backgroundChoices(settings);
    BackgroundDialog dialog(&window, pictures, showHelp(), 2200);
    if (dialogs.run(dialog) != BackgroundDialog::IdOk || pictures.selectedIndex < 0)
        return;
    const QString name = pictures.selectedString();
    const QString shown = background.pictureFile();
    background.setPictureFile(name);
    // A picture that cannot be read has been reported and the old one stays
    // on screen; the chosen name is stored all the same.
    if (!background.loadPicture())
        background.setPictureFile(shown);
    if (!settings.setBackgroundName(name))
        showSettingNotStored(&window);
}

void SettingsCommands::chooseSound()
{
    SoundDialog dialog(&window, settings.sound() != 0, 8500);
    const bool confirmed = dialogs.run(dialog) == SoundDialog::IdOk;
    // Cancel writes the setting back unchanged, silent should that fail, as
    // nothing was chosen; OK stores 1 or 0 and tells a failure.
    if (!confirmed) {
        silentIfUnwritten(settings.setSound(settings.sound()));
        return;
    }
    if (!settings.setSound(qint16(dialog.isSoundOn() ? 1 : 0)))
        showSettingNotStored(&window);
}
