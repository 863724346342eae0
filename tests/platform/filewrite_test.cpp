// SPDX-License-Identifier: GPL-3.0-or-later
// The one writer and the one opener of plain files, over every kind of thing
// a name can stand for: a regular file, a symbolic link, a FIFO, a folder, a
// device node, nothing, and a file on a full disk.
#include "fulldisk.h"
#include "platform/filewrite.h"
#include "platform/regularfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

const QByteArray OldBytes("old contents\n");
const QByteArray NewBytes("new contents, longer than the old\n");

enum class Target { RegularFile, LinkToFile, DanglingLink, Fifo, Folder, Device, BlockDevice, Nothing };

struct TargetCase {
    const char* name;
    Target target;
    bool written; // replaceFileContents succeeds
    bool opened; // openRegularFile succeeds
    bool missing; // openRegularFile reports that nothing has the name
    bool streamed; // OutputFile writes and commits
};

class FileWriteTest : public testing::TestWithParam<TargetCase> {
protected:
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    // Makes `target` stand under "target"; a link points to "real".
    QString make(Target target)
    {
        const QString name = path("target");
        const auto writeReal = [&] {
            QFile file(path("real"));
            return file.open(QIODevice::WriteOnly) && file.write(OldBytes) == OldBytes.size();
        };
        switch (target) {
        case Target::RegularFile: {
            QFile file(name);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(OldBytes) == OldBytes.size());
            break;
        }
        case Target::LinkToFile:
            EXPECT_TRUE(writeReal());
            EXPECT_TRUE(QFile::link(path("real"), name));
            break;
        case Target::DanglingLink:
            EXPECT_TRUE(QFile::link(path("real"), name));
            break;
        case Target::Fifo:
            EXPECT_EQ(::mkfifo(QFile::encodeName(name).constData(), 0600), 0);
            break;
        case Target::Folder:
            EXPECT_TRUE(QDir().mkdir(name));
            break;
        case Target::Device:
            // A node of the null device of its own, so that a faulty write
            // could not replace the system's.
            if (!makeNode(name, S_IFCHR, "/dev/null"))
                return QString();
            break;
        case Target::BlockDevice:
            // A loop device's node: nothing may be written into a disk.
            if (::mknod(QFile::encodeName(name).constData(), S_IFBLK | 0600, makedev(7, 0)) != 0)
                return QString();
            break;
        case Target::Nothing:
            break;
        }
        return name;
    }

    // A device node like the system's `device`, made under `name`.
    static bool makeNode(const QString& name, mode_t type, const char* device)
    {
        struct stat system;
        return ::stat(device, &system) == 0
            && ::mknod(QFile::encodeName(name).constData(), type | 0600, system.st_rdev) == 0;
    }

    // A file or a link's file holds the new bytes; anything else still
    // stands as it was; no temporary file is left beside it.
    void expectWrittenOrKept(Target target, const QString& name) const
    {
        const QFileInfo after(name);
        switch (target) {
        case Target::RegularFile:
        case Target::Nothing:
            EXPECT_EQ(contents(name), NewBytes);
            break;
        case Target::LinkToFile:
        case Target::DanglingLink:
            // The link stays and leads to the new contents.
            EXPECT_TRUE(after.isSymLink());
            EXPECT_EQ(contents(path("real")), NewBytes);
            break;
        case Target::Fifo:
        case Target::Device:
        case Target::BlockDevice:
            EXPECT_FALSE(after.isFile());
            EXPECT_FALSE(after.isDir());
            EXPECT_TRUE(after.exists());
            break;
        case Target::Folder:
            EXPECT_TRUE(after.isDir());
            break;
        }
        QStringList names
            = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        names.removeAll(QStringLiteral("target"));
        names.removeAll(QStringLiteral("real"));
        EXPECT_TRUE(names.isEmpty()) << qPrintable(names.join(QLatin1Char(' ')));
    }

    static QByteArray contents(const QString& name)
    {
        QFile file(name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
    }

    QTemporaryDir dir;
};

TEST_P(FileWriteTest, ReplacingAFile)
{
    const TargetCase& c = GetParam();
    const QString name = make(c.target);
    if (name.isEmpty())
        GTEST_SKIP() << "making a device node needs root";
    EXPECT_EQ(replaceFileContents(name, NewBytes), c.written);
    expectWrittenOrKept(c.target, name);
}

TEST_P(FileWriteTest, OpeningAFile)
{
    const TargetCase& c = GetParam();
    const QString name = make(c.target);
    if (name.isEmpty())
        GTEST_SKIP() << "making a device node needs root";
    QFile file;
    bool missing = !c.missing;
    EXPECT_EQ(openRegularFile(file, name, &missing), c.opened);
    EXPECT_EQ(missing, c.missing);
    EXPECT_EQ(file.isOpen(), c.opened);
    if (c.opened) {
        EXPECT_EQ(file.readAll(), OldBytes);
    }
}

// Streamed: a file is replaced whole as above; a FIFO or a character device
// is written into and stays what it is; a folder or a disk is refused.
TEST_P(FileWriteTest, StreamingIntoAFile)
{
    const TargetCase& c = GetParam();
    const QString name = make(c.target);
    if (name.isEmpty())
        GTEST_SKIP() << "making a device node needs root";
    // The FIFO's reader, there before the writer, as a script's would be.
    int reader = -1;
    if (c.target == Target::Fifo)
        reader = ::open(QFile::encodeName(name).constData(), O_RDONLY | O_NONBLOCK);
    OutputFile out;
    const bool opened = out.open(name, OutputFile::Fifo::NeedReader);
    const bool streamed
        = opened && out.write(NewBytes.first(10)) && out.write(NewBytes.sliced(10)) && out.commit();
    EXPECT_EQ(streamed, c.streamed) << qPrintable(out.failure());
    EXPECT_EQ(out.failure().isEmpty(), c.streamed);
    if (c.target == Target::Fifo) {
        QByteArray got(100, '\0');
        got.resize(std::max<qsizetype>(0, ::read(reader, got.data(), got.size())));
        ::close(reader);
        EXPECT_EQ(got, NewBytes);
    }
    expectWrittenOrKept(c.target, name);
}

INSTANTIATE_TEST_SUITE_P(Targets, FileWriteTest,
    testing::Values(TargetCase { "RegularFile", Target::RegularFile, true, true, false, true },
        TargetCase { "LinkToFile", Target::LinkToFile, true, true, false, true },
        TargetCase { "DanglingLink", Target::DanglingLink, true, false, true, true },
        TargetCase { "Fifo", Target::Fifo, false, false, false, true },
        TargetCase { "Folder", Target::Folder, false, false, false, false },
        TargetCase { "Device", Target::Device, false, false, false, true },
        TargetCase { "BlockDevice", Target::BlockDevice, false, false, false, false },
        TargetCase { "Nothing", Target::Nothing, true, false, true, true }),
    [](const testing::TestParamInfo<TargetCase>& info) { return std::string(info.param.name); });

// Full to the last page, or with room for a little but not for the new
// bytes: the write fails, the old file stays byte for byte, and nothing is
// left beside it.
TEST(FileWrite, AFullDiskLeavesTheOldFile)
{
    FullDisk disk;
    if (!disk.isMounted())
        GTEST_SKIP() << disk.reason().toStdString();
    const QString name = QDir(disk.path()).filePath(QStringLiteral("target"));
    const QByteArray old(20000, 'o');
    {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(old), old.size());
    }
    const QByteArray larger(40000, 'n');
    for (const int freePages : { 0, 1, 2 }) {
        ASSERT_TRUE(disk.fill(freePages)) << freePages;
        EXPECT_FALSE(replaceFileContents(name, larger)) << freePages;
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), old) << freePages;
        EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden).size(), 2) << freePages;
        disk.empty();
    }
    EXPECT_TRUE(replaceFileContents(name, larger));
}

// A stream that cannot take the bytes (the full device, a FIFO nobody reads,
// a closed standard output) fails at once and says why; a discarded or
// failed replacement leaves the old file as it was.
TEST(FileWrite, AStreamThatCannotTakeTheBytesFails)
{
    QTemporaryDir dir;
    const QString full = dir.filePath(QStringLiteral("full"));
    struct stat system;
    if (::stat("/dev/full", &system) != 0
        || ::mknod(QFile::encodeName(full).constData(), S_IFCHR | 0600, system.st_rdev) != 0)
        GTEST_SKIP() << "making a device node needs root";
    OutputFile out;
    ASSERT_TRUE(out.open(full));
    EXPECT_TRUE(out.isStream());
    EXPECT_FALSE(out.write(NewBytes));
    EXPECT_EQ(out.failure(), QStringLiteral("kein Platz mehr frei"));
    EXPECT_FALSE(out.commit());
    EXPECT_FALSE(QFileInfo(full).isFile());

    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_FALSE(out.open(fifo, OutputFile::Fifo::NeedReader));
    EXPECT_EQ(out.failure(), QStringLiteral("niemand liest daraus"));

    const QString file = dir.filePath(QStringLiteral("file"));
    ASSERT_TRUE(replaceFileContents(file, OldBytes));
    ASSERT_TRUE(out.open(file));
    EXPECT_FALSE(out.isStream());
    ASSERT_TRUE(out.write(NewBytes));
    out.discard();
    QFile kept(file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), OldBytes);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// A full disk fails the write that meets it; the old file stays.
TEST(FileWrite, AStreamedReplacementOnAFullDiskLeavesTheOldFile)
{
    FullDisk disk;
    if (!disk.isMounted())
        GTEST_SKIP() << disk.reason().toStdString();
    const QString name = QDir(disk.path()).filePath(QStringLiteral("target"));
    ASSERT_TRUE(replaceFileContents(name, OldBytes));
    ASSERT_TRUE(disk.fill(1));
    OutputFile out;
    ASSERT_TRUE(out.open(name));
    const QByteArray chunk(16384, 'n');
    bool written = true;
    for (int i = 0; i < 8 && written; ++i)
        written = out.write(chunk);
    EXPECT_FALSE(written && out.commit());
    EXPECT_EQ(out.failure(), QStringLiteral("kein Platz mehr frei"));
    out.discard();
    QFile kept(name);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), OldBytes);
}

} // namespace
