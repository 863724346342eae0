// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow.h"

#include "clockgadget.h"
#include "resources/menus.h"
#include "statustexts.h"

#include "platform/screen.h"
#include "ui/accessiblemenuitem.h"
#include "ui/menubarfocusstyle.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPolygonF>
#include <QStatusBar>
#include <QStatusTipEvent>

namespace {
// The maker's notice in the last gadget of the status bar.
const char* const MakersNotice = "© Zumo-Team";

// The width is fixed from the font's average character, not from the text: 15 characters of 7
// pixels in a frame of 1 give 107. The parent owns the label.
QLabel* textGadget(const QString& text, const QString& name, int chars, QWidget* parent)
{
    auto* gadget = new QLabel(text, parent);
    gadget->setObjectName(name);
    gadget->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    gadget->setAlignment(Qt::AlignCenter);
    gadget->setFixedWidth(chars * gadget->fontMetrics().averageCharWidth() + 2 * gadget->frameWidth());
    return gadget;
}
}

// The flags name each title bar button wanted, so the maximise button stays out; changeEvent deals
// with a maximise request that comes another way.
MainWindow::MainWindow(const QString& caption, QWidget* client, const QList<MenuEntry>& menu)
    : QMainWindow(nullptr,
        Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(caption);
    installMenuItemAccessibility();
    client->setParent(this);
    setCentralWidget(client);
    buildMenu(nullptr, menu);
    // setStyle does not take ownership, so the menu bar is made the style's parent and deletes it.
    auto* menuStyle = new MenuBarFocusStyle();
    menuStyle->setParent(menuBar());
    menuBar()->setStyle(menuStyle);
    addAccelerators();
    buildStatusBar();

    setFixedSize(Width, Height);
    const QSize screen = screenSize();
    // Integer division truncates toward zero, also on a screen smaller than the window.
    move((screen.width() - Width) / 2, (screen.height() - Height) / 2);
}

// Calls itself for each popup's entries. A null menu stands for the menu bar, and there the
// entries must all be popups: separators and commands are added through the menu pointer.
void MainWindow::buildMenu(QMenu* menu, const QList<MenuEntry>& entries)
{
    for (const MenuEntry& entry : entries) {
        if (entry.isSeparator()) {
            menu->addSeparator();
        } else if (entry.isPopup()) {
            QMenu* popup = menu ? menu->addMenu(entry.text) : menuBar()->addMenu(entry.text);
            watchPopup(popup);
            buildMenu(popup, entry.items);
        } else {
            QAction* item = menu->addAction(entry.text);
            item->setObjectName(QStringLiteral("command%1").arg(entry.command));
            item->setStatusTip(menuHint(entry.command));
            item->setCheckable(entry.checkable);
            // Copied because the handler runs long after this loop, when the entry it refers to
            // may be gone.
            const int command = entry.command;
            connect(item, &QAction::triggered, this, [this, command, item] {
                // Qt has already toggled a checkable item when triggered arrives, so a command the
                // filter takes must be toggled back. setChecked does not emit triggered, so this
                // handler is not entered again.
                if (menuFilter && menuFilter(command)) {
                    // Asked for its help topic: the setting stays as it was.
                    if (item->isCheckable())
                        item->setChecked(!item->isChecked());
                    return;
                }
                // Exit goes through close, so closeEvent can still ask canClose and refuse.
                if (command == commandNumber(Command::Exit))
                    close();
                else
                    emit commandChosen(command);
            });
            // Kept by command number for menuItem, which the row faces and marks rely on.
            items.insert(command, item);
        }
    }
}

// Submenus are watched too, since buildMenu calls this for popups at every depth. The hint state
// is updated before showHintState reads it.
void MainWindow::watchPopup(QMenu* menu)
{
    connect(menu, &QMenu::aboutToShow, this, [this] {
        hints.popupShown();
        showHintState();
    });
    connect(menu, &QMenu::aboutToHide, this, [this] {
        hints.popupHidden();
        showHintState();
    });
}

// The keys are actions of the window, separate from the menu items, so their commands are emitted
// without passing menuFilter. A shortcut works only once its action is added to a widget, hence
// addAction.
void MainWindow::addAccelerators()
{
    for (const Accelerator& accelerator : mainAccelerators()) {
        auto* key = new QAction(this);
        key->setObjectName(QStringLiteral("accelerator%1").arg(accelerator.command));
        key->setShortcut(accelerator.key);
        key->setShortcutContext(Qt::WindowShortcut);
        const int command = accelerator.command;
        connect(key, &QAction::triggered, this, [this, command] { emit commandChosen(command); });
        addAction(key);
    }
    // Alt+F4 is the system's close key; without a window manager nobody else handles it.
    auto* closeKey = new QAction(this);
    closeKey->setObjectName(QStringLiteral("closeKey"));
    closeKey->setShortcut(QKeyCombination(Qt::AltModifier, Qt::Key_F4));
    closeKey->setShortcutContext(Qt::WindowShortcut);
    connect(closeKey, &QAction::triggered, this, &QWidget::close);
    addAction(closeKey);
}

void MainWindow::buildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setSizeGripEnabled(false);
    bar->setFont(QFont(QStringLiteral("Arial"), 10));

    // Added as ordinary widgets so that a menu hint covers them all.
    messageField = new QLabel(bar);
    messageField->setObjectName(QStringLiteral("messageGadget"));
    messageField->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The stretch of 1 gives this field the width the other gadgets leave over.
    bar->addWidget(messageField, 1);
    bar->addWidget(textGadget(QStringLiteral("F1 Hilfe"), QStringLiteral("helpGadget"), 15, bar));
    auto* time = new ClockGadget(ClockGadget::Shows::Time, bar);
    time->setObjectName(QStringLiteral("timeGadget"));
    bar->addWidget(time);
    auto* date = new ClockGadget(ClockGadget::Shows::Date, bar);
    date->setObjectName(QStringLiteral("dateGadget"));
    bar->addWidget(date);
    bar->addWidget(textGadget(QString::fromUtf8(MakersNotice), QStringLiteral("noticeGadget"), 15, bar));
    // closeEvent stops the timers of the clocks listed here.
    clocks = { time, date };
}

void MainWindow::showMessage(const QString& text)
{
    // Set on the label and not as a status bar message, so the text is still there when a menu
    // hint that covered it is cleared.
    messageField->setText(text);
}

namespace {
// An arrow pointing up, out of this computer, in the status bar's height.
QPixmap waitingArrow(int size)
{
    QPixmap arrow(size, size);
    arrow.fill(Qt::transparent);
    QPainter painter(&arrow);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 160));
    const qreal s = size;
    // The points run clockwise from the tip. At size 20 the tip is at (10, 2), the head is widest
    // at y = 10 from x = 2 to 18, and the shaft goes down to y = 18 between x = 7.4 and 12.6.
    painter.drawPolygon(QPolygonF { { s / 2, s * 0.1 }, { s * 0.9, s * 0.5 }, { s * 0.63, s * 0.5 },
        { s * 0.63, s * 0.9 }, { s * 0.37, s * 0.9 }, { s * 0.37, s * 0.5 }, { s * 0.1, s * 0.5 } });
    return arrow;
}
}

void MainWindow::showAnswersWaiting(int count)
{
    if (count <= 0) {
        // The mark is only hidden, so a later count above zero can use it again.
        if (waitingMark)
            waitingMark->hide();
        return;
    }
    // Made when first needed: a computer of no class never has the mark.
    if (!waitingMark) {
        waitingMark = new QLabel(statusBar());
        waitingMark->setObjectName(QStringLiteral("answersWaitingMark"));
        waitingMark->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        waitingMark->setAlignment(Qt::AlignCenter);
        const int height = messageField->sizeHint().height();
        // The arrow leaves 6 pixels for the frame and some room: a field 22 high gets an arrow of
        // 16 in a mark 24 wide. Below a height of 14 the arrow stays at 8.
        waitingMark->setPixmap(waitingArrow(std::max(8, height - 6)));
        waitingMark->setFixedWidth(height + 2);
        // Position 1 is directly after the message field, which was added first.
        statusBar()->insertWidget(1, waitingMark);
    }
    const QString text = answersWaitingText(count);
    waitingMark->setToolTip(text);
    waitingMark->setAccessibleName(text);
    waitingMark->show();
}

QString MainWindow::message() const
{
    return messageField->text();
}

void MainWindow::showHintState()
{
    if (!hints.showsHint()) {
        statusBar()->clearMessage();
        return;
    }
    // A message of one blank keeps the gadgets hidden for entries without a hint.
    const QString text = hints.barText();
    // Qt takes an empty message as none and would bring the gadgets back while the menu is still
    // open. Without a timeout the hint stays until it is replaced or cleared.
    statusBar()->showMessage(text.isEmpty() ? QStringLiteral(" ") : text);
}

// May be called before or after markRowPractised: the icon chosen here follows the mark already
// recorded, and a later mark finds the checked face stored. A command without a menu item stores
// nothing.
void MainWindow::setRowFaces(Command command, const QPixmap& unchecked, const QPixmap& checked)
{
    QAction* item = menuItem(command);
    if (!item)
        return;
    faces.insert(commandNumber(command), ItemFaces { QIcon(unchecked), QIcon(checked) });
    item->setIcon(isRowPractised(command) ? QIcon(checked) : QIcon(unchecked));
}

void MainWindow::markRowPractised(Command command)
{
    // Recorded before the item is looked up, so isRowPractised answers true even for a command
    // that has no menu item.
    practisedRows.insert(commandNumber(command));
    // The item stays non-checkable: only its face changes, and what screen
    // readers say of it.
    QAction* item = menuItem(command);
    if (!item)
        return;
    setMenuItemSpokenState(item, QStringLiteral("geschafft"));
    if (faces.contains(commandNumber(command)))
        item->setIcon(faces.value(commandNumber(command)).checked);
}

bool MainWindow::isRowPractised(Command command) const
{
    return practisedRows.contains(commandNumber(command));
}

QAction* MainWindow::menuItem(Command command) const
{
    // Gives null for a command that is not in the menu; callers must check.
    return items.value(commandNumber(command));
}

void MainWindow::setMenuCommandFilter(std::function<bool(int)> filter)
{
    // The filter returns true when it has dealt with the command itself, which is then neither
    // emitted nor carried out. With no filter set, each command goes through.
    menuFilter = std::move(filter);
}

void MainWindow::setCanClose(std::function<bool()> ask)
{
    // Returning false keeps the window open; with no function set it closes without asking.
    canClose = std::move(ask);
}

// Menus send a StatusTip event as the highlighted entry changes. It ends here because QMainWindow
// would put the tip straight into the status bar, past the state kept in hints.
bool MainWindow::event(QEvent* event)
{
    if (event->type() == QEvent::StatusTip) {
        hints.highlight(static_cast<QStatusTipEvent*>(event)->tip());
        showHintState();
        return true;
    }
    return QMainWindow::event(event);
}

// The question comes first, so a refused close leaves the clocks running; their timers stop only
// once the window really closes.
void MainWindow::closeEvent(QCloseEvent* event)
{
    if (canClose && !canClose()) {
        event->ignore();
        return;
    }
    for (ClockGadget* clock : clocks)
        clock->stopTimer();
    event->accept();
}

// Clearing the flag causes another WindowStateChange, which no longer carries it, so this does not
// loop. Other state bits, such as minimised, are kept.
void MainWindow::changeEvent(QEvent* event)
{
    // The window has one size only: a request to maximise shows it normal.
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMaximized))
        setWindowState(windowState() & ~Qt::WindowMaximized);
    QMainWindow::changeEvent(event);
}
