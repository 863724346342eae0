// SPDX-License-Identifier: GPL-3.0-or-later
#include "helpcommands.h"

#include "contexthelp.h"
#include "outsideprograms.h"

#include "platform/dialogrunner.h"
#include "platform/helpclient.h"
#include "platform/launcher.h"
#include "resources/manual.h"
#include "ui/centreddialog.h"

#include <QDir>

HelpCommands::HelpCommands(
    QWidget& window, DialogRunner& dialogs, ContextHelp& help, HelpClient& helpClient, Launcher& programs)
    : window(window)
    , dialogs(dialogs)
    , help(help)
    , helpClient(helpClient)
    , programs(programs)
{
}

void HelpCommands::carryOut(Command command)
{
    switch (command) {
    case Command::Manual:
        return showManual();
    case Command::HelpIndex:
        return help.showIndex();
    case Command::HelpOnHelp:
        return help.showHelpOnHelp();
    case Command::Catalogue:
        return help.showTopic(commandNumber(Command::Catalogue));
    case Command::Contact:
        return showInformation(7800);
    case Command::About:
        return showInformation(22000);
    default:
        return;
    }
}

void HelpCommands::showManual()
{
    // The desktop's opener gets the page as one argument. Without a browser
    // it would show nothing, so then the help viewer shows the manual: it
    // renders web pages too, and F2 always shows the manual.
    if (programs.hasWebBrowser()
        && programs.start(documentOpeners(), { QDir::current().absoluteFilePath(manualFile()) })
            == LaunchResult::Started)
        return;
    helpClient.manual();
}

void HelpCommands::showInformation(int resourceId)
{
    CentredDialog dialog(&window, resourceId);
    dialogs.run(dialog);
}
