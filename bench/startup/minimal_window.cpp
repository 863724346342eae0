// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for Zumo's start-up: the least a Qt Widgets program with the
// same window needs (a 620 x 440 main window with a menu bar, a status bar and
// a bitmap as its client), built by the same toolchain.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QStatusBar>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setFixedSize(620, 440);
    window.menuBar()
        ->addMenu(QStringLiteral("&Datei"))
        ->addAction(QStringLiteral("&Beenden"), &app, &QApplication::quit);
    window.statusBar()->showMessage(QStringLiteral("F1 Hilfe"));
    auto* picture = new QLabel;
    picture->setPixmap(QPixmap(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString()));
    window.setCentralWidget(picture);
    window.show();
    return app.exec();
}
