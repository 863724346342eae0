// SPDX-License-Identifier: GPL-3.0-or-later
#include "helpviewerwindow.h"

#include <QAction>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QLineEdit>
#include <QMessageBox>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
const QString Caption = QStringLiteral("Zumo-Hilfe");
}

HelpBrowser::HelpBrowser(QHelpEngine& helpEngine, QWidget* parent)
    : QTextBrowser(parent)
    , engine(helpEngine)
{
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) {
        // Only pages of the help collection are followed.
        if (link.scheme() == QLatin1String("qthelp"))
            setSource(link);
    });
}

QVariant HelpBrowser::loadResource(int, const QUrl& name)
{
    if (name.scheme() == QLatin1String("qthelp"))
        return engine.fileData(name);
    return QVariant();
}

HelpViewerWindow::HelpViewerWindow(QHelpEngine& helpEngine)
    : engine(helpEngine)
    , browser(new HelpBrowser(helpEngine, this))
    , side(new QTabWidget(this))
    , indexFilter(new QLineEdit(this))
{
    setWindowTitle(Caption);
    setWindowIcon(QIcon(QStringLiteral(":/icons/1001.svg")));
    browser->setObjectName(QStringLiteral("page"));
    browser->setFont(QFont(QStringLiteral("DejaVu Sans"), 12));

    QHelpContentWidget* contents = engine.contentWidget();
    contents->setObjectName(QStringLiteral("contents"));
    contents->setHeaderHidden(true);
    connect(contents, &QHelpContentWidget::linkActivated, this, &HelpViewerWindow::ShowPage);
    connect(engine.contentModel(), &QHelpContentModel::contentsCreated, contents,
        [contents] { contents->expandToDepth(0); });
    side->addTab(contents, QStringLiteral("Inhalt"));

    auto* indexPage = new QWidget(side);
    auto* indexLayout = new QVBoxLayout(indexPage);
    indexLayout->setContentsMargins(4, 4, 4, 4);
    indexFilter->setPlaceholderText(QStringLiteral("Suchwort eingeben"));
    QHelpIndexWidget* index = engine.indexWidget();
    index->setObjectName(QStringLiteral("index"));
    indexLayout->addWidget(indexFilter);
    indexLayout->addWidget(index);
    connect(indexFilter, &QLineEdit::textChanged, index,
        [index](const QString& text) { index->filterIndices(text); });
    connect(indexFilter, &QLineEdit::returnPressed, index, &QHelpIndexWidget::activateCurrentItem);
    connect(index, &QHelpIndexWidget::documentActivated, this,
        [this](const QHelpLink& link, const QString&) { ShowPage(link.url); });
    connect(index, &QHelpIndexWidget::documentsActivated, this,
        [this](const QList<QHelpLink>& links, const QString&) {
            if (!links.isEmpty())
                ShowPage(links.first().url);
        });
    side->addTab(indexPage, QStringLiteral("Stichwörter"));

    auto* split = new QSplitter(this);
    split->addWidget(side);
    split->addWidget(browser);
    split->setStretchFactor(1, 1);
    split->setSizes({ 220, 560 });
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
    connect(home, &QAction::triggered, this, [this] { Show(HelpRequest { HelpRequestKind::Index }); });

    connect(browser, &QTextBrowser::sourceChanged, this, &HelpViewerWindow::UpdateTitle);
    resize(800, 560);
}

void HelpViewerWindow::Show(const HelpRequest& request)
{
    const QList<QHelpLink> links = engine.documentsForIdentifier(HelpKeywordFor(request));
    if (links.isEmpty()) {
        if (!isVisible())
            show();
        QMessageBox::warning(this, Caption,
            engine.registeredDocumentations().isEmpty()
                ? QStringLiteral("Die Hilfedatei zumo.qhc kann nicht geöffnet werden.")
                : QStringLiteral("Zu diesem Thema gibt es keine Hilfe."));
    } else {
        ShowPage(links.first().url);
    }
    if (request.kind == HelpRequestKind::Index)
        side->setCurrentIndex(0);
    // Brought back from the task bar and to the front, as if called up anew.
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}

QUrl HelpViewerWindow::CurrentPage() const
{
    return browser->source();
}

void HelpViewerWindow::ShowPage(const QUrl& page)
{
    browser->setSource(page);
}

void HelpViewerWindow::UpdateTitle()
{
    const QString title = browser->documentTitle();
    // A page whose title already names the help (the contents page) keeps it as is.
    if (title.isEmpty())
        setWindowTitle(Caption);
    else if (title.startsWith(Caption))
        setWindowTitle(title);
    else
        setWindowTitle(Caption + QStringLiteral(" – ") + title);
}
