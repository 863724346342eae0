// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: a fixed-size frame around the client view (the background
// picture), with menu 9867, the keys of accelerator table 100 and a status bar
// of gadgets. Every menu item and accelerator key is reported as
// commandChosen(command); the window itself carries out no command but closing.
// While the menu is open the status bar shows the highlighted item's hint.
#include "menuhintmodel.h"
#include "resources/command.h"
#include "resources/menus.h"

#include <QHash>
#include <QIcon>
#include <QMainWindow>
#include <QSet>
#include <functional>

class ClockGadget;
class QLabel;
class QMenu;
struct MenuEntry;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int Width = 620;
    static constexpr int Height = 440;

    // Takes ownership of `client`. The window is centred on screenSize().
    MainWindow(const QString& caption, QWidget* client, const QList<MenuEntry>& menu = mainMenu());

    // Faces in front of a row's menu item: `unchecked` until the row is
    // marked practised, then `checked`.
    void setRowFaces(Command command, const QPixmap& unchecked, const QPixmap& checked);
    void markRowPractised(Command command);
    bool isRowPractised(Command command) const;

    // Text in the status bar's message field, left of "F1 Hilfe".
    void showMessage(const QString& text);
    // A small mark right of the message field while answers wait for the
    // class server, the count in its tooltip and accessible name; none at zero.
    void showAnswersWaiting(int count);
    QString message() const;

    // The menu item of a command, or nullptr.
    QAction* menuItem(Command command) const;

    // Asked before the window closes; closing goes ahead when it answers true.
    void setCanClose(std::function<bool()> canClose);
    // Asked first for every command chosen from the menu (not for accelerator
    // keys); answering true consumes the command.
    void setMenuCommandFilter(std::function<bool(int)> filter);

signals:
    void commandChosen(int command);

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildMenu(QMenu* menu, const QList<MenuEntry>& entries);
    void watchPopup(QMenu* menu);
    void addAccelerators();
    void buildStatusBar();
    void showHintState();

    struct ItemFaces {
        QIcon unchecked;
        QIcon checked;
    };

    MenuHintModel hints;
    QHash<int, QAction*> items;
    QHash<int, ItemFaces> faces;
    QSet<int> practisedRows;
    QList<ClockGadget*> clocks;
    QLabel* messageField = nullptr;
    QLabel* waitingMark = nullptr;
    std::function<bool()> canClose;
    std::function<bool(int)> menuFilter;
};
