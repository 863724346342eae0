// SPDX-License-Identifier: GPL-3.0-or-later
#include "helpviewerclient.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// How long a freshly started viewer may take until it reads its FIFO.
constexpr int StartWaitMs = 5000;
}

HelpViewerClient::HelpViewerClient(QString viewerProgram, QString fifoPath)
    : viewer(std::move(viewerProgram))
    , fifo(std::move(fifoPath))
{
    // A viewer that ends between our open and our write must not end us too.
    std::signal(SIGPIPE, SIG_IGN);
}

QString HelpViewerClient::defaultViewer()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("zumo-hilfe"));
}

QString HelpViewerClient::defaultFifo()
{
    // No private folder, no FIFO: never one in a folder others may write to.
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return dir.isEmpty() ? QString() : QDir(dir).filePath(QStringLiteral("zumo-hilfe.fifo"));
}

bool HelpViewerClient::index()
{
    return send("index", true);
}

bool HelpViewerClient::context(int context)
{
    return send("context " + QByteArray::number(context), true);
}

bool HelpViewerClient::helpOnHelp()
{
    return send("helponhelp", true);
}

bool HelpViewerClient::manual()
{
    return send("manual", true);
}

bool HelpViewerClient::quit()
{
    return send("quit", false);
}

int HelpViewerClient::openFifo() const
{
    const QByteArray path = QFile::encodeName(fifo);
    struct stat info;
    if (lstat(path.constData(), &info) != 0 || !S_ISFIFO(info.st_mode)) {
        errno = ENXIO;
        return -1;
    }
    // Requests go only to our own viewer, never into someone else's FIFO.
    if (info.st_uid != geteuid()) {
        errno = EACCES;
        return -1;
    }
    // Non-blocking: without a reader this fails at once with ENXIO.
    return open(path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
}

bool HelpViewerClient::send(const QByteArray& request, bool mayStart)
{
    int fd = openFifo();
    if (fd < 0 && errno == ENXIO && mayStart && startViewer()) {
        const QDeadlineTimer deadline(StartWaitMs);
        while ((fd = openFifo()) < 0 && errno == ENXIO && !deadline.hasExpired())
            QThread::msleep(20);
    }
    if (fd < 0)
        return false;
    // One line, far below PIPE_BUF, so it arrives whole.
    const QByteArray line = request + '\n';
    const ssize_t written = write(fd, line.constData(), static_cast<size_t>(line.size()));
    close(fd);
    return written == line.size();
}

bool HelpViewerClient::startViewer()
{
    const QFileInfo program(viewer);
    if (!program.isFile() || !program.isExecutable())
        return false;
    const QByteArray path = QFile::encodeName(fifo);
    struct stat info;
    if (lstat(path.constData(), &info) == 0) {
        // What stands there and is not ours can be neither used nor removed.
        if (info.st_uid != geteuid())
            return false;
        if (!S_ISFIFO(info.st_mode))
            unlink(path.constData());
    }
    if (mkfifo(path.constData(), 0600) != 0 && errno != EEXIST)
        return false;
    // The shell opens the FIFO read-write as the viewer's standard input, so
    // the viewer never sees end-of-file between two requests. Both paths go
    // as positional arguments, never into the command text.
    qint64 pid = 0;
    const bool started = QProcess::startDetached(QStringLiteral("/bin/sh"),
        { QStringLiteral("-c"), QStringLiteral("exec \"$0\" <>\"$1\""), program.absoluteFilePath(), fifo },
        QDir::currentPath(), &pid);
    if (!started)
        return false;
    writePidFile(fifo + QStringLiteral(".pid"), pid);
    return true;
}

void HelpViewerClient::writePidFile(const QString& name, qint64 pid)
{
    // Written beside and renamed over the old one: a rename replaces a
    // symbolic link standing there instead of writing where it points.
    const QByteArray path = QFile::encodeName(name);
    QByteArray temporary = path + ".XXXXXX";
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return;
    const QByteArray line = QByteArray::number(pid) + '\n';
    const bool written = write(fd, line.constData(), static_cast<size_t>(line.size())) == line.size();
    if (close(fd) != 0 || !written || rename(temporary.constData(), path.constData()) != 0)
        unlink(temporary.constData());
}
