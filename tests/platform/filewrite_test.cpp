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
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

const QByteArray OldBytes("old contents\n");
const QByteArray NewBytes("new contents, longer than the old\n");

enum class Target { RegularFile, LinkToFile, DanglingLink, Fifo, Folder, Device, Nothing };

struct TargetCase {
    const char* name;
    Target target;
    bool written; // replaceFileContents succeeds
    bool opened; // openRegularFile succeeds
    bool missing; // openRegularFile reports that nothing has the name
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
        case Target::Device: {
            // A node of the null device of its own, so that a faulty write
            // could not replace the system's.
            struct stat null;
            if (::stat("/dev/null", &null) != 0
                || ::mknod(QFile::encodeName(name).constData(), S_IFCHR | 0600, null.st_rdev) != 0)
                return QString();
            break;
        }
        case Target::Nothing:
            break;
        }
        return name;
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
    const QFileInfo after(name);
    switch (c.target) {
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
        EXPECT_FALSE(after.isFile());
        EXPECT_FALSE(after.isDir());
        EXPECT_TRUE(after.exists());
        break;
    case Target::Folder:
        EXPECT_TRUE(after.isDir());
        break;
    }
    // No temporary file is left beside the target.
    QStringList names = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    names.removeAll(QStringLiteral("target"));
    names.removeAll(QStringLiteral("real"));
    EXPECT_TRUE(names.isEmpty()) << qPrintable(names.join(QLatin1Char(' ')));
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

INSTANTIATE_TEST_SUITE_P(Targets, FileWriteTest,
    testing::Values(TargetCase { "RegularFile", Target::RegularFile, true, true, false },
        TargetCase { "LinkToFile", Target::LinkToFile, true, true, false },
        TargetCase { "DanglingLink", Target::DanglingLink, true, false, true },
        TargetCase { "Fifo", Target::Fifo, false, false, false },
        TargetCase { "Folder", Target::Folder, false, false, false },
        TargetCase { "Device", Target::Device, false, false, false },
        TargetCase { "Nothing", Target::Nothing, true, false, true }),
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

} // namespace
