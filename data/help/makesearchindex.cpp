// SPDX-License-Identifier: GPL-3.0-or-later
// Makes the full-text search index of a help collection, beside it (Qt Help
// keeps it in the folder "." + the collection's name). The help viewer opens
// the collection read-only, since an installed data folder cannot be
// written, so it searches the index made here when the program is built.
//   makesearchindex COLLECTION.qhc
#include <QGuiApplication>
#include <QHelpEngine>
#include <QHelpSearchEngine>
#include <cstdio>

int main(int argc, char** argv)
{
    // The indexer reads the pages with Qt's text layout, which needs a GUI
    // application; a build needs no display for it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "Aufruf: makesearchindex SAMMLUNG.qhc\n");
        return 2;
    }
    QHelpEngine engine(QString::fromLocal8Bit(argv[1]));
    engine.setReadOnly(true);
    if (!engine.setupData()) {
        std::fprintf(stderr, "makesearchindex: %s\n", qPrintable(engine.error()));
        return 1;
    }
    if (engine.registeredDocumentations().isEmpty()) {
        std::fprintf(stderr, "makesearchindex: %s enthält keine Hilfe\n", argv[1]);
        return 1;
    }
    QHelpSearchEngine* search = engine.searchEngine();
    QObject::connect(search, &QHelpSearchEngine::indexingFinished, &application, &QGuiApplication::quit);
    search->reindexDocumentation();
    return QGuiApplication::exec();
}
