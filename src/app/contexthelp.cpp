// SPDX-License-Identifier: GPL-3.0-or-later
#include "contexthelp.h"

#include "mainwindow.h"
#include "outsideprograms.h"

#include "platform/helpclient.h"
#include "platform/messagebox.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPixmap>

ContextHelp::ContextHelp(HelpClient& help, QObject* parent)
    : QObject(parent)
    , helpClient(help)
{
    qApp->installEventFilter(this);
}

ContextHelp::~ContextHelp() = default;

void ContextHelp::setMainWindow(MainWindow* window)
{
    mainWindow = window;
}

bool ContextHelp::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // A release of F1 in another program's window is never seen here.
    if (type == QEvent::ApplicationDeactivate)
        f1Down = false;
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_F1 && !key->isAutoRepeat())
        f1Down = type == QEvent::KeyPress;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (type == QEvent::KeyPress && key->key() == Qt::Key_F1 && menuItemHelp(widget))
        return true;
    // Keys count only in the main window itself: not in an open menu, nor
    // while a dialog runs.
    if (type != QEvent::KeyPress || !mainWindow || !widget || widget->window() != mainWindow
        || QApplication::activePopupWidget() || QApplication::activeModalWidget())
        return false;
    if (key->key() == Qt::Key_F1) {
        if (key->modifiers() & Qt::ShiftModifier) {
            // The question mark shows over the main window only: a dialog that
            // an accelerator opens meanwhile keeps its own cursor.
            if (!helpMode) {
                helpCursor = QCursor(QPixmap(QStringLiteral(":/cursors/24000.xpm")), 0, 0);
                mainWindow->setCursor(*helpCursor);
            }
            helpMode = true;
        } else if (!key->isAutoRepeat()) {
            taken(helpClient.index());
        }
        return true;
    }
    if (key->key() == Qt::Key_Escape && helpMode) {
        endHelpMode();
        helpCursor.reset();
        return true;
    }
    return false;
}

bool ContextHelp::menuItemHelp(QWidget* receiver)
{
    auto* menu = qobject_cast<QMenu*>(receiver);
    if (!menu || !mainWindow || menu != QApplication::activePopupWidget()
        || QApplication::activeModalWidget())
        return false;
    // Only the main window's own items: their object names carry the command.
    const QAction* item = menu->activeAction();
    const QString name = item ? item->objectName() : QString();
    bool isCommand = false;
    const int command = name.startsWith(QLatin1String("command")) ? name.mid(7).toInt(&isCommand) : 0;
    if (!isCommand || mainWindow->menuItem(static_cast<Command>(command)) != item)
        return false;
    // The menu closes, as after choosing the item, and its topic opens.
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    taken(helpClient.context(command));
    return true;
}

bool ContextHelp::filterMenuCommand(int command)
{
    if (!helpMode && !f1Down)
        return false;
    endHelpMode();
    taken(helpClient.context(command));
    return true;
}

void ContextHelp::showIndex()
{
    helpUsed = taken(helpClient.index());
}

void ContextHelp::showHelpOnHelp()
{
    helpUsed = taken(helpClient.helpOnHelp());
}

void ContextHelp::showTopic(int context)
{
    helpUsed = taken(helpClient.context(context));
}

void ContextHelp::quitIfUsed()
{
    if (helpUsed)
        helpClient.quit();
}

bool ContextHelp::taken(bool taken)
{
    // A help key that does nothing leaves a child guessing, so a request the
    // help client could not take is said, over the window it came from.
    if (!taken) {
        QWidget* owner = QApplication::activeModalWidget();
        showMessageBox(owner ? owner : mainWindow, helpNotStartedText());
    }
    return taken;
}

void ContextHelp::endHelpMode()
{
    // The cursor the window has under it returns with the mode's end.
    if (helpMode && mainWindow)
        mainWindow->unsetCursor();
    helpMode = false;
}
