// SPDX-License-Identifier: GPL-3.0-or-later
#include "helpbrowser.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHelpEngine>
#include <QPointer>
#include <QTextBlock>
#include <QTextDocument>
#include <mutex>

namespace {
// A link of the page as assistive tools see it: its text, its place, and a
// press that follows it. It belongs to one page; once another is shown it is
// no longer valid.
class AccessiblePageLink : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    AccessiblePageLink(HelpBrowser* page, int index)
        : page(page)
        , index(index)
        , shownPage(page->pageNumber())
    {
    }

    bool isValid() const override
    {
        // The order matters: a page already destroyed reads as null and stops the test before it
        // is used. The index is checked last, against the links of the page now on show.
        return page && page->pageNumber() == shownPage && index < page->links().size();
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return page ? page->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override
    {
        return page ? QAccessible::queryAccessibleInterface(page) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text type) const override
    {
        return type == QAccessible::Name && isValid() ? link().text : QString();
    }
    void setText(QAccessible::Text, const QString&) override { }
    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        // Every character's place, for a link that wraps onto a second line.
        QRect place;
        QTextCursor cursor(page->document());
        // The loop includes the position after the last character, since a cursor rectangle marks
        // a place between characters and has hardly any width. For a link from 10 to 14 it visits
        // 10, 11, 12, 13 and 14; without 14 the last letter would be left out.
        for (int at = link().start; at <= link().end; ++at) {
            cursor.setPosition(at);
            place |= page->cursorRect(cursor);
        }
        // Cursor rectangles are in the viewport's coordinates, while assistive tools expect those
        // of the screen.
        return QRect(page->viewport()->mapToGlobal(place.topLeft()), place.size());
    }
    QAccessible::Role role() const override { return QAccessible::Link; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.focusable = true;
        state.linked = true;
        state.focused = page->hasFocus() && page->selectedLink() == index;
        const QRect shown = page->viewport()->rect();
        // The screen rectangle is mapped back to the viewport, so a link scrolled out of view
        // counts as offscreen although it is still valid.
        state.offscreen
            = !QRect(page->viewport()->mapFromGlobal(rect().topLeft()), rect().size()).intersects(shown);
        state.invisible = !page->isVisible();
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override { return { pressAction() }; }
    void doAction(const QString& action) override
    {
        // The press takes the same way as a mouse click, so the limits on what may be shown hold
        // here too.
        if (action == pressAction() && isValid())
            page->follow(link().target);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // Callers check isValid() first: this reads through the page pointer and the index without a
    // test of its own.
    const HelpBrowser::Link& link() const { return page->links().at(index); }

    // Becomes null when the page is destroyed, as Qt's register can still hold this object then.
    QPointer<HelpBrowser> page;
    int index;
    int shownPage;
};

// The page as assistive tools see it: static text named by the page's title,
// the Text interface over the whole page, its links as its children.
class AccessibleHelpPage : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit AccessibleHelpPage(HelpBrowser* page)
        : QAccessibleWidget(page, QAccessible::StaticText)
    {
    }
    ~AccessibleHelpPage() override
    {
        // The links go with the page's object; once the application has
        // ended, Qt's register of objects is being taken down with them.
        if (QCoreApplication::instance())
            dropLinks();
    }

    HelpBrowser* page() const { return static_cast<HelpBrowser*>(widget()); }

    // The link's object, made when first asked for and kept while the page
    // is shown.
    QAccessibleInterface* link(int index) const
    {
        // A changed page number drops the objects of the earlier page and sets up one empty slot
        // for each link of the new one. The objects themselves are made one by one below.
        if (linksOfPage != page()->pageNumber()) {
            dropLinks();
            linkIds = QList<QAccessible::Id>(page()->links().size(), 0);
            linksOfPage = page()->pageNumber();
        }
        if (index < 0 || index >= linkIds.size())
            return nullptr;
        // Id 0 stands for a link not asked for yet. Registering hands the object to Qt's register,
        // which owns it from then on, so only the id is kept here.
        if (!linkIds[index])
            linkIds[index] = QAccessible::registerAccessibleInterface(new AccessiblePageLink(page(), index));
        return QAccessible::accessibleInterface(linkIds[index]);
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text type) const override
    {
        if (type == QAccessible::Name)
            return page()->documentTitle();
        return QAccessibleWidget::text(type);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.multiLine = true;
        state.selectableText = true;
        return state;
    }

    int childCount() const override { return int(page()->links().size()); }
    QAccessibleInterface* child(int index) const override { return link(index); }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (int index = 0; index < childCount(); ++index)
            if (link(index) == child)
                return index;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // The rectangle of a wrapped link encloses both its lines and so the text between them.
        // Where two such rectangles overlap, the link that comes first in the text is the one
        // found.
        for (int index = 0; index < childCount(); ++index)
            if (QAccessibleInterface* face = link(index); face->rect().contains(x, y))
                return face;
        return nullptr;
    }

    // The Text interface, in the document's positions.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        const QTextCursor cursor = page()->textCursor();
        // A text cursor holds one selection at most, so any other index is answered with the empty
        // range 0 to 0.
        const bool has = selectionIndex == 0 && cursor.hasSelection();
        *startOffset = has ? cursor.selectionStart() : 0;
        *endOffset = has ? cursor.selectionEnd() : 0;
    }
    int selectionCount() const override { return page()->textCursor().hasSelection() ? 1 : 0; }
    // There is no second selection to add to, so a new one replaces the old.
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int) override
    {
        QTextCursor cursor = page()->textCursor();
        cursor.clearSelection();
        // textCursor() gives a copy; the page changes only when the copy is set back.
        page()->setTextCursor(cursor);
    }
    void setSelection(int, int startOffset, int endOffset) override
    {
        QTextCursor cursor = page()->textCursor();
        cursor.setPosition(clamped(startOffset));
        // The anchor stays at the start and the cursor ends up at the end offset, which is what
        // selects the text between them.
        cursor.setPosition(clamped(endOffset), QTextCursor::KeepAnchor);
        page()->setTextCursor(cursor);
    }
    int cursorPosition() const override { return page()->textCursor().position(); }
    void setCursorPosition(int position) override
    {
        QTextCursor cursor = page()->textCursor();
        cursor.setPosition(clamped(position));
        page()->setTextCursor(cursor);
    }
    QString text(int startOffset, int endOffset) const override
    {
        const QString all = page()->toPlainText();
        const int start = qBound(0, startOffset, int(all.size()));
        // A negative end means the end of the text, and an end before the start gives an empty
        // string. With five characters, (2, -1) yields the last three, and (4, 2) is bounded to
        // (4, 4) and yields nothing.
        const int end = endOffset < 0 ? int(all.size()) : qBound(start, endOffset, int(all.size()));
        return all.mid(start, end - start);
    }
    // The document counts a closing paragraph separator that is not part of the text, so an empty
    // page has a count of 1 there and 0 here.
    int characterCount() const override { return page()->document()->characterCount() - 1; }
    QRect characterRect(int offset) const override
    {
        QTextCursor cursor(page()->document());
        cursor.setPosition(clamped(offset));
        QRect place = page()->cursorRect(cursor);
        // The cursor rectangle alone is too narrow, so it is stretched to where the next character
        // begins. At the end of a line the next position lies lower, and the narrow rectangle
        // stays as it is.
        if (offset < characterCount()) {
            cursor.setPosition(clamped(offset + 1));
            const QRect next = page()->cursorRect(cursor);
            if (next.top() == place.top())
                place.setRight(next.left());
        }
        return QRect(page()->viewport()->mapToGlobal(place.topLeft()), place.size());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return page()->cursorForPosition(page()->viewport()->mapFromGlobal(point)).position();
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        // Selecting the range leaves the cursor at its end, and that is the place the page then
        // scrolls to. The user's earlier selection is replaced.
        setSelection(0, startIndex, endIndex);
        page()->ensureCursorVisible();
    }
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        *startOffset = offset;
        *endOffset = offset;
        return QString();
    }

private:
    // Offsets come from outside and may lie beyond the text; a text cursor refuses such a position
    // and would stay where it was.
    int clamped(int offset) const { return qBound(0, offset, characterCount()); }
    void dropLinks() const
    {
        // Works from the ids alone, without the page, as it also runs while the page's object is
        // being destroyed. Ids of 0 and objects already gone from the register are passed over.
        for (QAccessible::Id id : std::as_const(linkIds))
            if (id && QAccessible::accessibleInterface(id))
                QAccessible::deleteAccessibleInterface(id);
        linkIds.clear();
    }

    mutable QList<QAccessible::Id> linkIds;
    // Page numbers start at 0, so -1 matches none and the first request sets up the list.
    mutable int linksOfPage = -1;
};

QAccessibleInterface* helpPageFactory(const QString& className, QObject* object)
{
    // Qt asks with the class name of each object it needs a face for; null leaves the object to
    // other factories or to the face of its base class.
    if (className == QLatin1String("HelpBrowser"))
        if (auto* page = qobject_cast<HelpBrowser*>(object))
            return new AccessibleHelpPage(page);
    return nullptr;
}
}

HelpBrowser::HelpBrowser(QHelpEngine& helpEngine, const QDir& manualFolder, QWidget* parent)
    : QTextBrowser(parent)
    , engine(helpEngine)
    , manualFolder(manualFolder)
{
    static std::once_flag factoryInstalled;
    // Factories are installed for the whole application, so a second browser must not add this one
    // again.
    std::call_once(factoryInstalled, [] { QAccessible::installFactory(helpPageFactory); });
    // Otherwise the text browser would open a clicked link itself, before follow() could decide
    // whether it may be shown.
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &HelpBrowser::follow);
    // Each change of the text counts as a new page, which makes the link list and the link objects
    // out of date. Forgetting the told link lets a link with the same index on the new page be
    // spoken.
    connect(this, &QTextEdit::textChanged, this, [this] {
        ++shownPages;
        toldLink = -1;
    });
    connect(this, &QTextEdit::selectionChanged, this, &HelpBrowser::tellSelectedLink);
}

bool HelpBrowser::mayShow(const QUrl& page) const
{
    if (page.scheme() == QLatin1String("qthelp"))
        return true;
    if (!page.isLocalFile())
        return false;
    // Only files that really lie in the manual's folder, whatever links or
    // ".." the address holds.
    const QFileInfo file(QFileInfo(page.toLocalFile()).canonicalFilePath());
    // A file that does not exist has an empty canonical path and fails the first test. The second
    // wants the manual's folder itself as parent: "page.html" in it passes, "sub/page.html" does
    // not.
    return file.isFile() && file.path() == manualFolder.canonicalPath();
}

void HelpBrowser::follow(const QUrl& link)
{
    if (mayShow(link))
        setSource(link);
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name)
{
    // Pages of the help collection are not files on disk, so the help engine supplies their bytes.
    if (name.scheme() == QLatin1String("qthelp"))
        return engine.fileData(name);
    // The check is repeated here because pictures and style sheets named by a page are loaded this
    // way without passing through follow().
    if (mayShow(name))
        return QTextBrowser::loadResource(type, name);
    return QVariant();
}

void HelpBrowser::announcePage()
{
    if (!QAccessible::isActive())
        return;
    // A screen reader speaks a focus only when it comes to another object:
    // the page becomes a new one, and its old links go with it.
    if (QAccessibleInterface* face = QAccessible::queryAccessibleInterface(this))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(face));
    // Sending the event makes Qt look the page up again, and since the old object was just
    // deleted, the factory builds a new one with a new id.
    QAccessibleEvent event(this, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

bool HelpBrowser::focusNextPrevChild(bool next)
{
    // Tab and Shift+Tab select the next or the previous link without a
    // signal of their own.
    const bool withinPage = QTextBrowser::focusNextPrevChild(next);
    // The selection signal may have told the link already; the remembered index then keeps it from
    // being spoken twice.
    tellSelectedLink();
    return withinPage;
}

const QList<HelpBrowser::Link>& HelpBrowser::links() const
{
    // The list is built once for a page and kept until the page number changes, so the many calls
    // from the accessibility objects stay cheap.
    if (linksOfPage == shownPages)
        return pageLinks;
    linksOfPage = shownPages;
    pageLinks.clear();
    // A link is a run of text with one target, though it may be made of
    // several fragments (a word in bold within it).
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextFragment part = fragment.fragment();
            const QString target = part.charFormat().anchorHref();
            // An anchor without an address is a mark that links jump to, not a link.
            if (!part.charFormat().isAnchor() || target.isEmpty())
                continue;
            // Addresses in a page are mostly relative, and the check in mayShow() needs the full
            // one.
            const QUrl resolved = source().resolved(QUrl(target));
            // Fragments join when they touch and share a target: 10 to 14 and 14 to 17 become one
            // link from 10 to 17. Links in neighbouring paragraphs stay apart, as the separator
            // between them takes up a position.
            if (!pageLinks.isEmpty() && pageLinks.last().end == part.position()
                && pageLinks.last().target == resolved) {
                pageLinks.last().end += part.length();
                pageLinks.last().text += part.text();
            } else {
                pageLinks.append(
                    Link { part.position(), part.position() + part.length(), part.text(), resolved });
            }
        }
    }
    // Spaces are tidied only after joining, since a blank at the edge of a fragment may be the one
    // between two words. The text can thus be shorter than end minus start.
    for (Link& link : pageLinks)
        link.text = link.text.simplified();
    return pageLinks;
}

int HelpBrowser::selectedLink() const
{
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection())
        return -1;
    const QList<Link>& all = links();
    // Both ends must match, as they do when Tab selects a link. For a link from 10 to 17, a mouse
    // selection from 10 to 14 gives -1.
    for (int index = 0; index < all.size(); ++index)
        if (all[index].start == cursor.selectionStart() && all[index].end == cursor.selectionEnd())
            return int(index);
    return -1;
}

void HelpBrowser::tellSelectedLink()
{
    // Without the keyboard on the page nothing counts as selected, so a selection changed from
    // elsewhere does not draw the reader's focus here.
    const int selected = hasFocus() ? selectedLink() : -1;
    if (selected == toldLink)
        return;
    // Recorded even when nothing is spoken, so that leaving a link and coming back to it counts as
    // a change and is told again.
    toldLink = selected;
    if (selected < 0 || !QAccessible::isActive())
        return;
    // The cast gives null if the page's face is of another class, and then no event is sent.
    if (auto* face = dynamic_cast<AccessibleHelpPage*>(QAccessible::queryAccessibleInterface(this)))
        if (QAccessibleInterface* link = face->link(selected)) {
            QAccessibleEvent event(link, QAccessible::Focus);
            QAccessible::updateAccessibility(&event);
        }
}
