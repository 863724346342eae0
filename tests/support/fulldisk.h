// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A file system of its own for one test, small enough to be filled to the
// last page: a tmpfs mounted over a temporary directory and unmounted at the
// end. Only root may mount one; otherwise IsMounted() is false and Reason()
// says why, for the test to skip with.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

class FullDisk {
public:
    explicit FullDisk(int kilobytes = 256)
    {
        if (!temp.isValid()) {
            whyNot = QStringLiteral("no temporary directory for the mount point");
            return;
        }
        if (::geteuid() != 0) {
            whyNot = QStringLiteral("mounting a small tmpfs to fill needs root (this is uid %1)")
                         .arg(::geteuid());
            return;
        }
        const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k,mode=0755";
        if (::mount("tmpfs", QFile::encodeName(temp.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                options.constData())
            != 0) {
            whyNot = QStringLiteral("mounting a tmpfs failed: %1")
                         .arg(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        mounted = true;
    }
    ~FullDisk()
    {
        if (mounted)
            ::umount2(QFile::encodeName(temp.path()).constData(), MNT_DETACH);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool isMounted() const { return mounted; }
    QString reason() const { return whyNot; }
    QString path() const { return temp.path(); }
    QString fillerName() const { return QStringLiteral(".filler"); }

    // Fills the file system, then frees `pages` pages of 4 KB again. True
    // when the file system was found full.
    bool fill(int pages = 0)
    {
        const QByteArray name = QFile::encodeName(QDir(path()).filePath(fillerName()));
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        const QByteArray block(4096, 'x');
        bool full = false;
        while (true) {
            const ssize_t written = ::write(fd, block.constData(), size_t(block.size()));
            if (written < 0 && errno == EINTR)
                continue;
            if (written < block.size()) {
                full = written >= 0 || errno == ENOSPC;
                break;
            }
        }
        const off_t size = ::lseek(fd, 0, SEEK_END);
        if (pages > 0)
            full = full && ::ftruncate(fd, std::max<off_t>(0, (size / 4096 - pages) * 4096)) == 0;
        ::close(fd);
        return full;
    }
    // Gives the filled space back.
    void empty() { QFile::remove(QDir(path()).filePath(fillerName())); }

private:
    QTemporaryDir temp;
    QString whyNot;
    bool mounted = false;
};
