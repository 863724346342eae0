// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/clockgadget.h"
#include "app/mainwindow.h"

#include "platform/clock.h"
#include "platform/screen.h"
#include "resources/menus.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {
// Builds MainWindow on a fixed screen size and a fixed clock and checks its menu, keys, closing,
// placement, row faces and status bar. The expected menu is written out here as flat rows and
// compared with rows collected from the live menus, so a change to the menu has to be made in both
// places. The window tests share a fixture that resets screen and clock after each test. The last
// test needs no window and holds the menu against the command table.
const QString AppName = QStringLiteral("Zumo für Windows V1.75");

// One line of a menu, taken out of its tree: path joins the titles above it with "/", text keeps
// the "&" and the key name after the tab, and hint is the status tip. The comparison covers all
// four, so an entry in the wrong menu fails even if its command is right.
struct MenuRow {
    QString path;
    QString text;
    int command;
    QString hint;
    bool operator==(const MenuRow&) const = default;
};

// Writes the fields with bars between them, so that a failed comparison shows both rows in
// readable form.
void PrintTo(const MenuRow& row, std::ostream* os)
{
    *os << row.path.toStdString() << " | " << row.text.toStdString() << " | " << row.command << " | "
        << row.hint.toStdString();
}

// Separators appear as rows with an empty text and command 0.
QList<MenuRow> expectedMenu()
{
    const QString small = QStringLiteral("&Kleines 1x1");
    const QString large = QStringLiteral("&Großes 1x1");
    const QString division = QStringLiteral("D&ivision");
    // The texts are compared character by character, and the hints are not uniform: "Beispiel : 2
    // x 3 = 6" has a blank before the colon, "Beispiel: 2 x 4 = 8" has none. That is why these
    // rows cannot be folded into a loop like the ones below.
    QList<MenuRow> rows {
        { "=", "&Uhr\tAlt+F5", 114, "Programm Uhr starten" },
        { "=", "&Taschenrechner\tAlt+F6", 115, "Programm Taschenrechner starten" },
        { small, " 1-er Reihe", 1010, "Beispiel : 2 x 1 = 2" },
        { small, " 2-er Reihe", 1011, "Beispiel : 2 x 2 = 4" },
        { small, " 3-er Reihe", 1012, "Beispiel : 2 x 3 = 6" },
        { small, " 4-er Reihe", 1013, "Beispiel: 2 x 4 = 8" },
        { small, " 5-er Reihe", 1014, "Beispiel : 2 x 5 = 10" },
        { small, " 6-er Reihe", 1015, "Beispiel: 2 x 6 = 12" },
        { small, " 7-er Reihe", 1016, "Beispiel: 2 x 7 = 14" },
        { small, " 8-er Reihe", 1017, "Beispiel: 2 x 8 = 16" },
        { small, " 9-er Reihe", 1018, "Beispiel: 2 x 9 = 18" },
        { small, " 10-er Reihe", 1019, "Beispiel: 2 x 10 = 20" },
        { small, "", 0, "" },
        { small, "&Beenden\tAlt+F4", 24310, "ZUMO beenden" },
    };
    // The numbers go on from the small table, which ends at 1019: row 11 is 1009 + 11 = 1020, with
    // the hint "Beispiel: 2 x 11 = 22", and row 20 is 1029.
    for (int r = 11; r <= 20; ++r)
        rows.append({ large, QStringLiteral(" %1-er Reihe").arg(r), 1009 + r,
            QStringLiteral("Beispiel: 2 x %1 = %2").arg(r).arg(2 * r) });
    rows.append({ large, "", 0, "" });
    rows.append({ large, "Be&liebige Reihe", 1040, "Üben einer Reihe größer 20" });
    // Division follows at 1030, and its hints turn the product round: row 3 is 1029 + 3 = 1032
    // with "Beispiel: 6 : 3 = 2".
    for (int r = 1; r <= 10; ++r)
        rows.append({ division, QStringLiteral(" %1-er Reihe").arg(r), 1029 + r,
            QStringLiteral("Beispiel: %1 : %2 = 2").arg(2 * r).arg(r) });
    rows.append({ division, "", 0, "" });
    rows.append({ division, "Bel&iebige Reihe", 1041, "Üben von Reihen größer 10" });
    rows.append({
        { "&Spezial/&1X1", "100-er-Reihe", 1042, "Beispiel: 2 x 100 = 200" },
        { "&Spezial/&1X1", "1000-er Reihe", 1043, "Beispiel: 2 x 1000 = 2000" },
        { "&Spezial/&1X1", "Memory", 1044, "Zahlenmemory 1x1" },
        { "&Spezial/&Division", "&100-er Reihe", 1045, "Beispiel: 200 : 100 = 2" },
        { "&Spezial/&Division", "1000-er Reihe", 1046, "Beispiel: 2000 : 1000 = 2" },
        { "&Spezial/&Division", "Memory", 1047, "Zahlenmemory Division" },
        { "&Spezial", "", 0, "" },
        { "&Spezial", "&Fortschritt ...", 5003, "Zeigt, welche Aufgaben schon sicher sitzen" },
        { "&Spezial", "&Heute üben", 5004, "Übt die Aufgaben, die heute dran sind" },
        { "&Spezial", "&Gemischte Reihen ...", 5005, "Mehrere Reihen gemischt üben" },
        { "&Einstellungen", "&Zeichensätze", 6, "Zeichensätze konfigurieren" },
        { "&Einstellungen", "&Aufgabenfarbe ändern", 7, "" },
        { "&Einstellungen", "", 0, "" },
        { "&Einstellungen", "&Aufgabenanzahl\tF4", 9006, "Anzahl der Aufgaben pro Übung festlegen" },
        { "&Einstellungen", "&Witzeanzahl", 116, "Anzahl der vorhandenen Witze abfragen" },
        { "&Einstellungen", "&Hintergrundbild", 113, "Anderes Hintergrundbild anzeigen" },
        { "&Einstellungen", "&Sound", 117, "Soundausgabe ein- bzw. ausschalten" },
        { "&Einstellungen", "&Belohnungsart", 107, "Belohnungsart wählen" },
        { "&Einstellungen", "&Eigene Lobe", 108, "Eigene Lobe eingeben" },
        { "&Einstellungen", "", 0, "" },
        { "&Einstellungen", "W&itze eingeben", 2, "Eigene Witze eingeben" },
        { "&Einstellungen", "", 0, "" },
        { "&Einstellungen", "&Kinder ...", 5001, "Kinder anlegen und auswählen" },
        { "&Einstellungen", "Fortschritt &merken", 5002, "Antworten für den Fortschritt aufzeichnen" },
        { "&Hilfe", "&Anleitung\tF2", 1, "Anleitung anzeigen" },
        { "&Hilfe", "", 0, "" },
        { "&Hilfe", "&Inhalt\tF1", 2001, "Index der Hilfe aufrufen" },
        { "&Hilfe", "&Hilfe verwenden", 2002, "Bedienungsanleitung für das Hilfesystem aufrufen" },
        { "&Hilfe", "", 0, "" },
        { "&Hilfe", "&Katalog", 3000, "" },
        { "&Hilfe", "&Fragen und Probleme ...", 3, "Ansprechpartner bei Problemen" },
        { "&Hilfe", "&Info über...", 2009, "Info über die Anwendung Zumo" },
    });
    return rows;
}

// Walks a menu depth first in the order shown and appends to rows. A popup adds no row of its own
// but lengthens the path of those below it, as in "&Spezial/&1X1". The menu must not be null, so
// each title in the bar has to have one. The checks inside apply to each item met on the way.
void collect(const QString& path, QMenu* menu, QList<MenuRow>& rows)
{
    for (QAction* action : menu->actions()) {
        if (action->menu()) {
            collect(path + '/' + action->text(), action->menu(), rows);
        } else if (action->isSeparator()) {
            rows.append({ path, "", 0, "" });
        } else {
            // The number is read from the object name: "command1014" without its first seven
            // characters gives 1014. A name of another form gives 0, which no expected item with a
            // text has.
            const int command = action->objectName().mid(QStringLiteral("command").size()).toInt();
            rows.append({ path, action->text(), command, action->statusTip() });
            EXPECT_TRUE(action->isEnabled()) << command;
            // Only the setting that records the progress carries a check mark.
            EXPECT_EQ(action->isCheckable(), command == 5002) << command;
            // Key names are labels only; the keys themselves belong to the window.
            EXPECT_TRUE(action->shortcut().isEmpty()) << command;
        }
    }
}

// Compares the title as the menu holds it, with its "&". Gives null if there is none, and the
// callers use the result unchecked, so they have to pass a title that exists.
QAction* topMenu(MainWindow& window, const QString& text)
{
    for (QAction* action : window.menuBar()->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

// Tests pick from this list by index, so the order of the names counts: 1 is the help, 2 the time,
// 3 the date. A gadget that is not found stands in the list as null, and the pointers still belong
// to the window.
QList<QWidget*> statusGadgets(MainWindow& window)
{
    QList<QWidget*> gadgets;
    for (const char* name : { "messageGadget", "helpGadget", "timeGadget", "dateGadget", "noticeGadget" })
        gadgets.append(window.findChild<QWidget*>(QString::fromLatin1(name)));
    return gadgets;
}

class MainWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Set before the window is built, because the constructor already places it by the size of
        // the screen.
        setScreenSizeForTesting(QSize(1024, 768));
        // Hour, minute, day and month all have one digit, so a dropped leading zero would show in
        // the texts.
        setClockForTesting([] { return QDateTime(QDate(1995, 3, 7), QTime(9, 5)); });
        window = std::make_unique<MainWindow>(AppName, new QWidget);
    }
    // The window goes while the test's clock and screen are still in force. Both are then
    // withdrawn, as they are set outside the fixture and would reach into the following tests.
    void TearDown() override
    {
        window.reset();
        setScreenSizeForTesting(std::nullopt);
        setClockForTesting({});
    }
    // Needed before keys are sent or menus opened, as shortcuts work only in the active window.
    // The ASSERT ends only this helper, not the test that calls it.
    void showActive()
    {
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    std::unique_ptr<MainWindow> window;
};
}

TEST_F(MainWindowTest, MenuIsBuiltFromTheTable)
{
    QList<MenuRow> rows;
    for (QAction* top : window->menuBar()->actions())
        collect(top->text(), top->menu(), rows);
    const QList<MenuRow> expected = expectedMenu();
    // An ASSERT, because the loop reads both lists with one index and would run past the end of a
    // shorter one. Comparing row by row then reports each differing entry by its position.
    ASSERT_EQ(rows.size(), expected.size());
    for (qsizetype i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i], expected[i]) << "entry " << i;
    EXPECT_EQ(window->windowTitle(), AppName);
}

// On a computer of a class Spezial ends in "Klasse ..."; the rest is the
// menu at home.
TEST_F(MainWindowTest, MenuWithAClassAddsTheClassViewLastToSpezial)
{
    const MainWindow classWindow(AppName, new QWidget, mainMenu(MenuVariant::WithClass));
    QList<MenuRow> rows;
    for (QAction* top : classWindow.menuBar()->actions())
        collect(top->text(), top->menu(), rows);
    QList<MenuRow> expected = expectedMenu();
    // The class view is put into a copy of the menu at home, behind the entry that ends Spezial
    // there, so a change to expectedMenu holds for both variants.
    const auto mixed = std::find_if(
        expected.begin(), expected.end(), [](const MenuRow& row) { return row.command == 5005; });
    ASSERT_NE(mixed, expected.end());
    expected.insert(mixed + 1,
        { "&Spezial", "&Klasse ...", 5006, "Den Stand der Klasse ansehen und ihre Kinder verwalten" });
    EXPECT_EQ(rows, expected);
}

TEST_F(MainWindowTest, AcceleratorKeysSendTheirCommands)
{
    showActive();
    QSignalSpy chosen(window.get(), &MainWindow::commandChosen);
    // The last two numbers stand in no menu, so these keys must reach commandChosen without a menu
    // item.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int command;
    } keys[] = {
        { Qt::Key_F2, Qt::NoModifier, 1 },
        { Qt::Key_F4, Qt::NoModifier, 9006 },
        { Qt::Key_F5, Qt::AltModifier, 114 },
        { Qt::Key_F6, Qt::AltModifier, 115 },
        { Qt::Key_F3, Qt::NoModifier, 24353 },
        { Qt::Key_Insert, Qt::ShiftModifier, 24324 },
    };
    for (const auto& k : keys) {
        // Emptied before each key, so that the count of 1 also shows that a press sends its
        // command once and not twice.
        chosen.clear();
        QTest::keyClick(window.get(), k.key, k.modifiers);
        ASSERT_EQ(chosen.size(), 1) << k.command;
        EXPECT_EQ(chosen.first().first().toInt(), k.command);
    }
    // F1 belongs to the help, not to the accelerator table.
    chosen.clear();
    QTest::keyClick(window.get(), Qt::Key_F1);
    EXPECT_TRUE(chosen.isEmpty());
}

TEST_F(MainWindowTest, AltF4AndExitCloseAsCanCloseDecides)
{
    bool allow = false;
    int asked = 0;
    // Takes both variables by reference: the same callback first refuses and later allows, and
    // counts how often it was asked.
    window->setCanClose([&] {
        ++asked;
        return allow;
    });
    showActive();
    QTest::keyClick(window.get(), Qt::Key_F4, Qt::AltModifier);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(window->isVisible());

    allow = true;
    // Leaving by the menu has to ask as well, and only once, which takes the count from 1 to 2.
    window->menuItem(Command::Exit)->trigger();
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(MainWindowTest, CentredByTruncatingDivision)
{
    // The window measures 620 by 440 and goes to half of what the screen leaves over. 1024 by 768
    // gives 404 / 2 = 202 and 328 / 2 = 164. A smaller screen gives a negative place, 600 - 620 =
    // -20 and so -10. With 621 by 441 one pixel is left over each way, and its half is cut to 0.
    const struct {
        QSize screen;
        QPoint position;
    } cases[] = {
        { QSize(640, 480), QPoint(10, 20) },
        { QSize(1024, 768), QPoint(202, 164) },
        { QSize(800, 600), QPoint(90, 80) },
        { QSize(600, 400), QPoint(-10, -20) },
        { QSize(621, 441), QPoint(0, 0) },
    };
    for (const auto& c : cases) {
        setScreenSizeForTesting(c.screen);
        // A new window for each size, because the one of the fixture was placed when SetUp built
        // it for 1024 by 768.
        MainWindow placed(AppName, new QWidget);
        EXPECT_EQ(placed.pos(), c.position) << c.screen.width() << "x" << c.screen.height();
    }
}

TEST_F(MainWindowTest, NeitherResizableNorMaximisable)
{
    // Equal smallest and largest sizes are what keep the window from being resized.
    EXPECT_EQ(window->minimumSize(), QSize(620, 440));
    EXPECT_EQ(window->maximumSize(), QSize(620, 440));
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowMinimizeButtonHint);

    // The missing button does not stop a call from maximising the window, so that is tried too:
    // neither the state nor the size may remain changed once the events are handled.
    window->showMaximized();
    QCoreApplication::processEvents();
    EXPECT_FALSE(window->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(window->size(), QSize(620, 440));
}

TEST_F(MainWindowTest, CheckingAnItemChangesOnlyItsFace)
{
    // One plain colour for each face, so that a single pixel from the middle tells which one an
    // item shows.
    QPixmap frown(14, 14), smile(14, 14);
    frown.fill(Qt::red);
    smile.fill(Qt::green);
    for (int command = 1010; command <= 1047; ++command)
        window->setRowFaces(static_cast<Command>(command), frown, smile);

    window->markRowPractised(multiplicationRow(7));
    // Marked a second time on purpose: the face has to stay a smile and must not switch back. Row
    // 7 is command 1009 + 7 = 1016, the only one that may turn green below.
    window->markRowPractised(multiplicationRow(7));
    const QRgb red = QColor(Qt::red).rgb(), green = QColor(Qt::green).rgb();
    for (int command = 1010; command <= 1047; ++command) {
        const QImage face = window->menuItem(static_cast<Command>(command))->icon().pixmap(14, 14).toImage();
        EXPECT_EQ(face.pixel(7, 7), command == 1016 ? green : red) << command;
        EXPECT_EQ(window->isRowPractised(static_cast<Command>(command)), command == 1016) << command;
    }
    // Items outside the rows carry no face.
    EXPECT_TRUE(window->menuItem(Command::TaskCount)->icon().isNull());
}

TEST_F(MainWindowTest, HintsReplaceTheGadgetsWhileTheMenuIsOpen)
{
    showActive();
    QStatusBar* bar = window->statusBar();
    const QList<QWidget*> gadgets = statusGadgets(*window);
    for (QWidget* gadget : gadgets)
        ASSERT_TRUE(gadget && gadget->isVisible());

    QAction* small = topMenu(*window, QStringLiteral("&Kleines 1x1"));
    window->menuBar()->setActiveAction(small);
    ASSERT_TRUE(small->menu()->isVisible());
    // Only the popup's title is highlighted yet.
    EXPECT_EQ(bar->currentMessage().trimmed(), QString());
    for (QWidget* gadget : gadgets)
        EXPECT_FALSE(gadget->isVisible()) << gadget->objectName().toStdString();
    small->menu()->setActiveAction(window->menuItem(multiplicationRow(4)));
    EXPECT_EQ(bar->currentMessage(), QStringLiteral("Beispiel: 2 x 4 = 8"));
    for (QWidget* gadget : gadgets)
        EXPECT_FALSE(gadget->isVisible()) << gadget->objectName().toStdString();

    QAction* help = topMenu(*window, QStringLiteral("&Hilfe"));
    window->menuBar()->setActiveAction(help);
    ASSERT_TRUE(help->menu()->isVisible());
    // The catalogue is an item with an empty hint. It has to behave like a title: nothing to read,
    // and the gadgets still hidden.
    help->menu()->setActiveAction(window->menuItem(Command::Catalogue));
    EXPECT_EQ(bar->currentMessage().trimmed(), QString());
    for (QWidget* gadget : gadgets)
        EXPECT_FALSE(gadget->isVisible()) << gadget->objectName().toStdString();

    help->menu()->close();
    // Handles what closing the menu has queued before the bar is read again.
    QCoreApplication::processEvents();
    EXPECT_EQ(bar->currentMessage(), QString());
    for (QWidget* gadget : gadgets)
        EXPECT_TRUE(gadget->isVisible()) << gadget->objectName().toStdString();
}

TEST_F(MainWindowTest, LeavingASubPopupHighlightsItsTitle)
{
    showActive();
    QAction* special = topMenu(*window, QStringLiteral("&Spezial"));
    window->menuBar()->setActiveAction(special);
    ASSERT_TRUE(special->menu()->isVisible());
    // The first entry of Spezial is itself a popup, "&1X1", and highlighting it opens it.
    QAction* table = special->menu()->actions().first();
    special->menu()->setActiveAction(table);
    QMenu* sub = table->menu();
    ASSERT_TRUE(sub && sub->isVisible());
    sub->setActiveAction(window->menuItem(Command::MultiplicationRow100));
    EXPECT_EQ(window->statusBar()->currentMessage(), QStringLiteral("Beispiel: 2 x 100 = 200"));

    // Left closes only the inner popup. Spezial stays open with the title highlighted, so the
    // row's hint has to go although the gadgets may not return yet.
    QTest::keyClick(sub, Qt::Key_Left);
    ASSERT_FALSE(sub->isVisible());
    ASSERT_TRUE(special->menu()->isVisible());
    EXPECT_EQ(window->statusBar()->currentMessage().trimmed(), QString());
    EXPECT_FALSE(window->findChild<QWidget*>(QStringLiteral("timeGadget"))->isVisible());
}

TEST_F(MainWindowTest, StatusBarGadgets)
{
    showActive();
    const QList<QWidget*> gadgets = statusGadgets(*window);
    // Left to right in the order of the table.
    for (qsizetype i = 1; i < gadgets.size(); ++i)
        EXPECT_LT(gadgets[i - 1]->x(), gadgets[i]->x()) << i;
    EXPECT_EQ(qobject_cast<QLabel*>(gadgets[0])->text(), QString());
    EXPECT_EQ(qobject_cast<QLabel*>(gadgets[1])->text(), QStringLiteral("F1 Hilfe"));
    EXPECT_FALSE(qobject_cast<QLabel*>(gadgets[4])->text().isEmpty());

    auto* time = qobject_cast<ClockGadget*>(gadgets[2]);
    auto* date = qobject_cast<ClockGadget*>(gadgets[3]);
    EXPECT_EQ(time->text(), QStringLiteral("09:05"));
    // The date is written with colons and a leading blank, and the blank is part of the text
    // compared.
    EXPECT_EQ(date->text(), QStringLiteral(" 07:03:1995"));
    EXPECT_EQ(time->width(), 60);
    EXPECT_EQ(date->width(), 100);
    EXPECT_TRUE(time->timerRunning());
    EXPECT_TRUE(date->timerRunning());

    // The gadgets are still read after this, so closing must only hide the window and not delete
    // it. Their timers have to stop nevertheless.
    window->close();
    EXPECT_FALSE(time->timerRunning());
    EXPECT_FALSE(date->timerRunning());
}

// Answers waiting for the class server: a mark beside the message field,
// its count in tooltip and name; gone when all are sent, never made for none.
TEST_F(MainWindowTest, AnswersWaitingForTheClassServerAreMarkedWhileTheyWait)
{
    showActive();
    // Measured before there is a mark, to compare with once the mark has gone again.
    const int messageWidth = window->findChild<QLabel*>(QStringLiteral("messageGadget"))->width();
    window->showAnswersWaiting(0);
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("answersWaitingMark")), nullptr);
    struct Case {
        int count;
        const char* text;
    };
    // The order matters, as all rows work on the same window: from 3 to 1 the text changes to the
    // singular, 0 hides the mark, and 12 has to bring it back. A null text stands for "hidden".
    const Case cases[] = { { 3, "3 Antworten warten auf den Klassenserver" },
        { 1, "1 Antwort wartet auf den Klassenserver" }, { 0, nullptr },
        { 12, "12 Antworten warten auf den Klassenserver" } };
    for (const Case& c : cases) {
        window->showAnswersWaiting(c.count);
        // Showing or hiding the mark shifts its neighbours only when the layout is redone, which
        // waits in the event queue.
        QApplication::processEvents();
        auto* mark = window->findChild<QLabel*>(QStringLiteral("answersWaitingMark"));
        ASSERT_NE(mark, nullptr) << c.count;
        auto* message = window->findChild<QLabel*>(QStringLiteral("messageGadget"));
        if (!c.text) {
            EXPECT_FALSE(mark->isVisible());
            EXPECT_EQ(message->width(), messageWidth) << "the message field has its room back";
            continue;
        }
        EXPECT_TRUE(mark->isVisible()) << c.count;
        EXPECT_EQ(mark->toolTip(), QString::fromUtf8(c.text));
        EXPECT_EQ(mark->accessibleName(), QString::fromUtf8(c.text));
        EXPECT_FALSE(mark->pixmap().isNull());
        EXPECT_GT(mark->x(), message->x());
        EXPECT_LT(mark->x(), window->findChild<QLabel*>(QStringLiteral("helpGadget"))->x());
    }
}

// Screen readers find the clock and the date by name and hear the moment shown.
TEST_F(MainWindowTest, ClockGadgetsAreNamedWithTheirMoment)
{
    showActive();
    // The moment of the date comes without the leading blank that the gadget's own text has.
    const struct {
        const char* gadget;
        QString name;
        QString moment;
    } cases[] = {
        { "timeGadget", QStringLiteral("Uhrzeit"), QStringLiteral("09:05") },
        { "dateGadget", QStringLiteral("Datum"), QStringLiteral("07:03:1995") },
    };
    for (const auto& c : cases) {
        QAccessibleInterface* gadget
            = QAccessible::queryAccessibleInterface(window->findChild<ClockGadget*>(QLatin1String(c.gadget)));
        ASSERT_NE(gadget, nullptr) << c.gadget;
        EXPECT_EQ(gadget->text(QAccessible::Name), c.name) << c.gadget;
        EXPECT_EQ(gadget->text(QAccessible::Description), c.moment) << c.gadget;
    }
}

TEST_F(MainWindowTest, ClockTextIsTakenWhenPainted)
{
    showActive();
    auto* time = window->findChild<ClockGadget*>(QStringLiteral("timeGadget"));
    const QImage before = time->grab().toImage();
    // The clock moves on with no timer tick awaited between the two pictures. A text stored at the
    // last tick would give the same picture twice.
    setClockForTesting([] { return QDateTime(QDate(1995, 3, 7), QTime(23, 59)); });
    EXPECT_NE(time->grab().toImage(), before);
}

// Every item of the menu is carried out by someone, and the command table
// knows no command that the menu lacks.
TEST(CommandTable, HoldsTheMenusCommandsAndNoOthers)
{
    QSet<int> inMenu;
    // Goes down into the items of each entry; an entry without items ends the descent. Only real
    // items are collected, as separators and popups are not commands to be carried out.
    const std::function<void(const QList<MenuEntry>&)> walk = [&](const QList<MenuEntry>& entries) {
        for (const MenuEntry& entry : entries) {
            walk(entry.items);
            if (!entry.isSeparator() && !entry.isPopup())
                inMenu.insert(entry.command);
        }
    };
    // The menu with a class holds every item of the menu at home, and the class view.
    walk(mainMenu(MenuVariant::WithClass));
    QSet<int> inTable;
    // Tries each number of 16 bits instead of a list, so an entry of the table that no menu has
    // turns up by itself. The number also has to survive the way to a Command and back.
    for (int number = 0; number <= 0xFFFF; ++number) {
        if (const std::optional<CommandEntry> entry = commandEntry(number)) {
            EXPECT_EQ(commandNumber(entry->command), number);
            inTable.insert(number);
        }
    }
    EXPECT_EQ(inTable, inMenu);
    // One number from each of three areas: a row, the count of tasks and the practice due today.
    EXPECT_EQ(commandEntry(1016)->area, CommandArea::Rows);
    EXPECT_EQ(commandEntry(9006)->area, CommandArea::Settings);
    EXPECT_EQ(commandEntry(5004)->area, CommandArea::Progress);
    // F3 sends this number, as the test of the accelerator keys shows, yet looking it up must give
    // nothing.
    EXPECT_FALSE(commandEntry(24353)) << "an accelerator that does nothing";
}
