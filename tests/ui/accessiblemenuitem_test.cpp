// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/accessiblemenuitem.h"

#include <QAccessible>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {
// Builds a menu bar with one menu holding a plain, a checkable, a separating, a disabled and a
// submenu entry, and checks what QAccessible reports for them. SetUp makes a new bar for each test
// and keeps pointers to the entries. The tests then go through of() to the accessible interface
// and compare its texts, states, position and place in the tree with what the QAction and the
// menus themselves say. Presses go the other way, from the interface back to the action.
class AccessibleMenuItemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Runs again for each test, so it has to bear repeated calls in one process. It comes
        // before the first of() because QAccessible keeps the interface it has once made for an
        // object.
        installMenuItemAccessibility();
        settings = bar.addMenu(QStringLiteral("&Einstellungen"));
        // The part after the tab is the shortcut: the name is expected to be "Aufgabenanzahl" and
        // the key "F4", which wins over the Alt+A that the ampersand would give.
        count = settings->addAction(QStringLiteral("&Aufgabenanzahl\tF4"));
        count->setStatusTip(QStringLiteral("Anzahl der Aufgaben pro Übung festlegen"));
        record = settings->addAction(QStringLiteral("Fortschritt &merken"));
        record->setStatusTip(QStringLiteral("Antworten für den Fortschritt aufzeichnen"));
        record->setCheckable(true);
        separator = settings->addSeparator();
        off = settings->addAction(QStringLiteral("&Kinder ..."));
        off->setEnabled(false);
        sub = settings->addMenu(QStringLiteral("&1X1"));
        bar.resize(400, 30);
        bar.show();
    }
    // QAccessible owns the interface, so a test must not delete it. Asking twice for one object
    // gives the same pointer, which the comparisons of parents and children rely on.
    static QAccessibleInterface* of(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

    QMenuBar bar;
    // The menus and actions belong to the bar or to the menu they were added to, and go with it.
    QMenu* settings = nullptr;
    QAction* count = nullptr;
    QAction* record = nullptr;
    QAction* separator = nullptr;
    QAction* off = nullptr;
    QMenu* sub = nullptr;
};

// What a screen reader is told of each kind of item.
TEST_F(AccessibleMenuItemTest, TellsNameHintStateAndAction)
{
    record->setChecked(true);
    struct Case {
        const char* what;
        QAction* item;
        QAccessible::Role role;
        QString name;
        QString description;
        QString key;
        bool checkable, checked, disabled, popup;
        QStringList actions;
    };
    // Without a shortcut after a tab the key comes from the ampersand, so "Fortschritt &merken"
    // gives Alt+M. The disabled item still offers the press action, while the submenu offers to
    // show its menu instead.
    const Case cases[] = {
        { "plain item", count, QAccessible::MenuItem, QStringLiteral("Aufgabenanzahl"),
            QStringLiteral("Anzahl der Aufgaben pro Übung festlegen"), QStringLiteral("F4"), false, false,
            false, false, { QAccessibleActionInterface::pressAction() } },
        { "checked item", record, QAccessible::CheckBox, QStringLiteral("Fortschritt merken"),
            QStringLiteral("Antworten für den Fortschritt aufzeichnen"), QStringLiteral("Alt+M"), true, true,
            false, false, { QAccessibleActionInterface::pressAction() } },
        { "separator", separator, QAccessible::Separator, QString(), QString(), QString(), false, false, true,
            false, {} },
        { "disabled item", off, QAccessible::MenuItem, QStringLiteral("Kinder ..."), QString(),
            QStringLiteral("Alt+K"), false, false, true, false,
            { QAccessibleActionInterface::pressAction() } },
        { "submenu", sub->menuAction(), QAccessible::MenuItem, QStringLiteral("1X1"), QString(),
            QStringLiteral("Alt+1"), false, false, false, true,
            { QAccessibleActionInterface::showMenuAction() } },
    };
    for (const Case& c : cases) {
        QAccessibleInterface* item = of(c.item);
        ASSERT_NE(item, nullptr) << c.what;
        EXPECT_EQ(item->role(), c.role) << c.what;
        EXPECT_EQ(item->text(QAccessible::Name), c.name) << c.what;
        EXPECT_EQ(item->text(QAccessible::Description), c.description) << c.what;
        EXPECT_EQ(item->text(QAccessible::Accelerator), c.key) << c.what;
        const QAccessible::State state = item->state();
        EXPECT_EQ(bool(state.checkable), c.checkable) << c.what;
        EXPECT_EQ(bool(state.checked), c.checked) << c.what;
        EXPECT_EQ(bool(state.disabled), c.disabled) << c.what;
        EXPECT_EQ(bool(state.hasPopup), c.popup) << c.what;
        // This holds for the separator too: it has an action interface, with an empty list of
        // actions.
        ASSERT_NE(item->actionInterface(), nullptr) << c.what;
        EXPECT_EQ(item->actionInterface()->actionNames(), c.actions) << c.what;
        // The item sits in its menu, where the menu says it is.
        ASSERT_NE(item->parent(), nullptr) << c.what;
        EXPECT_EQ(item->parent()->object(), settings) << c.what;
        // The separator counts as a child, so the disabled item is at index 3 and the submenu at
        // 4.
        EXPECT_EQ(item->parent()->indexOfChild(item), settings->actions().indexOf(c.item)) << c.what;
        // actionGeometry() is relative to the menu, while accessible rectangles are in screen
        // coordinates.
        EXPECT_EQ(
            item->rect(), settings->actionGeometry(c.item).translated(settings->mapToGlobal(QPoint(0, 0))))
            << c.what;
    }
}

TEST_F(AccessibleMenuItemTest, MenuTitleLeadsToItsMenu)
{
    QAccessibleInterface* title = of(settings->menuAction());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->parent()->object(), &bar);
    EXPECT_EQ(
        title->rect(), bar.actionGeometry(settings->menuAction()).translated(bar.mapToGlobal(QPoint(0, 0))));
    // The tree alternates between titles and menus: bar, title, menu, item, and for the submenu
    // its own menu below that item.
    ASSERT_EQ(title->childCount(), 1);
    EXPECT_EQ(title->child(0)->object(), settings);
    // The menu lists the items, which answer as above, and belongs to its title.
    EXPECT_EQ(of(settings)->child(1), of(record));
    EXPECT_EQ(of(settings)->parent(), title);
    EXPECT_EQ(of(sub)->parent(), of(sub->menuAction()));
    EXPECT_EQ(of(sub->menuAction())->parent(), of(settings));
}

TEST_F(AccessibleMenuItemTest, SpokenStateComesBeforeTheHint)
{
    setMenuItemSpokenState(count, QStringLiteral("geschafft"));
    EXPECT_EQ(of(count)->text(QAccessible::Description),
        QStringLiteral("geschafft. Anzahl der Aufgaben pro Übung festlegen"));
    // This item has no status tip, so the state stands alone, without the full stop and space that
    // join it to a hint.
    setMenuItemSpokenState(off, QStringLiteral("geschafft"));
    EXPECT_EQ(of(off)->text(QAccessible::Description), QStringLiteral("geschafft"));
    // An empty state takes the earlier one away and leaves the bare hint.
    setMenuItemSpokenState(count, QString());
    EXPECT_EQ(
        of(count)->text(QAccessible::Description), QStringLiteral("Anzahl der Aufgaben pro Übung festlegen"));
}

TEST_F(AccessibleMenuItemTest, PressTriggersAndTogglesTheItem)
{
    QSignalSpy triggered(count, &QAction::triggered);
    of(count)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(triggered.size(), 1);
    of(record)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(record->isChecked());
    EXPECT_TRUE(of(record)->state().checked);
    // The press is offered on a disabled item but must not reach its triggered signal.
    QSignalSpy disabledTriggered(off, &QAction::triggered);
    of(off)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(disabledTriggered.size(), 0);
}
}
