// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's help keys, watching every event of the application: F1 opens
// the help index, F1 on the highlighted item of an open menu opens that
// item's topic, Shift+F1 turns the next menu command into a request for its
// topic (with the question-mark cursor over the main window) and Escape ends
// that mode. Every request goes to the help client; one it cannot take is
// told over the window it came from.
#include <QCursor>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <optional>

class HelpClient;
class MainWindow;

class ContextHelp : public QObject {
    Q_OBJECT
public:
    explicit ContextHelp(HelpClient& help, QObject* parent = nullptr);
    ~ContextHelp() override;

    // The main window: the keys count only there, the cursor shows there.
    void setMainWindow(MainWindow* window);

    // A command chosen from the menu in help mode or with F1 held down opens
    // its help topic instead: true when it was taken so.
    bool filterMenuCommand(int command);

    // Requests of the help menu and of the dialogs' help buttons. Each
    // remembers whether the help ran, so the end of the program closes it.
    void showIndex();
    void showHelpOnHelp();
    void showTopic(int context);
    // Ends the help viewer if the last request started it.
    void quitIfUsed();

    bool isHelpUsed() const { return helpUsed; }
    bool isHelpModeOn() const { return helpMode; }
    bool hasHelpCursor() const { return helpCursor.has_value(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool menuItemHelp(QWidget* receiver);
    void endHelpMode();
    // Shows that help could not be started when the request was not taken;
    // answers `taken`.
    bool taken(bool taken);

    HelpClient& helpClient;
    // Gone with the window at the end of the program.
    QPointer<MainWindow> mainWindow;
    bool f1Down = false;
    bool helpUsed = false;
    bool helpMode = false;
    std::optional<QCursor> helpCursor;
};
