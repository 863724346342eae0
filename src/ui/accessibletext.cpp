// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibletext.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <mutex>

namespace {
// The one text that holds the screen reader's focus, if any.
AccessibleText* announcedText = nullptr;

// The text's face for assistive tools: static text with the Text interface.
class AccessibleTextInterface : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit AccessibleTextInterface(AccessibleText* text)
        : QAccessibleWidget(text, QAccessible::StaticText)
    {
    }

    AccessibleText* spokenText() const { return static_cast<AccessibleText*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text type) const override
    {
        if (type == QAccessible::Name)
            return spokenText()->text();
        return QAccessibleWidget::text(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.focusable = true;
        state.focused = spokenText()->isAnnounced();
        return state;
    }

    // The Text interface over the whole text; nothing can be selected.
    void selection(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override { }
    void removeSelection(int) override { }
    void setSelection(int, int, int) override { }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override { }
    QString text(int startOffset, int endOffset) const override
    {
        const QString all = spokenText()->text();
        const int start = qBound(0, startOffset, int(all.size()));
        const int end = endOffset < 0 ? int(all.size()) : qBound(start, endOffset, int(all.size()));
        return all.mid(start, end - start);
    }
    int characterCount() const override { return int(spokenText()->text().size()); }
    QRect characterRect(int) const override { return rect(); }
    int offsetAtPoint(const QPoint&) const override { return 0; }
    void scrollToSubstring(int, int) override { }
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        *startOffset = offset;
        *endOffset = offset;
        return QString();
    }
};

QAccessibleInterface* accessibleTextFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("AccessibleText"))
        if (auto* text = qobject_cast<AccessibleText*>(object))
            return new AccessibleTextInterface(text);
    return nullptr;
}
}

AccessibleText::AccessibleText(QWidget* parent, const QString& description)
    : QWidget(parent)
{
    static std::once_flag factoryInstalled;
    std::call_once(factoryInstalled, [] { QAccessible::installFactory(accessibleTextFactory); });
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleDescription(description);
    // The screen reader's focus goes back to the keyboard's as soon as that
    // moves.
    connect(qApp, &QApplication::focusChanged, this, [this] {
        if (announcedText == this)
            announcedText = nullptr;
    });
}

AccessibleText::~AccessibleText()
{
    if (announcedText == this)
        announcedText = nullptr;
}

bool AccessibleText::isAnnounced() const
{
    return announcedText == this;
}

void AccessibleText::setSpokenText(const QString& text)
{
    if (text == spoken)
        return;
    // Only the part that differs is told, so typing a digit is heard as that
    // digit.
    qsizetype same = 0;
    while (same < text.size() && same < spoken.size() && text[same] == spoken[same])
        ++same;
    const QString removed = spoken.mid(same);
    const QString inserted = text.mid(same);
    if (!removed.isEmpty()) {
        spoken.truncate(same);
        QAccessibleTextRemoveEvent event(this, int(same), removed);
        QAccessible::updateAccessibility(&event);
    }
    spoken = text;
    if (!inserted.isEmpty()) {
        QAccessibleTextInsertEvent event(this, int(same), inserted);
        QAccessible::updateAccessibility(&event);
    }
}

void AccessibleText::announce()
{
    QWidget* shownIn = window();
    if (shownIn->isActiveWindow()) {
        announceOnActivation = false;
        announceNow();
        return;
    }
    if (!announceOnActivation) {
        announceOnActivation = true;
        shownIn->installEventFilter(this);
    }
}

void AccessibleText::announceNow()
{
    // A screen reader speaks a focus only when it moves to another object:
    // the text that has it already becomes a new object for the news.
    if (announcedText == this) {
        if (QAccessibleInterface* face = QAccessible::queryAccessibleInterface(this))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(face));
    }
    announcedText = this;
    QAccessibleEvent event(this, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

bool AccessibleText::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && announceOnActivation) {
        announceOnActivation = false;
        watched->removeEventFilter(this);
        // After the window has given the keyboard focus to its widget, which
        // the screen reader speaks first.
        QTimer::singleShot(0, this, [this] { announceNow(); });
    }
    return QWidget::eventFilter(watched, event);
}

void AccessibleText::paintEvent(QPaintEvent*)
{
    // The dialog has painted the place already; a second drawing would only
    // cover it.
}
