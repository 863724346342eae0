// SPDX-License-Identifier: GPL-3.0-or-later
#include "filewrite.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Writes all bytes to fd and makes sure they are on the disk.
bool writeAllAndSync(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        left -= written;
    }
    return ::fsync(fd) == 0;
}

} // namespace

bool replaceFileContents(const QString& path, const QByteArray& bytes)
{
    // QSaveFile buffers what it is given and, when the buffer cannot be
    // flushed, still renames the short file over the old one; so the bytes
    // are written here, unbuffered, and checked before it may commit.
    if (const QFileInfo target(path); target.exists() && !target.isFile())
        return false;
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (!writeAllAndSync(out.handle(), bytes) || out.error() != QFileDevice::NoError) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

NewFileResult createNewFile(const QString& path, const QByteArray& bytes)
{
    const QFileInfo target(path);
    if (target.exists() || target.isSymLink())
        return NewFileResult::AlreadyExists;
    QByteArray temporary = QFile::encodeName(path) + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return NewFileResult::Failed;
    // mkstemp makes the file private; a joke file gets the usual rights.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    const bool written = writeAllAndSync(fd, bytes);
    const bool closed = ::close(fd) == 0;
    NewFileResult result = NewFileResult::Failed;
    // link() gives the finished file its name only if nothing has that name.
    if (written && closed) {
        if (::link(temporary.constData(), QFile::encodeName(path).constData()) == 0)
            result = NewFileResult::Written;
        else if (errno == EEXIST)
            result = NewFileResult::AlreadyExists;
    }
    ::unlink(temporary.constData());
    return result;
}

NewFileResult moveToNewName(const QString& from, const QString& to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return NewFileResult::Written;
    if (errno == EEXIST)
        return NewFileResult::AlreadyExists;
    if (errno != EINVAL && errno != ENOSYS)
        return NewFileResult::Failed;
    // A file system that cannot rename without replacing: a second name,
    // which link() gives only when it is free, then the first one goes.
    if (::link(source.constData(), target.constData()) != 0)
        return errno == EEXIST ? NewFileResult::AlreadyExists : NewFileResult::Failed;
    ::unlink(source.constData());
    return NewFileResult::Written;
}
