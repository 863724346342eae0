// SPDX-License-Identifier: GPL-3.0-or-later
#include "helpviewerwindow.h"

#include "keywordsortmodel.h"

#include "resources/manual.h"
#include "ui/accessibletext.h"

#include <QAction>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexModel>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QHelpSearchResultWidget>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QShortcut>
#include <QSplitter>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

namespace {
const QString Caption = QStringLiteral("Zumo-Hilfe");

QWidget* sidePage(QWidget* parent, std::initializer_list<QWidget*> widgets)
{
    auto* page = new QWidget(parent);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    for (QWidget* widget : widgets)
        layout->addWidget(widget);
    return page;
}
}

HelpViewerWindow::HelpViewerWindow(QHelpEngine& helpEngine, const QDir& manualFolder)
    : engine(helpEngine)
    , manualFolder(manualFolder)
    , browser(new HelpBrowser(helpEngine, manualFolder, this))
    , pageTitle(new AccessibleText(this, QStringLiteral("Seite")))
    , side(new QTabWidget(this))
    , indexFilter(new QLineEdit(this))
    , index(new QListView(this))
    , sortedIndex(new KeywordSortModel(this))
{
    setWindowTitle(Caption);
    setWindowIcon(QIcon(QStringLiteral(":/icons/1001.svg")));
    browser->setObjectName(QStringLiteral("page"));
    browser->setAccessibleDescription(QStringLiteral("Seite"));
    browser->setFont(QFont(QStringLiteral("DejaVu Sans"), 12));

    // A single click opens an entry's page, as the links on the pages do;
    // Enter and a double click still do too.
    QHelpContentWidget* contents = engine.contentWidget();
    contents->setObjectName(QStringLiteral("contents"));
    contents->setHeaderHidden(true);
    connect(contents, &QHelpContentWidget::linkActivated, this, &HelpViewerWindow::showPage);
    connect(contents, &QAbstractItemView::clicked, this, [this](const QModelIndex& entry) {
        if (const QHelpContentItem* item = engine.contentModel()->contentItemAt(entry))
            showPage(item->url());
    });
    connect(engine.contentModel(), &QHelpContentModel::contentsCreated, contents, [this, contents] {
        contents->expandToDepth(0);
        fitSideToContents(contents);
    });
    side->addTab(contents, QStringLiteral("Inhalt"));

    indexFilter->setObjectName(QStringLiteral("indexFilter"));
    indexFilter->setPlaceholderText(QStringLiteral("Suchwort eingeben"));
    index->setObjectName(QStringLiteral("index"));
    index->setEditTriggers(QAbstractItemView::NoEditTriggers);
    index->setUniformItemSizes(true);
    sortedIndex->setSourceModel(engine.indexModel());
    sortedIndex->sort(0);
    index->setModel(sortedIndex);
    connect(indexFilter, &QLineEdit::textChanged, this, &HelpViewerWindow::filterIndex);
    connect(indexFilter, &QLineEdit::returnPressed, this, [this] { showKeyword(index->currentIndex()); });
    connect(index, &QAbstractItemView::clicked, this, &HelpViewerWindow::showKeyword);
    connect(index, &QAbstractItemView::activated, this, &HelpViewerWindow::showKeyword);
    side->addTab(sidePage(side, { indexFilter, index }), QStringLiteral("Stichwörter"));

    // The search index is made with the help collection when the program is
    // built; the results are links, opened with a single click.
    QHelpSearchEngine* search = engine.searchEngine();
    QHelpSearchQueryWidget* query = search->queryWidget();
    query->setObjectName(QStringLiteral("searchQuery"));
    QHelpSearchResultWidget* results = search->resultWidget();
    results->setObjectName(QStringLiteral("searchResults"));
    connect(query, &QHelpSearchQueryWidget::search, search,
        [search, query] { search->search(query->searchInput()); });
    connect(results, &QHelpSearchResultWidget::requestShowLink, this, [this](const QUrl& page) {
        if (browser->mayShow(page))
            showPage(page);
    });
    side->addTab(sidePage(side, { query, results }), QStringLiteral("Suchen"));
    // Choosing the index or the search puts the cursor where the word goes.
    connect(side, &QTabWidget::currentChanged, this, [this, query](int tab) {
        QWidget* field = tab == 1 ? indexFilter : tab == 2 ? query->findChild<QLineEdit*>() : nullptr;
        if (field)
            field->setFocus(Qt::OtherFocusReason);
    });

    split = new QSplitter(this);
    split->addWidget(side);
    split->addWidget(browser);
    split->setStretchFactor(1, 1);
    split->setSizes({ 260, 540 });
    setCentralWidget(split);

    QToolBar* tools = addToolBar(QStringLiteral("Seiten"));
    tools->setMovable(false);
    tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QAction* back = tools->addAction(style()->standardIcon(QStyle::SP_ArrowBack), QStringLiteral("Zurück"));
    back->setObjectName(QStringLiteral("back"));
    connect(back, &QAction::triggered, browser, &QTextBrowser::backward);
    connect(browser, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    back->setEnabled(false);
    QAction* forward
        = tools->addAction(style()->standardIcon(QStyle::SP_ArrowForward), QStringLiteral("Vor"));
    connect(forward, &QAction::triggered, browser, &QTextBrowser::forward);
    connect(browser, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    forward->setEnabled(false);
    QAction* home = tools->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), QStringLiteral("Inhalt"));
    connect(home, &QAction::triggered, this, [this] { showRequest(HelpRequest { HelpRequestKind::Index }); });

    // The window closes from the keyboard even where no window manager offers it.
    for (const QKeySequence& keys : { QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W) })
        connect(new QShortcut(keys, this), &QShortcut::activated, this, &QWidget::close);

    connect(browser, &QTextBrowser::sourceChanged, this, &HelpViewerWindow::updateTitle);
    resize(800, 560);
}

void HelpViewerWindow::fitSideToContents(QTreeView* contents)
{
    // The widest entry, as deep as it stands, expanded or not.
    const QAbstractItemModel* model = contents->model();
    QStyleOptionViewItem option;
    option.initFrom(contents);
    int widest = 0;
    const std::function<void(const QModelIndex&, int)> measure = [&](const QModelIndex& parent, int depth) {
        for (int row = 0; row < model->rowCount(parent); ++row) {
            const QModelIndex entry = model->index(row, 0, parent);
            const int width = contents->itemDelegateForIndex(entry)->sizeHint(option, entry).width();
            widest = std::max(widest, (depth + 1) * contents->indentation() + width);
            measure(entry, depth + 1);
        }
    };
    measure(QModelIndex(), 0);
    // What the pane keeps around the tree's items: the tree's and the tab
    // page's frames, a vertical scroll bar, should the entries outgrow it,
    // and a little room.
    const int around = 2 * contents->frameWidth()
        + 2 * side->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, side)
        + contents->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, contents) + 8;
    const int wanted = widest + around;
    const QList<int> sizes = split->sizes();
    if (sizes.size() != 2 || sizes[0] >= wanted)
        return;
    constexpr int NarrowestPage = 460;
    // Before the window is first laid out the sizes are the ones asked for.
    const int total = sizes[0] + sizes[1];
    if (total - wanted < NarrowestPage)
        resize(width() + wanted + NarrowestPage - total, height());
    split->setSizes({ wanted, std::max(total - wanted, NarrowestPage) });
}

void HelpViewerWindow::showRequest(const HelpRequest& request)
{
    if (request.kind == HelpRequestKind::Manual) {
        if (!showManual()) {
            if (!isVisible())
                show();
            QMessageBox::warning(this, Caption,
                QStringLiteral("Die Anleitung %1 kann nicht geöffnet werden.").arg(manualFile()));
        }
    } else if (const QList<QHelpLink> links = engine.documentsForIdentifier(helpKeywordFor(request));
               links.isEmpty()) {
        if (!isVisible())
            show();
        QMessageBox::warning(this, Caption,
            engine.registeredDocumentations().isEmpty()
                ? QStringLiteral("Die Hilfedatei zumo.qhc kann nicht geöffnet werden.")
                : QStringLiteral("Zu diesem Thema gibt es keine Hilfe."));
    } else {
        showPage(links.first().url);
    }
    if (request.kind == HelpRequestKind::Index)
        side->setCurrentIndex(0);
    // Brought back from the task bar and to the front, as if called up anew.
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}

QUrl HelpViewerWindow::currentPage() const
{
    return browser->source();
}

void HelpViewerWindow::showPage(const QUrl& page)
{
    browser->setSource(page);
}

bool HelpViewerWindow::showManual()
{
    const QUrl manual = QUrl::fromLocalFile(manualFolder.absoluteFilePath(manualFile()));
    if (!browser->mayShow(manual))
        return false;
    showPage(manual);
    return true;
}

void HelpViewerWindow::showKeyword(const QModelIndex& entry)
{
    if (!entry.isValid())
        return;
    const QList<QHelpLink> links = engine.documentsForKeyword(entry.data().toString());
    if (!links.isEmpty())
        showPage(links.first().url);
}

void HelpViewerWindow::filterIndex(const QString& text)
{
    // The engine's model keeps the entries that contain the text and names
    // the one that fits best; it becomes the current entry.
    const QModelIndex best = engine.indexModel()->filter(text);
    const QModelIndex shown = sortedIndex->mapFromSource(best);
    if (shown.isValid())
        index->setCurrentIndex(shown);
}

void HelpViewerWindow::updateTitle()
{
    const QString title = browser->documentTitle();
    // A screen reader speaks the new page's title: the page itself when it
    // has the keyboard (a link followed), so the reader reads on from there;
    // else its title, at once or when the window comes to the front, with
    // the keyboard left where it is.
    if (browser->hasFocus() && isActiveWindow()) {
        browser->announcePage();
    } else {
        pageTitle->setGeometry(QRect(browser->mapTo(this, QPoint(0, 0)), QSize(browser->width(), 1)));
        pageTitle->setSpokenText(title.isEmpty() ? Caption : title);
        pageTitle->announce();
    }
    // A page whose title already names the help (the contents page) keeps it as is.
    if (title.isEmpty())
        setWindowTitle(Caption);
    else if (title.startsWith(Caption))
        setWindowTitle(title);
    else
        setWindowTitle(Caption + QStringLiteral(" – ") + title);
}
