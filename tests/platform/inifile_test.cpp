// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/inifile.h"

#include "fulldisk.h"
#include "tempprofile.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>
#include <gtest/gtest.h>
#include <optional>
#include <unistd.h>

namespace {

// Exercises IniFile and IniBatch against real files and compares the results byte for byte. The
// fixture's temporary profile supplies the directory: a test puts raw bytes there, calls the
// reader or writer by bare file name, and gets the bytes back. Tables cover the parsing and
// editing rules, and later tests cover failure by wrong file type, missing permission and a full
// disk. Separate writer processes test concurrent writes and sudden kills. The last test holds a
// batch to the same bytes as the equivalent single writes.
const QString File = QStringLiteral("zumo.ini");

class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(profile.isValid()); }
    QString path() const { return profile.path(); }
    // A failed ASSERT returns from this helper only. The test is marked as failed, but its body
    // goes on.
    void put(const QByteArray& bytes) const { ASSERT_TRUE(profile.put(bytes)); }
    QByteArray get() const { return profile.get(); }

    TempProfile profile;
    // Initialised from profile, so it must stay declared after it: members are constructed in the
    // order of declaration.
    const QString dir = profile.dir();
};

// Takes an explicit length because a QByteArray made from a bare literal stops at the first NUL.
// In the row "nulEndsLine" the 31 bytes are 12 for the header line, 7 for "Witze=1", 2 NULs, "zz",
// a line feed and 7 for "Sound=0".
QByteArray bytes(const char* text, size_t size)
{
    return QByteArray(text, qsizetype(size));
}

struct ReadCase {
    const char* name;
    std::optional<QByteArray> content; // nullopt: no file at all
    QString section;
    QString key;
    // Counts one place for a terminator, so at most size - 1 characters come back: size 4 turns
    // "abcdef" into "abc", and sizes 1 and 0 both give an empty text. The default is cut in the
    // same way, "Vorgabe" to "Vor".
    int size;
    QString text; // ReadText with default "Vorgabe"
    int number; // ReadInt with default 77
};

TEST_F(IniFileTest, ReadsValuesByTheRules)
{
    const QString p = QStringLiteral("Parameter");
    const QString w = QStringLiteral("Witze");
    const QString v = QStringLiteral("Vorgabe");
    // The default stands in only for a missing key. A key that exists without a leading number
    // reads as 0, not 77, and so does an empty value. Digits are taken up to the first other
    // character, so "4 2" gives 4 and "- 5" gives 0, and the result is clamped to 16 bits: 40000
    // becomes 32767. Names match without regard to case, also for CP1252 letters, so byte 8A (Š)
    // is found as "š". Of duplicate keys the first counts, and a NUL ends its line.
    const ReadCase cases[] = {
        { "noFile", std::nullopt, p, w, 80, v, 77 },
        { "noSection", "[Lobe]\nWitze=3\n", p, w, 80, v, 77 },
        { "noKey", "[Parameter]\nSound=0\n", p, w, 80, v, 77 },
        { "plain", "[Parameter]\nWitze=20\n", p, w, 80, "20", 20 },
        { "lowerCaseNames", "[parameter]\nwitze=3\n", p, w, 80, "3", 3 },
        { "upperCaseQuery", "[Parameter]\nWitze=3\n", "PARAMETER", "wItZe", 80, "3", 3 },
        { "cp1252Letters",
            "[\xDC"
            "bung]\n\xE4pfel=\xD6l\n",
            QString::fromUtf8("übung"), QString::fromUtf8("ÄPFEL"), 80, QString::fromUtf8("Öl"), 0 },
        { "cp1252OnlyLetters",
            "[\x8A"
            "a]\n\x9F=1\n",
            QString::fromUtf8("ša"), QString::fromUtf8("ÿ"), 80, "1", 1 },
        { "numberThenText", "[Parameter]\nWitze=12abc\n", p, w, 80, "12abc", 12 },
        { "textOnly", "[Parameter]\nWitze=abc\n", p, w, 80, "abc", 0 },
        { "emptyValue", "[Parameter]\nWitze=\n", p, w, 80, "", 0 },
        { "negative", "[Parameter]\nWitze=-5x\n", p, w, 80, "-5x", -5 },
        { "plusSign", "[Parameter]\nWitze=+7\n", p, w, 80, "+7", 7 },
        { "signAlone", "[Parameter]\nWitze=- 5\n", p, w, 80, "- 5", 0 },
        { "leadingZeros", "[Parameter]\nWitze=007\n", p, w, 80, "007", 7 },
        { "largest16Bit", "[Parameter]\nWitze=32767\n", p, w, 80, "32767", 32767 },
        { "above16BitClamped", "[Parameter]\nWitze=40000\n", p, w, 80, "40000", 32767 },
        { "below16BitClamped", "[Parameter]\nWitze=-40000\n", p, w, 80, "-40000", -32768 },
        { "hugeClamped", "[Parameter]\nWitze=99999999999999999999999\n", p, w, 80, "99999999999999999999999",
            32767 },
        { "blanksAround", "  [ Parameter ]  ; Kopf\n\t Witze \t=  4 2 \t\n", p, w, 80, "4 2", 4 },
        { "equalsInValue", "[Lobe]\nLob1=a=b\n", "Lobe", "Lob1", 80, "a=b", 0 },
        { "cutToSizeLessOne", "[Parameter]\nHintergrund=abcdef\n", p, "Hintergrund", 4, "abc", 0 },
        { "sizeOne", "[Parameter]\nHintergrund=abcdef\n", p, "Hintergrund", 1, "", 0 },
        { "sizeZero", "[Parameter]\nHintergrund=abcdef\n", p, "Hintergrund", 0, "", 0 },
        { "defaultCut", "[Parameter]\n", p, w, 4, "Vor", 77 },
        { "crlf", "[Parameter]\r\nWitze=4\r\nSound=0\r\n", p, w, 80, "4", 4 },
        { "bareCr", "[Lobe]\rLob1=x\r[Parameter]\rSound=0\rWitze=4\r", p, w, 80, "4", 4 },
        { "bareCrLastLine", "[Parameter]\nSound=0\nWitze=4\r", p, w, 80, "4", 4 },
        { "bareCrNoFinalBreak", "[Parameter]\rWitze=4", p, w, 80, "4", 4 },
        { "mixedBreaks", "[Parameter]\r\nSound=0\rAufgaben=3\nWitze=4\r\n", p, w, 80, "4", 4 },
        { "crlfIsOneBreak", "[Parameter]\r\n\r\nWitze=4\r\n", p, w, 80, "4", 4 },
        { "utf8Bom", "\xEF\xBB\xBF[Parameter]\nWitze=B\xC3\xA4r\n", p, w, 80, QString::fromUtf8("Bär"), 0 },
        { "umlautCp1252",
            "[Lobe]\nLob1=Gro\xDF"
            "artig\n",
            "Lobe", "lob1", 80, QString::fromUtf8("Großartig"), 0 },
        { "lineWithoutEquals", "[Parameter]\nWitze\nWitze=2\n", p, w, 80, "2", 2 },
        { "noFinalNewline", "[Parameter]\nWitze=9", p, w, 80, "9", 9 },
        { "nulEndsLine", bytes("[Parameter]\nWitze=1\0\0zz\nSound=0", 31), p, w, 80, "1", 1 },
        { "nulLineSkipped", bytes("[Parameter]\n\0\0\0\nWitze=6\n", 24), p, w, 80, "6", 6 },
        { "allNul", bytes("\0\0\0\0\0\0\0\0", 8), p, w, 80, v, 77 },
        { "keyBeforeAnySection", "Witze=1\n[Parameter]\n", p, w, 80, v, 77 },
        { "commentedOut", "[Parameter]\n;Witze=5\n", p, w, 80, v, 77 },
        { "unclosedHeader", "[Parameter\nWitze=1\n", p, w, 80, v, 77 },
        { "firstOfDuplicates", "[Parameter]\nWitze=1\nWitze=2\n[parameter]\nWitze=3\n", p, w, 80, "1", 1 },
        { "laterDuplicateSection", "[Parameter]\nSound=1\n[Lobe]\n[PARAMETER]\nWitze=3\n", p, w, 80, "3", 3 },
        { "garbage", "\x01\xFF[\x80\x81]=]\n==\n\r\r\n[Parameter]\nWitze=8\n\xFE", p, w, 80, "8", 8 },
    };
    for (const auto& c : cases) {
        // Each row starts without a file, so a nullopt row really meets a missing one instead of
        // the previous row's content.
        QFile::remove(path());
        if (c.content)
            put(*c.content);
        EXPECT_EQ(IniFile::readText(c.section, c.key, QStringLiteral("Vorgabe"), c.size, File), c.text)
            << c.name;
        EXPECT_EQ(IniFile::readInt(c.section, c.key, 77, File), c.number) << c.name;
    }
}

TEST_F(IniFileTest, ReadingWritesNothing)
{
    EXPECT_EQ(IniFile::readInt("Parameter", "Witze", 20, File), 20);
    EXPECT_EQ(IniFile::readText("Parameter", "Hintergrund", "schueler.bmp", 80, File), "schueler.bmp");
    // No test content has been put yet, so a directory found here could only come from the two
    // reads above.
    EXPECT_FALSE(QFile::exists(dir)) << "the directory appears only with the first write";

    // Mixed form on purpose: a CRLF break and no final line break. A reader that wrote the file
    // back in tidied form would change these bytes.
    const QByteArray old("[Parameter]\r\nWitze=3");
    put(old);
    IniFile::readInt("Parameter", "Witze", 20, File);
    IniFile::readText("Neu", "Schluessel", "", 80, File);
    EXPECT_EQ(get(), old);
}

struct WriteCase {
    const char* name;
    std::optional<QByteArray> before;
    QString section;
    QString key;
    QString value;
    // The complete file expected afterwards, line breaks and NUL bytes included.
    QByteArray after;
};

TEST_F(IniFileTest, WriteChangesOnlyItsLine)
{
    // A replaced value keeps the blanks around the equals sign but loses those behind the old
    // value: "Aufgaben = 5   " becomes "Aufgaben = 12". A key found in a later duplicate section
    // is changed there, while a new key goes into the first one, behind its last key and before
    // trailing comments. A new section is set off by one blank line unless one is already there.
    // CR and LF inside a value each turn into a blank, so "a\nj=9\r\n" cannot create a second key
    // j.
    const WriteCase cases[] = {
        { "noFile", std::nullopt, "Parameter", "Sound", "0", "[Parameter]\nSound=0\n" },
        { "emptyFile", "", "Parameter", "Sound", "0", "[Parameter]\nSound=0\n" },
        { "replaceKeepsEverythingElse",
            "; Zumo\r\n\r\n[Parameter]\r\nAufgaben = 5   \r\nNotiz ohne Gleich\r\n\r\n[Fremd]\r\nx=1\r\n\r\n",
            "Parameter", "Aufgaben", "12",
            "; Zumo\r\n\r\n[Parameter]\r\nAufgaben = 12\r\nNotiz ohne Gleich\r\n\r\n[Fremd]\r\nx=1\r\n\r\n" },
        { "keepsSpellingInFile", "[parameter]\nwitze=3\n", "Parameter", "Witze", "4",
            "[parameter]\nwitze=4\n" },
        { "emptyValue", "[P]\nk=\nz=1", "P", "k", "v", "[P]\nk=v\nz=1" },
        { "valueAtEndWithoutNewline", "[P]\nk=1", "P", "k", "22", "[P]\nk=22" },
        { "nulTailOfChangedLineKept", bytes("[P]\nk=1\0junk\n\0\0\n", 17), "P", "k", "2",
            bytes("[P]\nk=2\0junk\n\0\0\n", 17) },
        { "valueBeforeNulReplacedOnly", bytes("[P]\nk=1 \0=x\r\nz=2\r\n", 18), "P", "k", "33",
            bytes("[P]\nk=33\0=x\r\nz=2\r\n", 18) },
        { "bareCrFileReplace", "[P]\rHintergrund=a.bmp\rWitze=3\r", "P", "Witze", "7",
            "[P]\rHintergrund=a.bmp\rWitze=7\r" },
        { "bareCrFileNewKeyNotJoined", "[Parameter]\rHintergrund=zumo.bmp\r", "Parameter", "Witze", "7",
            "[Parameter]\rHintergrund=zumo.bmp\rWitze=7\r" },
        { "lastLineEndsInCr", "[Parameter]\nHintergrund=zumo.bmp\r", "Parameter", "Witze", "7",
            "[Parameter]\nHintergrund=zumo.bmp\rWitze=7\n" },
        { "mixedBreaksEachKept", "[P]\r\na=1\rb=2\nc=3\r\n", "P", "b", "9", "[P]\r\na=1\rb=9\nc=3\r\n" },
        { "newSectionFollowsBareCr", "[A]\rx=1\r", "B", "y", "2", "[A]\rx=1\r\r[B]\ry=2\r" },
        { "newKeyAfterLastKeyOfSection", "[A]\nx=1\n; Ende A\n\n[B]\ny=2\n", "a", "z", "3",
            "[A]\nx=1\nz=3\n; Ende A\n\n[B]\ny=2\n" },
        { "newKeyInEmptySection", "[A]\n\n[B]\n", "A", "z", "3", "[A]\nz=3\n\n[B]\n" },
        { "newKeyHeaderWithoutNewline", "[A]", "A", "z", "3", "[A]\nz=3\n" },
        { "newKeyGoesToFirstOfDuplicates", "[A]\nx=1\n[B]\n[A]\ny=2\n", "A", "z", "3",
            "[A]\nx=1\nz=3\n[B]\n[A]\ny=2\n" },
        { "keyInLaterDuplicateChanged", "[A]\nx=1\n[a]\ny=2\n", "A", "y", "5", "[A]\nx=1\n[a]\ny=5\n" },
        { "newSectionAfterBlankLine", "[A]\nx=1\n", "B", "y", "2", "[A]\nx=1\n\n[B]\ny=2\n" },
        { "newSectionNoFinalNewline", "[A]\nx=1", "B", "y", "2", "[A]\nx=1\n\n[B]\ny=2\n" },
        { "newSectionFollowsCrlf", "[A]\r\nx=1\r\n\r\n", "B", "y", "2", "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n" },
        { "umlautAsCp1252", "[P]\nk=1\n", "P", "k", QString::fromUtf8("Bär ß"), "[P]\nk=B\xE4r \xDF\n" },
        { "missingCharAsQuestionMark", "", "P", "k", QString::fromUtf8("Łódź"),
            "[P]\nk=?\xF3"
            "d?\n" },
        { "lineBreaksInValueBecomeBlanks", "[P]\nk=1\nj=2\n", "P", "k", "a\nj=9\r\n",
            "[P]\nk=a j=9  \nj=2\n" },
        { "utf8FileStaysUtf8", "\xEF\xBB\xBF[P]\nk=1\n", "P", "k", QString::fromUtf8("Bär"),
            "\xEF\xBB\xBF[P]\nk=B\xC3\xA4r\n" },
    };
    for (const auto& c : cases) {
        QFile::remove(path());
        // Without this step the file stays absent, and writeText has to create it.
        if (c.before)
            put(*c.before);
        EXPECT_TRUE(IniFile::writeText(c.section, c.key, c.value, File)) << c.name;
        EXPECT_EQ(get(), c.after) << c.name;
    }
}

TEST_F(IniFileTest, WrittenTextReadsBack)
{
    // All these characters, the euro sign included, exist in CP1252. A character outside it would
    // come back as a question mark, since the new file has no UTF-8 mark.
    const QString praise = QString::fromUtf8("Schön gemacht, Jürgen! 5 €");
    ASSERT_TRUE(IniFile::writeText("Lobe", "Lob1", praise, File));
    // The second write must find the section made by the first and add to it, or Lob1 would be
    // lost or the section doubled.
    ASSERT_TRUE(IniFile::writeText("Lobe", "Anzahl", "1", File));
    EXPECT_EQ(IniFile::readText("lobe", "LOB1", "", 80, File), praise);
    EXPECT_EQ(IniFile::readInt("Lobe", "Anzahl", 0, File), 1);
    EXPECT_EQ(IniFile::readText("Lobe", "Lob2", "", 80, File), "");
}

TEST_F(IniFileTest, WriteFailsWhereNoFileCanBe)
{
    // Checks that hold for every user, root included.
    QFile blocker(dir);
    // An ordinary file now occupies the path where the profile directory belongs. Permission bits
    // would not stop root, but this does.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.write("kein Verzeichnis");
    blocker.close();
    EXPECT_FALSE(IniFile::writeText("Parameter", "Sound", "0", File)) << "directory path is a file";
    EXPECT_TRUE(blocker.open(QIODevice::ReadOnly));
    EXPECT_EQ(blocker.readAll(), "kein Verzeichnis");
    blocker.close();

    // The blocking file has to go first, because mkpath could not create a directory beneath it.
    // The path of the ini file itself then becomes a directory.
    ASSERT_TRUE(QFile::remove(dir));
    ASSERT_TRUE(QDir().mkpath(path()));
    EXPECT_FALSE(IniFile::writeText("Parameter", "Sound", "0", File)) << "file path is a directory";
    EXPECT_TRUE(QFileInfo(path()).isDir());
    // A directory in the file's place reads like a missing file, so the default 1 comes back.
    EXPECT_EQ(IniFile::readInt("Parameter", "Sound", 1, File), 1);
}

TEST_F(IniFileTest, FailedWriteLeavesOldFile)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "running as root: file permissions do not stop writes";
    const QByteArray old("[Parameter]\nSound=1\n");
    put(old);

    // Renaming a new file over an old one needs write permission on the directory, not on the old
    // file. Refusing a read-only file is therefore a rule of its own, tested while the directory
    // is still writable.
    QFile::setPermissions(path(), QFile::ReadOwner);
    EXPECT_FALSE(IniFile::writeText("Parameter", "Sound", "0", File)) << "read-only file";
    EXPECT_EQ(get(), old);
    // The file is made writable again so that the next failures can come only from the directory.
    QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner);

    // The execute right stays, so the file can still be reached and read. Only creating, renaming
    // and removing entries is barred.
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_FALSE(IniFile::writeText("Parameter", "Sound", "0", File)) << "read-only directory";
    EXPECT_FALSE(IniFile::writeText("Parameter", "Witze", "3", "other.ini")) << "no new file either";
    // Restored before the checks below.
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(get(), old);
    // Hidden entries are listed too, since a leftover temporary file might have a name that starts
    // with a dot.
    QStringList left = QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    left.removeAll(File + ".lock"); // the writers' lock stays by design
    EXPECT_EQ(left, QStringList { File }) << "no temporary file left behind";
}

TEST_F(IniFileTest, PathForBareAndDirectoryNames)
{
    // Only a bare name is placed in the profile directory. A name containing a slash is returned
    // as it stands, even a relative one such as "sub/zumo.ini".
    EXPECT_EQ(IniFile::pathFor("system.ini"), dir + "/system.ini");
    EXPECT_EQ(IniFile::pathFor("/tmp/x/zumo.ini"), "/tmp/x/zumo.ini");
    EXPECT_EQ(IniFile::pathFor("sub/zumo.ini"), "sub/zumo.ini");

    // The real directory follows XDG_CONFIG_HOME when it is an absolute path
    // and ~/.config otherwise, as the starter profile script does.
    IniFile::setDirectoryForTesting(QString());
    const QString home = profile.root() + "/home";
    const struct {
        const char* name;
        std::optional<QByteArray> configHome; // nullopt: not set
        QString path;
    } cases[] = {
        { "absolute", profile.root().toLocal8Bit() + "/conf", profile.root() + "/conf/zumo/zumo.ini" },
        { "unset", std::nullopt, home + "/.config/zumo/zumo.ini" },
        { "empty", QByteArray(""), home + "/.config/zumo/zumo.ini" },
        { "relative", QByteArray("conf"), home + "/.config/zumo/zumo.ini" },
    };
    // qgetenv gives a null array for a variable that is not set and an empty, non-null one for a
    // variable set to nothing. The isNull check below relies on this to put back the same state.
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", home.toLocal8Bit());
    for (const auto& c : cases) {
        if (c.configHome)
            qputenv("XDG_CONFIG_HOME", *c.configHome);
        else
            qunsetenv("XDG_CONFIG_HOME");
        // EXPECT rather than ASSERT: an early return would skip the lines that restore the
        // environment for later tests.
        EXPECT_EQ(IniFile::pathFor("zumo.ini").toStdString(), c.path.toStdString()) << c.name;
    }
    if (oldConfig.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", oldConfig);
    qputenv("HOME", oldHome);
}

// A file large enough that a new copy of it needs several pages of disk.
QByteArray largeProfile()
{
    QByteArray bytes(
        "[Parameter]\r\nAufgaben=5\r\nWitze=25\r\nHintergrund=zumo.bmp\r\nSound=1\r\n\r\n[Lobe]\r\n");
    // The 400 entries bring the file to 18272 bytes, which is five pages of 4096. The 0 to 2 pages
    // left free by the full disk test therefore cannot hold a copy.
    for (int n = 1; n <= 400; ++n)
        bytes += "Lob" + QByteArray::number(n) + "=Das hast du prima gemacht, Nummer " + QByteArray::number(n)
            + "\r\n";
    bytes += "Anzahl=400\r\n";
    return bytes;
}

TEST_F(IniFileTest, AWriteOnAFullDiskFailsAndLeavesTheOldFile)
{
    FullDisk disk;
    if (!disk.isMounted())
        GTEST_SKIP() << disk.reason().toStdString();
    IniFile::setDirectoryForTesting(disk.path());
    const QString path = IniFile::pathFor(File);
    const QByteArray old = largeProfile();
    {
        // The inner block closes the file, and so flushes it, before the disk is filled.
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        ASSERT_EQ(out.write(old), old.size());
    }
    // The marker text differs from any expected content, so a file that has vanished shows up as
    // such instead of as an empty one.
    const auto onDisk = [&] {
        QFile in(path);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<no file>");
    };
    // Lists whatever is left besides the ini file, its lock and the filler that uses up the space.
    // Anything else would be the remains of a failed write.
    const auto others = [&] {
        QStringList names
            = QDir(disk.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        names.removeAll(File);
        names.removeAll(File + ".lock");
        names.removeAll(disk.fillerName());
        return names;
    };
    // Full to the last page, and with room for the lock but not for the copy.
    for (const int freePages : { 0, 1, 2 }) {
        ASSERT_TRUE(disk.fill(freePages)) << freePages;
        EXPECT_FALSE(IniFile::writeText("Parameter", "Witze", "9", File)) << freePages << " pages free";
        EXPECT_EQ(onDisk(), old) << freePages << " pages free";
        // The batch takes the same test as the single write: it adds a new key and changes an
        // existing one, and when commit fails neither may reach the file.
        IniBatch batch(File);
        batch.writeText("Lobe", "Lob401", "Neu");
        batch.writeText("Lobe", "Anzahl", "401");
        EXPECT_FALSE(batch.commit()) << freePages << " pages free";
        EXPECT_EQ(onDisk(), old) << freePages << " pages free";
        EXPECT_EQ(others(), QStringList()) << freePages << " pages free: nothing left behind";
        disk.empty();
    }
    // With room again the same write goes through: no lock was left stuck.
    EXPECT_TRUE(IniFile::writeText("Parameter", "Witze", "9", File));
    EXPECT_EQ(IniFile::readInt("Parameter", "Witze", 0, File), 9);
    // Lob400 is the last entry before Anzahl, so its full text shows that the rewritten file was
    // not cut short.
    EXPECT_EQ(IniFile::readText("Lobe", "Lob400", "", 80, File), "Das hast du prima gemacht, Nummer 400");
}

// Starts the separate writer program on one key of the section Parameter, with a first value and a
// number of writes. The calls below expect values counting up by one, so 1001 with 200 writes ends
// at 1200. The caller owns the returned process and must wait for it or kill it.
QProcess* startWriter(const QString& path, const QString& key, int first, int count)
{
    auto* writer = new QProcess;
    writer->setProgram(QStringLiteral(PROFILE_WRITER));
    writer->setArguments({ path, "Parameter", key, QString::number(first), QString::number(count) });
    writer->setProcessChannelMode(QProcess::ForwardedChannels);
    writer->start();
    return writer;
}

TEST_F(IniFileTest, TwoProgramsWritingAtOnceLoseNothing)
{
    // Each writer changes its own key many times over; every change reads
    // the file, so a reader that took the file being replaced by the other
    // writer for a missing one would rebuild it from nothing.
    const QByteArray untouched("Aufgaben=5\nWitze=25\nHintergrund=zumo.bmp\n");
    for (int round = 0; round < 3; ++round) {
        // Each round starts from a file without Eins and Zwei, so both writers also compete in
        // adding a key, not only in changing one.
        put("[Parameter]\n" + untouched + "\n[Lobe]\nAnzahl=1\nLob1=Super\n");
        std::unique_ptr<QProcess> a(startWriter(path(), "Eins", 1, 200));
        std::unique_ptr<QProcess> b(startWriter(path(), "Zwei", 1001, 200));
        // Meanwhile a third program only reads: the untouched value is
        // always there, however often the file is replaced under it.
        ASSERT_TRUE(a->waitForStarted() && b->waitForStarted());
        int reads = 0;
        int misread = 0;
        while (a->state() != QProcess::NotRunning || b->state() != QProcess::NotRunning) {
            ++reads;
            // The default -1 differs from the stored 25, so a file that is briefly missing, empty
            // or incomplete counts as a misread.
            if (IniFile::readInt("Parameter", "Witze", -1, File) != 25)
                ++misread;
            // No event loop runs here, so QProcess notices that a writer has ended only through
            // these calls. A timeout of 0 polls without blocking; without them state() would stay
            // at Running and the loop would not end.
            a->waitForFinished(0);
            b->waitForFinished(0);
        }
        EXPECT_EQ(misread, 0) << round << ": of " << reads << " reads";
        for (QProcess* writer : { a.get(), b.get() }) {
            EXPECT_EQ(writer->exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(writer->exitCode(), 0) << "every write succeeded";
        }
        const QByteArray after = get();
        EXPECT_TRUE(after.startsWith("[Parameter]\n" + untouched)) << round << ": " << after.toStdString();
        EXPECT_TRUE(after.endsWith("\n[Lobe]\nAnzahl=1\nLob1=Super\n"))
            << round << ": " << after.toStdString();
        EXPECT_EQ(IniFile::readInt("Parameter", "Eins", 0, File), 200) << round;
        EXPECT_EQ(IniFile::readInt("Parameter", "Zwei", 0, File), 1200) << round;
        // Only the length is compared, because either writer may add its key first and the order
        // of Eins and Zwei is open. With both values already checked, a doubled line would still
        // make the file too long.
        EXPECT_EQ(after.size(),
            ("[Parameter]\n" + untouched + "Eins=200\nZwei=1200\n\n[Lobe]\nAnzahl=1\nLob1=Super\n").size())
            << round << ": nothing doubled";
    }
}

TEST_F(IniFileTest, AWriterKilledAtAnyMomentLeavesTheOldOrTheNewFile)
{
    QByteArray rest;
    for (int n = 1; n <= 300; ++n)
        rest += "Lob" + QByteArray::number(n) + "=Toll gemacht " + QByteArray::number(n) + "\r\n";
    // Builds the whole file for one counter value. Comparing against it finds a torn or mixed file
    // anywhere, not just a wrong number.
    const auto withValue = [&](int value) {
        return "[Parameter]\r\nWitze=25\r\nZaehler=" + QByteArray::number(value) + "\r\n\r\n[Lobe]\r\n"
            + rest;
    };
    put(withValue(0));
    // The seed is random for each run and printed with every failure in the loop, so the sequence
    // of delays can be repeated.
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    const QRegularExpression counter(QStringLiteral("Zaehler=(\\d+)\r\n"));
    int last = 0;
    for (int kill = 0; kill < 40; ++kill) {
        // Continues one above the value last found. A million writes are far more than fit into
        // the delay below, so the kill meets a writer still at work.
        std::unique_ptr<QProcess> writer(startWriter(path(), "Zaehler", last + 1, 1000000));
        ASSERT_TRUE(writer->waitForStarted());
        // Between 1 and just under 40 milliseconds, so a kill can fall before the first write as
        // well as in the middle of a later one.
        QThread::usleep(random.bounded(1000, 40000));
        // On Unix this sends SIGKILL, which the writer cannot catch. It gets no chance to remove a
        // temporary file or release its lock.
        writer->kill();
        ASSERT_TRUE(writer->waitForFinished());
        const QByteArray after = get();
        const QRegularExpressionMatch match = counter.match(QString::fromLatin1(after));
        ASSERT_TRUE(match.hasMatch())
            << "seed " << seed << ", kill " << kill << ": " << after.left(200).toStdString();
        const int value = match.captured(1).toInt();
        ASSERT_EQ(after, withValue(value)) << "seed " << seed << ", kill " << kill;
        // Equal is allowed: a writer killed before its first write leaves the old value. A smaller
        // one would mean that a finished write was undone.
        EXPECT_GE(value, last) << "seed " << seed << ", kill " << kill;
        last = value;
    }
    // The lock a killed writer held is taken over at once.
    EXPECT_TRUE(IniFile::writeText("Parameter", "Zaehler", "7", File));
    EXPECT_EQ(get(), withValue(7));
    // Guards against an empty success: if no writer ever got as far as writing, every comparison
    // above would hold trivially.
    EXPECT_GT(last, 0) << "the writers got their writes done between the kills";
}

TEST_F(IniFileTest, ABatchReadsOnceAndWritesWhatSingleWritesWould)
{
    const QByteArray before(
        "[Lobe]\r\nAnzahl=3\r\nLob1=a\r\nLob2=b\r\nLob3=c\r\nLob4=alt\r\n\r\n[Fremd]\r\nx=1\r\n");
    // Mixes the cases that must agree: a changed key, a new one set twice, names in other case and
    // a new section with two keys. Lob5 ends as "neuer" behind Lob4, and "lobe" with "LOB2"
    // changes the existing Lob2 without renaming it.
    const std::vector<IniBatch::Change> changes = {
        { "Lobe", "Lob1", "eins" },
        { "Lobe", "Lob5", "neu" },
        { "lobe", "LOB2", "zwei" },
        { "Lobe", "Lob5", "neuer" }, // the last value of a key counts
        { "Farben", "Red", "1" },
        { "Farben", "Green", "2" },
        { "Lobe", "Anzahl", "5" },
    };
    put(before);
    for (const auto& change : changes)
        ASSERT_TRUE(IniFile::writeText(change.section, change.key, change.value, File));
    // The outcome of the single writes serves as the expected result, so the batch is measured
    // against writeText itself and not against a hand-written file.
    const QByteArray single = get();

    put(before);
    IniBatch batch(File);
    EXPECT_EQ(batch.readInt("Lobe", "Anzahl", 0), 3);
    for (const auto& change : changes)
        batch.writeText(change.section, change.key, change.value);
    EXPECT_EQ(get(), before) << "nothing is written before Commit";
    EXPECT_EQ(batch.readText("LOBE", "lob5", "", 80), "neuer") << "the batch reads its own writes";
    // The size limit works as in IniFile::readText: size 3 leaves two characters of "alt".
    EXPECT_EQ(batch.readText("Lobe", "Lob4", "", 3), "al");
    EXPECT_EQ(batch.readInt("Farben", "Blue", 255), 255);
    EXPECT_TRUE(batch.commit());
    EXPECT_EQ(get(), single);
    EXPECT_EQ(batch.readInt("Lobe", "Anzahl", 0), 5) << "after Commit the batch reads the file as written";

    // A change made by another program between reading and Commit is kept.
    put(before);
    IniBatch late(File);
    late.writeText("Lobe", "Lob1", "eins");
    // This write lands while late still holds its change. Commit must apply just that change to
    // the file as it then stands; writing back an older copy would return x to 1.
    ASSERT_TRUE(IniFile::writeText("Fremd", "x", "2", File));
    EXPECT_TRUE(late.commit());
    EXPECT_EQ(IniFile::readInt("Fremd", "x", 0, File), 2);
    EXPECT_EQ(IniFile::readText("Lobe", "Lob1", "", 80, File), "eins");
    EXPECT_TRUE(IniBatch(File).commit()) << "a batch without changes writes nothing";
}

} // namespace
