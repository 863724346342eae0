// SPDX-License-Identifier: GPL-3.0-or-later
// The help viewer's window over the built help collection, copied into a
// read-only folder as after installing: each request shows its page and
// brings the window back.
#include "app/helpviewer/helpviewerwindow.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexModel>
#include <QHelpSearchEngine>
#include <QHelpSearchResultWidget>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QSignalSpy>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs a real HelpViewerWindow over a real help engine, drives it with requests, keys and clicks,
// and reads back its title, the address of its page and its widgets. Each test gets its own copy
// of the files, and on it the engine and then the window; TearDown undoes this in reverse. The
// widgets are looked up by object name, so a renamed widget breaks tests. Contents and index fill
// in the background, so tests that read them go through showSide first.
class HelpViewerWindowTest : public testing::Test {
protected:
    // ZUMO_DATA_DIR has to name a folder with the files copied below. A failed ASSERT ends SetUp,
    // and GoogleTest then skips the test itself but still runs TearDown.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const QDir data(qEnvironmentVariable("ZUMO_DATA_DIR"));
        // The collection, its search index and the manual, as installed.
        ASSERT_TRUE(QDir(dir.path()).mkdir(".zumo"));
        // QFile::copy makes no folders, so .zumo has to exist before .zumo/fts is copied into it.
        for (const char* name : { "zumo.qhc", "zumo.qch", ".zumo/fts", "handbuch.html", "handbuch.css" }) {
            ASSERT_TRUE(QFile::copy(data.filePath(name), dir.filePath(name))) << name;
            QFile::setPermissions(dir.filePath(name), QFile::ReadOwner);
        }
        // The folders are locked last, as nothing can be copied into them without write
        // permission. The execute permission stays, since without it the files inside could not be
        // opened.
        for (const QString& folder : { dir.filePath(".zumo"), dir.path() })
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        engine = std::make_unique<QHelpEngine>(dir.filePath("zumo.qhc"));
        // Set before setupData opens the collection, which lies where nothing can be written.
        engine->setReadOnly(true);
        ASSERT_TRUE(engine->setupData()) << qPrintable(engine->error());
        window = std::make_unique<HelpViewerWindow>(*engine, QDir(dir.path()));
    }
    // The window goes before the engine it was built on. The folders get their write permission
    // back because QTemporaryDir deletes them when the fixture is destroyed, and files cannot be
    // removed from a locked folder.
    void TearDown() override
    {
        window.reset();
        engine.reset();
        for (const QString& folder : { dir.filePath(".zumo"), dir.path() })
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Shows the window with the side page `tab` and waits until the help
    // engine has filled the contents and the index, which it does in the
    // background.
    void showSide(int tab)
    {
        // The request has to come before the choice of the tab: asking for the index brings side
        // page 0 to the front and would undo it.
        window->showRequest({ HelpRequestKind::Index });
        window->findChild<QTabWidget*>()->setCurrentIndex(tab);
        // Waits for both models whichever tab is wanted. A failed ASSERT leaves only this helper;
        // the calling test goes on.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return engine->contentModel()->rowCount() > 0 && engine->indexModel()->rowCount() > 0; }));
        // Handles what is still queued once the models are filled, before a test reads positions
        // from the views.
        QApplication::processEvents();
    }
    // Scrolls first, because visualRect counts in the viewport's coordinates and an entry out of
    // view would be clicked outside it. The click goes to the viewport, which is the widget that
    // receives an item view's mouse events.
    static void clickOn(QAbstractItemView* view, const QModelIndex& entry)
    {
        view->scrollTo(entry);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(entry).center());
    }
    QString title() const { return window->windowTitle(); }

    // Declared in the order of their dependence: members are destroyed backwards, so the folder
    // outlives the engine and the engine the window.
    QTemporaryDir dir;
    std::unique_ptr<QHelpEngine> engine;
    std::unique_ptr<HelpViewerWindow> window;
};

} // namespace

TEST_F(HelpViewerWindowTest, EachRequestShowsItsPage)
{
    using K = HelpRequestKind;
    const struct {
        HelpRequest request;
        const char* title;
    } cases[] = {
        { { K::Context, 117 }, "Zumo-Hilfe – Sound" },
        { { K::Context, 1014 }, "Zumo-Hilfe – Kleines 1x1" },
        { { K::HelpOnHelp }, "Zumo-Hilfe – Hilfe verwenden" },
        { { K::Index }, "Zumo-Hilfe: Inhalt" },
    };
    for (const auto& c : cases) {
        window->showRequest(c.request);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(window->currentPage().scheme(), "qthelp");
        const QString shown = window->findChild<QTextBrowser*>("page")->toPlainText();
        EXPECT_FALSE(shown.isEmpty());
    }
    // The pages on show can be gone back through.
    auto* back = window->findChild<QAction*>("back");
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->isEnabled());
    // The order of the cases decides this check: the index was shown last and the help on help
    // before it, so one step back leads there.
    back->trigger();
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8("Zumo-Hilfe – Hilfe verwenden"));
}

// Screen readers find each link of the page as an object of its own, whole
// though part of it is bold, with its place, and the one Tab selects as
// focused; a new page brings its own links.
TEST_F(HelpViewerWindowTest, EachLinkOfThePageIsAnObjectForScreenReaders)
{
    window->showRequest({ HelpRequestKind::Context, 1014 });
    auto* page = window->findChild<HelpBrowser*>("page");
    ASSERT_TRUE(page);
    // The bold part splits the first link into two pieces of text. One object for each piece would
    // make three children instead of two.
    page->setHtml(
        QStringLiteral("<title>Reihen</title><p>Erst das <a href=\"kleines.html\">kleine <b>1x1</b></a>,"
                       " dann <a href=\"grosses.html\">das große</a>.</p>"));
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(page);
    ASSERT_TRUE(face);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Reihen"));
    ASSERT_EQ(face->childCount(), 2);
    const QStringList names { QStringLiteral("kleine 1x1"), QStringLiteral("das große") };
    for (int index = 0; index < 2; ++index) {
        QAccessibleInterface* link = face->child(index);
        ASSERT_TRUE(link && link->isValid());
        EXPECT_EQ(link->role(), QAccessible::Link);
        EXPECT_EQ(link->text(QAccessible::Name), names[index]);
        EXPECT_EQ(link->parent(), face);
        // The ways through the tree have to agree: down by index, up by parent, back to the index,
        // and from a point by childAt. The comparisons are of pointers, so the same link must come
        // back as the same object each time.
        EXPECT_EQ(face->indexOfChild(link), index);
        EXPECT_TRUE(face->rect().contains(link->rect())) << index;
        EXPECT_EQ(face->childAt(link->rect().center().x(), link->rect().center().y()), link);
        EXPECT_TRUE(link->actionInterface());
    }
    // Without an active window the page would not get the keyboard focus, and Tab would select
    // nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    page->setFocus();
    QTest::keyClick(page, Qt::Key_Tab);
    // The first Tab selects the first link, this one moves on to the second.
    QTest::keyClick(page, Qt::Key_Tab);
    EXPECT_FALSE(face->child(0)->state().focused);
    EXPECT_TRUE(face->child(1)->state().focused);

    page->setHtml(QStringLiteral("<p><a href=\"index.html\">Inhalt</a></p>"));
    // One link after two: a list kept from the former page would still count 2.
    ASSERT_EQ(face->childCount(), 1);
    EXPECT_EQ(face->child(0)->text(QAccessible::Name), QStringLiteral("Inhalt"));
}

// Escape and Ctrl+W close the window wherever the keyboard is in it, with
// no window manager to offer a close button.
TEST_F(HelpViewerWindowTest, EscapeAndCtrlWCloseTheWindow)
{
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* focus;
    } cases[] = {
        { Qt::Key_Escape, Qt::NoModifier, "page" },
        { Qt::Key_W, Qt::ControlModifier, "page" },
        { Qt::Key_Escape, Qt::NoModifier, "indexFilter" },
        { Qt::Key_W, Qt::ControlModifier, "indexFilter" },
    };
    for (const auto& c : cases) {
        // Each case ends with the window closed, so it is shown anew here. Side page 1 holds the
        // index and its filter field, which could not take the focus on a hidden page.
        showSide(1);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        auto* focus = window->findChild<QWidget*>(QLatin1String(c.focus));
        ASSERT_TRUE(focus) << c.focus;
        focus->setFocus();
        QTest::keyClick(focus, c.key, c.modifiers);
        EXPECT_FALSE(window->isVisible()) << c.focus << " " << c.key;
    }
}

TEST_F(HelpViewerWindowTest, ARequestBringsAMinimisedWindowBack)
{
    window->showRequest({ HelpRequestKind::Context, 6 });
    // Moves away from the contents, so that the last check sees the request bring side page 0
    // back.
    window->findChild<QTabWidget*>()->setCurrentIndex(1);
    window->showMinimized();
    ASSERT_TRUE(window->isMinimized());
    window->showRequest({ HelpRequestKind::Index });
    EXPECT_FALSE(window->isMinimized());
    EXPECT_EQ(window->findChild<QTabWidget*>()->currentIndex(), 0);
}

TEST_F(HelpViewerWindowTest, ASingleClickOnAContentsEntryOpensItsPage)
{
    showSide(0);
    auto* contents = window->findChild<QHelpContentWidget*>("contents");
    ASSERT_TRUE(contents);
    const QModelIndex top = contents->model()->index(0, 0);
    QModelIndex entry;
    // The pages are searched one level below the first top entry. If no title fits, entry stays
    // invalid and the ASSERT stops the test before the click.
    for (int row = 0; row < contents->model()->rowCount(top); ++row) {
        if (contents->model()->index(row, 0, top).data().toString() == QStringLiteral("Hilfe verwenden"))
            entry = contents->model()->index(row, 0, top);
    }
    ASSERT_TRUE(entry.isValid());
    clickOn(contents, entry);
    EXPECT_EQ(title(), QString::fromUtf8("Zumo-Hilfe – Hilfe verwenden"));
}

// Every title of the contents, each level opened, is shown whole: none is
// cut short by the pane.
TEST_F(HelpViewerWindowTest, TheContentsShowEveryTitleWhole)
{
    showSide(0);
    auto* contents = window->findChild<QHelpContentWidget*>("contents");
    ASSERT_TRUE(contents);
    contents->expandAll();
    QApplication::processEvents();
    QStyleOptionViewItem option;
    // Takes over the font and style state of the view, so that the delegate measures the titles as
    // the view draws them.
    option.initFrom(contents);
    QStringList cut;
    int titles = 0;
    // A std::function, because a lambda held in an auto variable cannot call itself by name.
    const std::function<void(const QModelIndex&)> check = [&](const QModelIndex& parent) {
        for (int row = 0; row < contents->model()->rowCount(parent); ++row) {
            const QModelIndex entry = contents->model()->index(row, 0, parent);
            ++titles;
            contents->scrollTo(entry);
            // The left edge includes the indentation of the level, so the sum is the right edge
            // the title needs. With a left edge of 40 and a width of 200 it fits a viewport of
            // 240, while one of 239 counts as cutting it.
            const int needed = contents->itemDelegateForIndex(entry)->sizeHint(option, entry).width();
            if (contents->visualRect(entry).left() + needed > contents->viewport()->width())
                cut << entry.data().toString();
            check(entry);
        }
    };
    check(QModelIndex());
    // With no entries the list of cut titles would be empty too, and the test would pass without
    // having checked anything.
    EXPECT_GT(titles, 0) << "the contents have titles";
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u'|').toStdString();
}

TEST_F(HelpViewerWindowTest, TheIndexSortsNumbersByValueAndOpensAnEntryAtASingleClick)
{
    showSide(1);
    auto* index = window->findChild<QListView*>("index");
    ASSERT_TRUE(index);
    QStringList entries;
    for (int row = 0; row < index->model()->rowCount(); ++row)
        entries << index->model()->index(row, 0).data().toString();
    const auto place = [&](const char* entry) { return entries.indexOf(QString::fromUtf8(entry)); };
    // Sorted as plain text, "Die 10-er" would come before "Die 2-er", since the character 1 comes
    // before 2.
    const char* inOrder[] = { "Die 1-er Reihe (Kleines 1x1)", "Die 2-er Reihe (Kleines 1x1)",
        "Die 9-er Reihe (Kleines 1x1)", "Die 10-er Reihe (Kleines 1x1)", "Die 11-er Reihe (Großes 1x1)",
        "Die 20-er Reihe (Großes 1x1)" };
    for (size_t i = 0; i + 1 < std::size(inOrder); ++i) {
        // indexOf gives -1 for an entry that is not there, which would pass as standing before all
        // others. An absent second entry needs no such check, as nothing from 0 up is less than
        // -1.
        ASSERT_GE(place(inOrder[i]), 0) << inOrder[i];
        EXPECT_LT(place(inOrder[i]), place(inOrder[i + 1])) << inOrder[i] << " before " << inOrder[i + 1];
    }

    clickOn(index, index->model()->index(place("Die 2-er Reihe (Kleines 1x1)"), 0));
    EXPECT_EQ(title(), QString::fromUtf8("Zumo-Hilfe – Kleines 1x1"));
    // The title does not tell the rows apart, as context 1014 shows a page of the same title. The
    // fragment carries the entry's own place on the page.
    EXPECT_EQ(window->currentPage().fragment(), QStringLiteral("ctx1011"));

    // Typing narrows the index to the fitting entries; Enter opens the best one.
    auto* filter = window->findChild<QLineEdit*>("indexFilter");
    ASSERT_TRUE(filter);
    QTest::keyClicks(filter, QStringLiteral("Sound"));
    // A fitting entry may hold the word anywhere and in either case, but the current one, which
    // Enter opens, has to begin with it.
    EXPECT_TRUE(index->currentIndex().data().toString().startsWith(QStringLiteral("Sound")));
    for (int row = 0; row < index->model()->rowCount(); ++row)
        EXPECT_TRUE(index->model()->index(row, 0).data().toString().contains(
            QStringLiteral("Sound"), Qt::CaseInsensitive));
    QTest::keyClick(filter, Qt::Key_Return);
    EXPECT_EQ(title(), QString::fromUtf8("Zumo-Hilfe – Sound"));
}

TEST_F(HelpViewerWindowTest, TheSearchFindsWitzInTheHelp)
{
    showSide(2);
    QHelpSearchEngine* search = engine->searchEngine();
    auto* query = window->findChild<QWidget*>("searchQuery");
    ASSERT_TRUE(query);
    auto* field = query->findChild<QLineEdit*>();
    ASSERT_TRUE(field);
    // The spy listens before the query is typed, so the signal cannot slip by unrecorded.
    QSignalSpy finished(search, &QHelpSearchEngine::searchingFinished);
    QTest::keyClicks(field, QStringLiteral("Witz"));
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_TRUE(finished.wait(10000));
    ASSERT_GT(search->searchResultCount(), 0);
    QStringList titles;
    for (const QHelpSearchResult& result : search->searchResults(0, search->searchResultCount()))
        titles << result.title();
    EXPECT_TRUE(titles.contains(QStringLiteral("Belohnungen: Lob, Witze und Bilder")))
        << qPrintable(titles.join(", "));
    EXPECT_TRUE(titles.contains(QStringLiteral("Witze eingeben"))) << qPrintable(titles.join(", "));

    // The results are links to their pages.
    auto* results = window->findChild<QHelpSearchResultWidget*>("searchResults");
    ASSERT_TRUE(results);
    auto* list = results->findChild<QTextBrowser*>();
    ASSERT_TRUE(list);
    // The end of the search means that the engine has its results, not that the widget has written
    // them out, so the list is polled until a link appears.
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->toHtml().contains(QStringLiteral("qthelp://")); }));
    QUrl first;
    // Goes through the paragraphs and their pieces of text. Both loops also test that no link has
    // been found, so the first anchor ends them; with none found, the scheme stays empty and the
    // ASSERT below fails.
    for (QTextBlock block = list->document()->begin(); block.isValid() && first.isEmpty();
         block = block.next()) {
        for (auto part = block.begin(); !part.atEnd() && first.isEmpty(); ++part) {
            if (part.fragment().charFormat().isAnchor())
                first = QUrl(part.fragment().charFormat().anchorHref());
        }
    }
    ASSERT_EQ(first.scheme(), QStringLiteral("qthelp"));
    // Sends the browser's signal itself, which spares finding the link's position for a real
    // click.
    emit list->anchorClicked(first);
    EXPECT_EQ(window->currentPage(), first);
}

TEST_F(HelpViewerWindowTest, TheManualIsShownBesideTheHelp)
{
    window->showRequest({ HelpRequestKind::Manual });
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->currentPage(), QUrl::fromLocalFile(QDir(dir.path()).absoluteFilePath("handbuch.html")));
    EXPECT_EQ(title(), QString::fromUtf8("Zumo-Hilfe – Zumo – Handbuch für Eltern und Kinder"));
    auto* page = window->findChild<QTextBrowser*>("page");
    EXPECT_TRUE(page->toPlainText().contains(QStringLiteral("Eine Übung rechnen")));

    // Its own links are followed; files elsewhere are not shown.
    QUrl inside = window->currentPage();
    inside.setFragment(QStringLiteral("uebung"));
    emit page->anchorClicked(inside);
    EXPECT_EQ(window->currentPage(), inside);
    // Three ways out: an absolute path, a file with the manual's own name one folder higher, and a
    // web address. Neither the file scheme nor the name may be enough to be let in.
    for (const QUrl& elsewhere : { QUrl::fromLocalFile(QStringLiteral("/etc/passwd")),
             QUrl::fromLocalFile(dir.filePath("../handbuch.html")),
             QUrl(QStringLiteral("https://example.org/")) }) {
        emit page->anchorClicked(elsewhere);
        EXPECT_EQ(window->currentPage(), inside) << qPrintable(elsewhere.toString());
        // Asked directly as well, because QTextBrowser fetches pictures and style sheets through
        // loadResource without any click.
        EXPECT_TRUE(page->loadResource(QTextDocument::HtmlResource, elsewhere).isNull());
    }
    // The counterpart to the refusals: a loader that turned everything down would pass the loop
    // above and fail here.
    EXPECT_FALSE(page->loadResource(
                         QTextDocument::StyleSheetResource, QUrl::fromLocalFile(dir.filePath("handbuch.css")))
                     .isNull())
        << "its style sheet";
}

TEST_F(HelpViewerWindowTest, AMissingManualIsReported)
{
    // Deleting a file takes write permission on its folder, which SetUp had removed.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(QFile::remove(dir.filePath("handbuch.html")));
    QString told;
    // The message box holds up showRequest until it is answered, so the answer is queued
    // beforehand. The timer fires in the box's own event loop, notes the text and closes the box.
    // If some other widget is modal, or none, told stays empty and the comparison fails.
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            told = box->text();
            box->accept();
        }
    });
    window->showRequest({ HelpRequestKind::Manual });
    EXPECT_EQ(told, QStringLiteral("Die Anleitung handbuch.html kann nicht geöffnet werden."));
    EXPECT_TRUE(window->isVisible());
}
