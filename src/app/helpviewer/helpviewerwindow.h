// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The help viewer's window: the contents, the keyword index and the
// full-text search at the left, the page at the right, with back, forward and
// the contents page in the tool bar. Requests from the program (a topic by
// context number, the contents, help on using help, the manual) show their
// page and bring the window to the front. A single click on an entry of the
// contents, the index or the search results opens its page. Pages come from
// the help collection and the manual beside it only; the window offers no
// bookmarks, settings or outside links. Each page shown is announced to
// screen readers by its title.
#include "helpbrowser.h"
#include "helprequest.h"

#include <QDir>
#include <QMainWindow>

class AccessibleText;
class QHelpEngine;
class QLineEdit;
class QListView;
class QModelIndex;
class QSortFilterProxyModel;
class QSplitter;
class QTabWidget;
class QTreeView;

class HelpViewerWindow : public QMainWindow {
    Q_OBJECT
public:
    // `engine` is set up (or failed to); the window does not own it. The
    // manual is looked for in `manualFolder` (the working directory, where
    // the help collection lies too).
    explicit HelpViewerWindow(QHelpEngine& engine, const QDir& manualFolder = QDir::current());

    // Shows the page that answers `request` (never Quit) and raises the window.
    void showRequest(const HelpRequest& request);
    // The page on show, a qthelp:// or file: address; empty before the first request.
    QUrl currentPage() const;

private:
    void showPage(const QUrl& page);
    bool showManual();
    void showKeyword(const QModelIndex& entry);
    void filterIndex(const QString& text);
    void updateTitle();
    // Widens the side pane (and the window, should the page get too narrow)
    // until every title of the contents is shown whole.
    void fitSideToContents(QTreeView* contents);

    QHelpEngine& engine;
    QDir manualFolder;
    HelpBrowser* browser;
    AccessibleText* pageTitle;
    QTabWidget* side;
    QSplitter* split;
    QLineEdit* indexFilter;
    QListView* index;
    QSortFilterProxyModel* sortedIndex;
};
