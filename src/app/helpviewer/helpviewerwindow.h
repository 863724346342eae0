// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The help viewer's window: the contents and the keyword index at the left,
// the page at the right, with back, forward and the contents page in the tool
// bar. Requests from the program (a topic by context number, the contents,
// help on using help) show their page and bring the window to the front.
// Pages come from the help collection only; the window offers no bookmarks,
// settings or outside links.
#include "helprequest.h"

#include <QMainWindow>
#include <QTextBrowser>

class QHelpEngine;
class QLineEdit;
class QTabWidget;

class HelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    HelpBrowser(QHelpEngine& engine, QWidget* parent);
    // Pages and pictures of the help collection; nothing from elsewhere.
    QVariant loadResource(int type, const QUrl& name) override;

private:
    QHelpEngine& engine;
};

class HelpViewerWindow : public QMainWindow {
    Q_OBJECT
public:
    // `engine` is set up (or failed to); the window does not own it.
    explicit HelpViewerWindow(QHelpEngine& engine);

    // Shows the page that answers `request` (never Quit) and raises the window.
    void Show(const HelpRequest& request);
    // The page on show, a qthelp:// address; empty before the first request.
    QUrl CurrentPage() const;

private:
    void ShowPage(const QUrl& page);
    void UpdateTitle();

    QHelpEngine& engine;
    HelpBrowser* browser;
    QTabWidget* side;
    QLineEdit* indexFilter;
};
