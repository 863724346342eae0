// SPDX-License-Identifier: GPL-3.0-or-later
// The help viewer's window over the built help collection, copied into a
// read-only folder as after installing: each request shows its page and
// brings the window back.
#include "app/helpviewer/helpviewerwindow.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QHelpEngine>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <gtest/gtest.h>

namespace {

class HelpViewerWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const QDir data(qEnvironmentVariable("ZUMO_DATA_DIR"));
        for (const char* name : { "zumo.qhc", "zumo.qch" }) {
            ASSERT_TRUE(QFile::copy(data.filePath(name), dir.filePath(name))) << name;
            QFile::setPermissions(dir.filePath(name), QFile::ReadOwner);
        }
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
        engine = std::make_unique<QHelpEngine>(dir.filePath("zumo.qhc"));
        engine->setReadOnly(true);
        ASSERT_TRUE(engine->setupData()) << qPrintable(engine->error());
        window = std::make_unique<HelpViewerWindow>(*engine);
    }
    void TearDown() override
    {
        window.reset();
        engine.reset();
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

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
        window->Show(c.request);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(window->CurrentPage().scheme(), "qthelp");
        const QString shown = window->findChild<QTextBrowser*>("page")->toPlainText();
        EXPECT_FALSE(shown.isEmpty());
    }
    // The pages on show can be gone back through.
    auto* back = window->findChild<QAction*>("back");
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->isEnabled());
    back->trigger();
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8("Zumo-Hilfe – Hilfe verwenden"));
}

TEST_F(HelpViewerWindowTest, ARequestBringsAMinimisedWindowBack)
{
    window->Show({ HelpRequestKind::Context, 6 });
    window->findChild<QTabWidget*>()->setCurrentIndex(1);
    window->showMinimized();
    ASSERT_TRUE(window->isMinimized());
    window->Show({ HelpRequestKind::Index });
    EXPECT_FALSE(window->isMinimized());
    EXPECT_EQ(window->findChild<QTabWidget*>()->currentIndex(), 0);
}
