// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessiblemenuitem.h"

#include "facts/facttext.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QWindow>
#include <mutex>

namespace {
// Gives screen readers a tree of menus and their items. The factory at the end wraps a QMenu in
// AccessibleMenu and a shown QAction in AccessibleMenuItem; each finds its neighbours by asking
// QAccessible for the interface of the next action or menu, so the walk runs from menu to item to
// submenu and back. An extra spoken state lives as a dynamic property on the action itself, where
// setMenuItemSpokenState() puts it and the item's description picks it up.
const char* const SpokenStateProperty = "menuItemSpokenState";

// The menu or menu bar that shows the action.
QWidget* menuShowing(const QAction* action)
{
    // An action can also sit in other widgets such as tool bars; those are skipped, and the first
    // menu or bar found wins.
    for (QObject* object : action->associatedObjects()) {
        if (qobject_cast<QMenu*>(object) || qobject_cast<QMenuBar*>(object))
            return static_cast<QWidget*>(object);
    }
    return nullptr;
}

// A menu text without its mnemonic marks ("&&" stays one '&') and without
// the key shown after a tab.
QString spokenLabel(const QString& text)
{
    const QString label = text.section(u'\t', 0, 0);
    QString spoken;
    spoken.reserve(label.size());
    for (qsizetype i = 0; i < label.size(); ++i) {
        // Skips the mark and takes the next character as it is: "&Open" becomes "Open" and "A &&
        // B" becomes "A & B". A lone '&' at the very end is kept.
        if (label[i] == u'&' && i + 1 < label.size())
            ++i;
        spoken += label[i];
    }
    return spoken.trimmed();
}

class AccessibleMenuItem : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // The action is both sender and context, and the lambda captures only the action, so the
    // connection never touches this interface and ends with the action.
    AccessibleMenuItem(QWidget* owner, QAction* action)
        : item(action)
        , owner(owner)
    {
        // A checkable item that changes is told as a change of its state;
        // menus themselves tell nothing of it.
        QObject::connect(action, &QAction::toggled, action, [action] {
            // The flag names which state changed, not its new value, so it is set for unchecking
            // too; the value itself comes from state().
            QAccessible::State changed;
            changed.checked = true;
            QAccessibleStateChangeEvent event(action, changed);
            QAccessible::updateAccessibility(&event);
        });
    }

    // Both are QPointers and turn null when their object is deleted. Most methods here use the
    // item unchecked, so they need a valid interface.
    bool isValid() const override { return item && owner; }
    QObject* object() const override { return item; }
    QWindow* window() const override { return owner ? owner->window()->windowHandle() : nullptr; }

    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(owner); }
    int childCount() const override { return item->menu() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override
    {
        // The submenu is the only possible child, at index 0; childCount() and indexOfChild()
        // follow the same rule.
        return index == 0 && item->menu() ? QAccessible::queryAccessibleInterface(item->menu()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && item->menu() && child->object() == item->menu() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        QAccessibleInterface* menu = child(0);
        return menu && menu->rect().contains(x, y) ? menu : nullptr;
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }

    QString text(QAccessible::Text type) const override
    {
        switch (type) {
        case QAccessible::Name:
            return spokenLabel(item->text());
        case QAccessible::Description: {
            QStringList parts;
            // State comes first, then the hint: state "A" with hint "2 x 1 = 2" reads "A. 2 mal 1
            // ist gleich 2". An empty part is left out, so no stray separator is spoken.
            if (const QString state = menuItemSpokenState(item); !state.isEmpty())
                parts << state;
            // The hint as the status bar shows it, its signs in words ("2 x 1 = 2" is
            // read "2 mal 1 ist gleich 2").
            if (!item->statusTip().isEmpty())
                parts << QString::fromStdString(spokenSigns(item->statusTip().toStdString()));
            return parts.join(QStringLiteral(". "));
        }
        case QAccessible::Accelerator:
            return accelerator();
        default:
            return QString();
        }
    }
    void setText(QAccessible::Text, const QString&) override { }

    QRect rect() const override
    {
        // actionGeometry() is relative to the owner, while accessibility wants screen coordinates,
        // hence the shift by the owner's origin.
        if (auto* bar = qobject_cast<QMenuBar*>(owner))
            return bar->actionGeometry(item).translated(bar->mapToGlobal(QPoint(0, 0)));
        if (auto* menu = qobject_cast<QMenu*>(owner))
            return menu->actionGeometry(item).translated(menu->mapToGlobal(QPoint(0, 0)));
        return QRect();
    }

    QAccessible::Role role() const override
    {
        if (item->isSeparator())
            return QAccessible::Separator;
        // The bridge to AT-SPI passes no "checkable" state: an item that can
        // be checked is told as a check box, so that "not checked" is heard.
        return item->isCheckable() ? QAccessible::CheckBox : QAccessible::MenuItem;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        // The items of a closed menu count as invisible even if the actions themselves are
        // visible.
        if (!owner->isVisible() || !item->isVisible())
            state.invisible = true;
        QAction* active = nullptr;
        if (auto* bar = qobject_cast<QMenuBar*>(owner))
            active = bar->activeAction();
        else if (auto* menu = qobject_cast<QMenu*>(owner))
            active = menu->activeAction();
        // Separators and disabled items are never reported as focusable or focused, even when the
        // owner has them active.
        if (item->isSeparator() || !item->isEnabled()) {
            state.disabled = true;
        } else {
            state.focusable = true;
            state.focused = active == item;
        }
        state.hasPopup = item->menu() != nullptr;
        state.checkable = item->isCheckable();
        state.checked = item->isChecked();
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast matters: with two base classes the action part has its own address, and a void
        // pointer to the whole object would be misread by the caller.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override
    {
        if (item->isSeparator())
            return {};
        // An item offers one action, and doAction() accepts only that one: opening for an item
        // with a submenu, pressing for the others.
        return { item->menu() ? showMenuAction() : pressAction() };
    }
    void doAction(const QString& name) override
    {
        if (!item->isEnabled())
            return;
        if (name == pressAction() && !item->menu()) {
            item->trigger();
        } else if (name == showMenuAction() && item->menu()) {
            // Works as a toggle: an open submenu is hidden, a closed one is opened by making its
            // item the owner's active action.
            if (item->menu()->isVisible())
                item->menu()->hide();
            else if (auto* bar = qobject_cast<QMenuBar*>(owner))
                bar->setActiveAction(item);
            else if (auto* menu = qobject_cast<QMenu*>(owner))
                menu->setActiveAction(item);
        }
    }
    QStringList keyBindingsForAction(const QString&) const override
    {
        const QString key = accelerator();
        return key.isEmpty() ? QStringList() : QStringList { key };
    }

private:
    // The key shown after the tab, else the mnemonic.
    QString accelerator() const
    {
        // "&New\tCtrl+N" gives "Ctrl+N"; without a tab the mnemonic is used, so "&New" gives Alt+N
        // in the platform's spelling.
        if (const QString shown = item->text().section(u'\t', 1); !shown.isEmpty())
            return shown;
        return QKeySequence::mnemonic(item->text()).toString(QKeySequence::NativeText);
    }

    QPointer<QAction> item;
    QPointer<QWidget> owner;
};

// A menu whose items are the interfaces above, whichever their role.
class AccessibleMenu : public QAccessibleWidget {
public:
    explicit AccessibleMenu(QMenu* menu)
        : QAccessibleWidget(menu, QAccessible::PopupMenu)
    {
    }

    QMenu* menu() const { return static_cast<QMenu*>(widget()); }

    // Counts separators and hidden actions too, so that the count, child() and indexOfChild()
    // share the index of actions().
    int childCount() const override { return int(menu()->actions().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<QAction*> actions = menu()->actions();
        return index >= 0 && index < actions.size() ? QAccessible::queryAccessibleInterface(actions[index])
                                                    : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // A null child, one that stands for no action, or an action of another menu gives -1.
        auto* action = child ? qobject_cast<QAction*>(child->object()) : nullptr;
        return action ? int(menu()->actions().indexOf(action)) : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // Goes from screen to menu coordinates, the reverse of the item's rect(). Separators are
        // not hit here although child() lists them.
        QAction* action = menu()->actionAt(menu()->mapFromGlobal(QPoint(x, y)));
        return action && !action->isSeparator() ? QAccessible::queryAccessibleInterface(action) : nullptr;
    }
    // A menu belongs to the item that opens it.
    QAccessibleInterface* parent() const override
    {
        QAction* opener = menu()->menuAction();
        // Only a menu placed in another menu or bar has an opener with an owner; a free-standing
        // popup falls back to its widget parent.
        if (menuShowing(opener))
            return QAccessible::queryAccessibleInterface(opener);
        return QAccessibleWidget::parent();
    }
    QString text(QAccessible::Text type) const override
    {
        const QString text = QAccessibleWidget::text(type);
        // Only the name falls back to the window title; other empty texts stay empty.
        return text.isEmpty() && type == QAccessible::Name ? menu()->windowTitle() : text;
    }
};

// Qt offers an object's class name and then those of its base classes, so subclasses of QMenu
// arrive here as well. Null declines the object, as for an action that no menu or bar shows. Qt
// owns the interfaces returned.
QAccessibleInterface* menuItemFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("QMenu"))
        return new AccessibleMenu(static_cast<QMenu*>(object));
    if (className != QLatin1String("QAction"))
        return nullptr;
    auto* action = static_cast<QAction*>(object);
    QWidget* owner = menuShowing(action);
    return owner ? new AccessibleMenuItem(owner, action) : nullptr;
}
}

void installMenuItemAccessibility()
{
    static std::once_flag installed;
    // Qt keeps the interface it has made for an object, so a menu queried before this call stays
    // with its earlier one.
    std::call_once(installed, [] { QAccessible::installFactory(menuItemFactory); });
}

void setMenuItemSpokenState(QAction* item, const QString& state)
{
    // An unchanged state raises no event; a missing property reads as empty, so setting an empty
    // state on a fresh item is silent too.
    if (menuItemSpokenState(item) == state)
        return;
    // The property must be stored before the event goes out, because a listener may read the
    // description back at once.
    item->setProperty(SpokenStateProperty, state);
    QAccessibleEvent event(item, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

QString menuItemSpokenState(const QAction* item)
{
    return item->property(SpokenStateProperty).toString();
}
