// SPDX-License-Identifier: GPL-3.0-or-later
#include "filewrite.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Writes all bytes to fd; errno tells why not.
bool writeAll(int fd, QByteArrayView bytes)
{
    const char* data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written == 0)
            errno = EIO;
        if (written <= 0)
            return false;
        data += written;
        left -= written;
    }
    return true;
}

// Writes all bytes to fd and makes sure they are on the disk.
bool writeAllAndSync(int fd, const QByteArray& bytes)
{
    return writeAll(fd, bytes) && ::fsync(fd) == 0;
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

QString errorPhrase(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("kein Platz mehr frei");
    case EACCES:
    case EPERM:
    case EROFS:
        return QStringLiteral("keine Berechtigung");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("der Ordner fehlt");
    case EISDIR:
        return QStringLiteral("das ist ein Ordner");
    case EPIPE:
        return QStringLiteral("der Empfänger liest nicht mehr");
    case EBADF:
        return QStringLiteral("die Ausgabe ist geschlossen");
    case ENXIO:
        return QStringLiteral("niemand liest daraus");
    case ENOTBLK:
        return QStringLiteral("das ist ein Gerät für Datenträger");
    default:
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

OutputFile::OutputFile() = default;

OutputFile::~OutputFile()
{
    discard();
}

bool OutputFile::fail(int error)
{
    failed = true;
    reason = errorPhrase(error);
    return false;
}

bool OutputFile::open(const QString& path, Fifo fifo)
{
    discard();
    target = path;
    failed = false;
    reason.clear();
    if (path == QLatin1String("-")) {
        // A closed standard output: writing to descriptor 1 could reach
        // whatever file was opened next under that number.
        const int flags = ::fcntl(STDOUT_FILENO, F_GETFL);
        if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY)
            return fail(EBADF);
        fd = STDOUT_FILENO;
        ownsDescriptor = false;
        return true;
    }
    const QByteArray name = QFile::encodeName(path);
    struct stat existing;
    if (::stat(name.constData(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
        if (S_ISDIR(existing.st_mode))
            return fail(EISDIR);
        if (S_ISBLK(existing.st_mode))
            return fail(ENOTBLK);
        // Never replaced: written into as it stands.
        const int flags = O_WRONLY | O_NOCTTY | O_CLOEXEC | (fifo == Fifo::NeedReader ? O_NONBLOCK : 0);
        const int stream = ::open(name.constData(), flags);
        if (stream < 0)
            return fail(errno);
        struct stat opened;
        if (::fstat(stream, &opened) != 0 || S_ISREG(opened.st_mode) || S_ISDIR(opened.st_mode)
            || S_ISBLK(opened.st_mode)) {
            // Something else took the name meanwhile: not ours to write into.
            ::close(stream);
            return fail(EBUSY);
        }
        if (flags & O_NONBLOCK)
            ::fcntl(stream, F_SETFL, ::fcntl(stream, F_GETFL) & ~O_NONBLOCK);
        fd = stream;
        ownsDescriptor = true;
        return true;
    }
    replacement = std::make_unique<QSaveFile>(path);
    // Unbuffered, so a full disk shows at the write that hits it.
    if (!replacement->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        const int error = errno ? errno : EACCES;
        replacement.reset();
        return fail(error);
    }
    fd = replacement->handle();
    ownsDescriptor = false;
    return true;
}

bool OutputFile::write(QByteArrayView bytes)
{
    if (failed || fd < 0)
        return false;
    if (!writeAll(fd, bytes))
        return fail(errno);
    return true;
}

bool OutputFile::commit()
{
    if (failed || fd < 0)
        return false;
    if (replacement) {
        if (::fsync(fd) != 0 || replacement->error() != QFileDevice::NoError) {
            const int error = errno ? errno : EIO;
            discard();
            return fail(error);
        }
        const bool committed = replacement->commit();
        replacement.reset();
        fd = -1;
        return committed || fail(EIO);
    }
    const bool closed = !ownsDescriptor || ::close(fd) == 0;
    const int error = errno;
    fd = -1;
    return closed || fail(error);
}

void OutputFile::discard()
{
    if (replacement)
        replacement->cancelWriting();
    replacement.reset();
    if (ownsDescriptor && fd >= 0)
        ::close(fd);
    fd = -1;
    ownsDescriptor = false;
}
