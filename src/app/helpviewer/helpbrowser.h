// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The help viewer's page: a text browser that shows the pages of the help
// collection and the manual's own files, and follows their links.
//
// Screen readers find the page under its title, with its text, and each link
// as an object of its own that can be pressed; a link reached with Tab gets
// their focus, so it is spoken. Qt's own face of a text browser offers the
// text alone.
#include <QDir>
#include <QList>
#include <QTextBrowser>
#include <QUrl>

class QHelpEngine;

class HelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    struct Link {
        int start; // the link's text in the page, as document positions
        int end;
        QString text;
        QUrl target;
    };

    // `manualFolder` holds the manual and its style sheet.
    HelpBrowser(QHelpEngine& engine, const QDir& manualFolder, QWidget* parent);
    // Pages and pictures of the help collection and the manual's own files;
    // nothing from elsewhere.
    QVariant loadResource(int type, const QUrl& name) override;
    // A page of the help collection, or a file of the manual's folder.
    bool mayShow(const QUrl& page) const;
    // Shows a link's target, where it may be shown.
    void follow(const QUrl& link);

    // The links of the page on show, in the order of its text.
    const QList<Link>& links() const;
    // The link the keyboard has selected, or -1.
    int selectedLink() const;
    // Gives the screen reader's focus to the page, which it then speaks by
    // its title and reads from: for a new page while the keyboard is on it.
    void announcePage();
    // Counts the pages shown: links of an earlier page are gone.
    int pageNumber() const { return shownPages; }

protected:
    bool focusNextPrevChild(bool next) override;

private:
    void tellSelectedLink();

    QHelpEngine& engine;
    QDir manualFolder;
    int shownPages = 0;
    mutable QList<Link> pageLinks;
    mutable int linksOfPage = -1;
    int toldLink = -1;
};
