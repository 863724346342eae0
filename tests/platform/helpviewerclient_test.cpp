// SPDX-License-Identifier: GPL-3.0-or-later
// The help engine over a stand-in viewer that writes down each line it reads:
// the first request starts it, later ones reuse it, quit ends it, and quit
// alone never starts it.
#include "platform/helpviewerclient.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class HelpViewerClientTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        viewer = dir.filePath("viewer");
        QFile script(viewer);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // Each start and each line read are logged; "quit" ends it.
        script.write(
            QString("#!/bin/sh\necho started >> '%1'\n"
                    "while read line; do echo \"$line\" >> '%1'; [ \"$line\" = quit ] && exit 0; done\n")
                .arg(logFile())
                .toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        fifo = dir.filePath("hilfe.fifo");
    }
    void TearDown() override
    {
        // A stand-in still running after a failed check must not outlive the test.
        QFile pidFile(fifo + ".pid");
        if (pidFile.open(QIODevice::ReadOnly)) {
            const pid_t pid = pidFile.readAll().trimmed().toInt();
            if (pid > 0 && running(pid))
                kill(pid, SIGTERM);
        }
    }
    QString logFile() const { return dir.filePath("log.txt"); }
    QStringList logLines() const
    {
        QFile log(logFile());
        if (!log.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    // Waits until the log holds `count` lines (or gives up) and returns it.
    QStringList waitForLog(int count) const
    {
        const QDeadlineTimer deadline(10000);
        while (logLines().size() < count && !deadline.hasExpired())
            QThread::msleep(20);
        return logLines();
    }
    static bool running(pid_t pid)
    {
        QFile stat(QString("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            return false;
        const QByteArray fields = stat.readAll();
        return !fields.contains(") Z ");
    }

    QTemporaryDir dir;
    QString viewer;
    QString fifo;
};

} // namespace

TEST_F(HelpViewerClientTest, StartsTheViewerOnceAndReusesIt)
{
    HelpViewerClient help(viewer, fifo);
    EXPECT_TRUE(help.context(117));
    EXPECT_TRUE(help.index());
    EXPECT_EQ(waitForLog(3), (QStringList { "started", "context 117", "index" }));
    struct stat info;
    ASSERT_EQ(stat(QFile::encodeName(fifo).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // Another program's engine finds the same viewer.
    HelpViewerClient other(viewer, fifo);
    EXPECT_TRUE(other.helpOnHelp());
    EXPECT_TRUE(other.manual());
    EXPECT_TRUE(help.quit());
    EXPECT_EQ(
        waitForLog(6), (QStringList { "started", "context 117", "index", "helponhelp", "manual", "quit" }));
}

TEST_F(HelpViewerClientTest, QuitStartsNothingAndAViewerThatEndedIsStartedAgain)
{
    HelpViewerClient help(viewer, fifo);
    EXPECT_FALSE(help.quit());
    EXPECT_TRUE(logLines().isEmpty());

    EXPECT_TRUE(help.context(6));
    EXPECT_TRUE(help.quit());
    waitForLog(3);
    QFile pidFile(fifo + ".pid");
    ASSERT_TRUE(pidFile.open(QIODevice::ReadOnly));
    const pid_t pid = pidFile.readAll().trimmed().toInt();
    const QDeadlineTimer deadline(10000);
    while (running(pid) && !deadline.hasExpired())
        QThread::msleep(20);
    ASSERT_FALSE(running(pid));

    EXPECT_FALSE(help.quit());
    EXPECT_TRUE(help.context(3000));
    EXPECT_EQ(waitForLog(5), (QStringList { "started", "context 6", "quit", "started", "context 3000" }));
    EXPECT_TRUE(help.quit());
}

TEST_F(HelpViewerClientTest, WithoutTheViewerNoRequestIsTaken)
{
    const struct {
        QString viewer;
        QString fifo;
    } cases[] = {
        { dir.filePath("fehlt"), fifo },
        { dir.path(), fifo },
        // A FIFO in a folder that does not exist cannot be made.
        { viewer, dir.filePath("fehlt/hilfe.fifo") },
        // No private folder for it.
        { viewer, QString() },
    };
    for (const auto& c : cases) {
        HelpViewerClient help(c.viewer, c.fifo);
        EXPECT_FALSE(help.index()) << qPrintable(c.viewer) << " " << qPrintable(c.fifo);
        EXPECT_FALSE(help.context(117));
    }
    EXPECT_TRUE(logLines().isEmpty());
}

TEST_F(HelpViewerClientTest, AFileInThePlaceOfTheFifoIsReplaced)
{
    QFile stray(fifo);
    ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
    stray.write("alt\n");
    stray.close();
    HelpViewerClient help(viewer, fifo);
    EXPECT_TRUE(help.index());
    EXPECT_EQ(waitForLog(2), (QStringList { "started", "index" }));
    EXPECT_TRUE(help.quit());
    waitForLog(3);
}

// A symbolic link in the place of the pid file is replaced, never written
// through: the file it points to stays as it was.
TEST_F(HelpViewerClientTest, ThePidFileNeverFollowsALink)
{
    const QString victim = dir.filePath("victim.txt");
    QFile file(victim);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("keep me\n");
    file.close();
    ASSERT_TRUE(QFile::link(victim, fifo + ".pid"));

    HelpViewerClient help(viewer, fifo);
    EXPECT_TRUE(help.index());
    EXPECT_EQ(waitForLog(2), (QStringList { "started", "index" }));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "keep me\n");
    const QFileInfo pidFile(fifo + ".pid");
    EXPECT_FALSE(pidFile.isSymLink());
    EXPECT_TRUE(pidFile.isFile());
    EXPECT_EQ(QDir(dir.path()).entryList({ "hilfe.fifo.pid.*" }, QDir::Files | QDir::Hidden), QStringList());
    EXPECT_TRUE(help.quit());
    waitForLog(3);
}

// A FIFO of another user is neither written to nor replaced: the request
// fails. Only root can hand a FIFO to another user.
TEST_F(HelpViewerClientTest, AnotherUsersFifoIsNeverUsed)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to give the FIFO to another user";
    const QByteArray path = QFile::encodeName(fifo);
    ASSERT_EQ(mkfifo(path.constData(), 0666), 0);
    ASSERT_EQ(chmod(path.constData(), 0666), 0);
    ASSERT_EQ(chown(path.constData(), 65534, 65534), 0);
    // Someone reads it, so a request would go through if it were allowed.
    const int reader = open(path.constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    HelpViewerClient help(viewer, fifo);
    EXPECT_FALSE(help.index());
    EXPECT_FALSE(help.quit());
    char byte;
    EXPECT_LE(read(reader, &byte, 1), 0);
    close(reader);
    struct stat info;
    ASSERT_EQ(lstat(path.constData(), &info), 0);
    EXPECT_EQ(info.st_uid, 65534u);
    EXPECT_TRUE(logLines().isEmpty());
}
