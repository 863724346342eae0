// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The help viewer's window: the contents, the keyword index and the
// full-text search at the left, the page at the right, with back, forward and
// the contents page in the tool bar. Requests from the program (a topic by
// context number, the contents, help on using help, the manual) show their
// page and bring the window to the front. A single click on an entry of the
// contents, the index or the search results opens its page. Pages come from
// the help collection and the manual beside it only; the window offers no
// bookmarks, settings or outside links.
#include "helprequest.h"

#include <QDir>
#include <QMainWindow>
#include <QTextBrowser>

class QHelpEngine;
class QLineEdit;
class QListView;
class QModelIndex;
class QSortFilterProxyModel;
class QSplitter;
class QTabWidget;
class QTreeView;

class HelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    // `manualFolder` holds the manual and its style sheet.
    HelpBrowser(QHelpEngine& engine, const QDir& manualFolder, QWidget* parent);
    // Pages and pictures of the help collection and the manual's own files;
    // nothing from elsewhere.
    QVariant loadResource(int type, const QUrl& name) override;
    // A page of the help collection, or a file of the manual's folder.
    bool mayShow(const QUrl& page) const;

private:
    QHelpEngine& engine;
    QDir manualFolder;
};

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
    QTabWidget* side;
    QSplitter* split;
    QLineEdit* indexFilter;
    QListView* index;
    QSortFilterProxyModel* sortedIndex;
};
