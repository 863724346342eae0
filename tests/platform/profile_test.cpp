// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/profile.h"

#include "tempprofile.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <optional>
#include <unistd.h>

namespace {

// Checks the reading and writing of profile files byte for byte, in a temporary directory that
// TempProfile provides. Tables of cases put a file in place, call Profile and compare the value
// read or the whole file afterwards; further tests cover failing writes and the choice of
// directory. This bare name is what the calls pass, and Profile::PathFor resolves it to the same
// file that Put and Get use. The cases of a table share that one path, so each starts by removing
// the file.
const QString File = QStringLiteral("zumo.ini");

class ProfileTest : public ::testing::Test {
protected:
    // A failed ASSERT here makes GoogleTest skip the test body, so nothing runs without a valid
    // directory.
    void SetUp() override { ASSERT_TRUE(profile.IsValid()); }
    QString Path() const { return profile.Path(); }
    void Put(const QByteArray& bytes) const { ASSERT_TRUE(profile.Put(bytes)); }
    QByteArray Get() const { return profile.Get(); }

    TempProfile profile;
    // Initialised from `profile`, so it has to stay declared after it.
    const QString dir = profile.Dir();
};

// Takes the size because a QByteArray made from a bare literal ends at the first NUL. The size is
// counted by hand: 31 in "nulEndsLine" is 12 for the header line, 7 for "Witze=1", 2 NULs, 3 for
// "zz" and its line end, and 7 for "Sound=0".
QByteArray Bytes(const char* text, size_t size)
{
    return QByteArray(text, qsizetype(size));
}

struct ReadCase {
    const char* name;
    std::optional<QByteArray> content; // nullopt: no file at all
    QString section;
    QString key;
    // Counts like a C buffer with its closing NUL: "abcdef" read with 4 gives "abc", with 1 or 0
    // nothing. The default is cut the same way, "Vorgabe" to "Vor". ReadInt takes no size.
    int size;
    QString text; // ReadText with default "Vorgabe"
    // 77 means the key was not found. A key that is there but has no leading number gives 0,
    // "12abc" gives 12, and values beyond 16 bits are clamped, so 40000 becomes 32767 and -40000
    // becomes -32768.
    int number; // ReadInt with default 77
};

// Names match without regard to case, umlauts included, and the first match in the file wins; a
// later section of the same name is still searched when the earlier one lacks the key. Bytes are
// read as Windows-1252 unless a UTF-8 mark opens the file. The case with \x8A and \x9F uses
// letters that Latin-1 does not have at those places, so a Latin-1 reader would fail it.
TEST_F(ProfileTest, ReadsValuesByTheRules)
{
    const QString P = QStringLiteral("Parameter");
    const QString W = QStringLiteral("Witze");
    const QString V = QStringLiteral("Vorgabe");
    const ReadCase cases[] = {
        { "noFile", std::nullopt, P, W, 80, V, 77 },
        { "noSection", "[Lobe]\nWitze=3\n", P, W, 80, V, 77 },
        { "noKey", "[Parameter]\nSound=0\n", P, W, 80, V, 77 },
        { "plain", "[Parameter]\nWitze=20\n", P, W, 80, "20", 20 },
        { "lowerCaseNames", "[parameter]\nwitze=3\n", P, W, 80, "3", 3 },
        { "upperCaseQuery", "[Parameter]\nWitze=3\n", "PARAMETER", "wItZe", 80, "3", 3 },
        { "cp1252Letters",
            "[\xDC"
            "bung]\n\xE4pfel=\xD6l\n",
            QString::fromUtf8("übung"), QString::fromUtf8("ÄPFEL"), 80, QString::fromUtf8("Öl"), 0 },
        { "cp1252OnlyLetters",
            "[\x8A"
            "a]\n\x9F=1\n",
            QString::fromUtf8("ša"), QString::fromUtf8("ÿ"), 80, "1", 1 },
        { "numberThenText", "[Parameter]\nWitze=12abc\n", P, W, 80, "12abc", 12 },
        { "textOnly", "[Parameter]\nWitze=abc\n", P, W, 80, "abc", 0 },
        { "emptyValue", "[Parameter]\nWitze=\n", P, W, 80, "", 0 },
        { "negative", "[Parameter]\nWitze=-5x\n", P, W, 80, "-5x", -5 },
        { "plusSign", "[Parameter]\nWitze=+7\n", P, W, 80, "+7", 7 },
        { "signAlone", "[Parameter]\nWitze=- 5\n", P, W, 80, "- 5", 0 },
        { "leadingZeros", "[Parameter]\nWitze=007\n", P, W, 80, "007", 7 },
        { "largest16Bit", "[Parameter]\nWitze=32767\n", P, W, 80, "32767", 32767 },
        { "above16BitClamped", "[Parameter]\nWitze=40000\n", P, W, 80, "40000", 32767 },
        { "below16BitClamped", "[Parameter]\nWitze=-40000\n", P, W, 80, "-40000", -32768 },
        { "hugeClamped", "[Parameter]\nWitze=99999999999999999999999\n", P, W, 80, "99999999999999999999999",
            32767 },
        { "blanksAround", "  [ Parameter ]  ; Kopf\n\t Witze \t=  4 2 \t\n", P, W, 80, "4 2", 4 },
        { "equalsInValue", "[Lobe]\nLob1=a=b\n", "Lobe", "Lob1", 80, "a=b", 0 },
        { "cutToSizeLessOne", "[Parameter]\nHintergrund=abcdef\n", P, "Hintergrund", 4, "abc", 0 },
        { "sizeOne", "[Parameter]\nHintergrund=abcdef\n", P, "Hintergrund", 1, "", 0 },
        { "sizeZero", "[Parameter]\nHintergrund=abcdef\n", P, "Hintergrund", 0, "", 0 },
        { "defaultCut", "[Parameter]\n", P, W, 4, "Vor", 77 },
        { "crlf", "[Parameter]\r\nWitze=4\r\nSound=0\r\n", P, W, 80, "4", 4 },
        { "utf8Bom", "\xEF\xBB\xBF[Parameter]\nWitze=B\xC3\xA4r\n", P, W, 80, QString::fromUtf8("Bär"), 0 },
        { "umlautCp1252",
            "[Lobe]\nLob1=Gro\xDF"
            "artig\n",
            "Lobe", "lob1", 80, QString::fromUtf8("Großartig"), 0 },
        { "lineWithoutEquals", "[Parameter]\nWitze\nWitze=2\n", P, W, 80, "2", 2 },
        { "noFinalNewline", "[Parameter]\nWitze=9", P, W, 80, "9", 9 },
        { "nulEndsLine", Bytes("[Parameter]\nWitze=1\0\0zz\nSound=0", 31), P, W, 80, "1", 1 },
        { "nulLineSkipped", Bytes("[Parameter]\n\0\0\0\nWitze=6\n", 24), P, W, 80, "6", 6 },
        { "allNul", Bytes("\0\0\0\0\0\0\0\0", 8), P, W, 80, V, 77 },
        { "keyBeforeAnySection", "Witze=1\n[Parameter]\n", P, W, 80, V, 77 },
        { "commentedOut", "[Parameter]\n;Witze=5\n", P, W, 80, V, 77 },
        { "unclosedHeader", "[Parameter\nWitze=1\n", P, W, 80, V, 77 },
        { "firstOfDuplicates", "[Parameter]\nWitze=1\nWitze=2\n[parameter]\nWitze=3\n", P, W, 80, "1", 1 },
        { "laterDuplicateSection", "[Parameter]\nSound=1\n[Lobe]\n[PARAMETER]\nWitze=3\n", P, W, 80, "3", 3 },
        { "garbage", "\x01\xFF[\x80\x81]=]\n==\n\r\r\n[Parameter]\nWitze=8\n\xFE", P, W, 80, "8", 8 },
    };
    for (const auto& c : cases) {
        // Needed for "noFile" too, which would otherwise see the file of an earlier case.
        QFile::remove(Path());
        if (c.content)
            Put(*c.content);
        EXPECT_EQ(Profile::ReadText(c.section, c.key, QStringLiteral("Vorgabe"), c.size, File), c.text)
            << c.name;
        EXPECT_EQ(Profile::ReadInt(c.section, c.key, 77, File), c.number) << c.name;
    }
}

TEST_F(ProfileTest, ReadingWritesNothing)
{
    EXPECT_EQ(Profile::ReadInt("Parameter", "Witze", 20, File), 20);
    EXPECT_EQ(Profile::ReadText("Parameter", "Hintergrund", "schueler.bmp", 80, File), "schueler.bmp");
    EXPECT_FALSE(QFile::exists(dir)) << "the directory appears only with the first write";

    // Mixed with CRLF and without a final line end, so even a rewrite that only tidied the file
    // would show.
    const QByteArray old("[Parameter]\r\nWitze=3");
    Put(old);
    Profile::ReadInt("Parameter", "Witze", 20, File);
    Profile::ReadText("Neu", "Schluessel", "", 80, File);
    EXPECT_EQ(Get(), old);
}

struct WriteCase {
    const char* name;
    std::optional<QByteArray> before;
    QString section;
    QString key;
    QString value;
    // The whole file, so a change to any other line, line end or blank fails the case.
    QByteArray after;
};

// A changed value keeps the key's spelling, the blanks before the value and the file's line ends,
// but loses trailing blanks: "Aufgaben = 5   " becomes "Aufgaben = 12". A new key goes behind the
// last key of the first matching section, ahead of comments that follow it, and a new section gets
// a blank line before it. In a value CR and LF each turn into a blank, so "a\nj=9\r\n" cannot add
// a line of its own. Characters that Windows-1252 lacks become question marks.
TEST_F(ProfileTest, WriteChangesOnlyItsLine)
{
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
        { "nulTailOfChangedLineDropped", Bytes("[P]\nk=1\0junk\n\0\0\n", 17), "P", "k", "2",
            Bytes("[P]\nk=2\n\0\0\n", 12) },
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
        QFile::remove(Path());
        if (c.before)
            Put(*c.before);
        EXPECT_TRUE(Profile::WriteText(c.section, c.key, c.value, File)) << c.name;
        EXPECT_EQ(Get(), c.after) << c.name;
    }
}

TEST_F(ProfileTest, WrittenTextReadsBack)
{
    // The euro sign exists in Windows-1252 but not in Latin-1, so the round trip also shows which
    // of the two is used for a new file.
    const QString praise = QString::fromUtf8("Schön gemacht, Jürgen! 5 €");
    ASSERT_TRUE(Profile::WriteText("Lobe", "Lob1", praise, File));
    ASSERT_TRUE(Profile::WriteText("Lobe", "Anzahl", "1", File));
    // Asks in another case than was written, and after a second write to the same section.
    EXPECT_EQ(Profile::ReadText("lobe", "LOB1", "", 80, File), praise);
    EXPECT_EQ(Profile::ReadInt("Lobe", "Anzahl", 0, File), 1);
    EXPECT_EQ(Profile::ReadText("Lobe", "Lob2", "", 80, File), "");
}

TEST_F(ProfileTest, WriteFailsWhereNoFileCanBe)
{
    // Checks that hold for every user, root included.
    QFile blocker(dir);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.write("kein Verzeichnis");
    blocker.close();
    EXPECT_FALSE(Profile::WriteText("Parameter", "Sound", "0", File)) << "directory path is a file";
    // The failed write must not have removed or changed the file that was in its way.
    EXPECT_TRUE(blocker.open(QIODevice::ReadOnly));
    EXPECT_EQ(blocker.readAll(), "kein Verzeichnis");
    blocker.close();

    ASSERT_TRUE(QFile::remove(dir));
    // Makes a directory at the profile file's own path, together with its parent.
    ASSERT_TRUE(QDir().mkpath(Path()));
    EXPECT_FALSE(Profile::WriteText("Parameter", "Sound", "0", File)) << "file path is a directory";
    EXPECT_TRUE(QFileInfo(Path()).isDir());
    // Reading falls back to the default here instead of failing.
    EXPECT_EQ(Profile::ReadInt("Parameter", "Sound", 1, File), 1);
}

TEST_F(ProfileTest, FailedWriteLeavesOldFile)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "running as root: file permissions do not stop writes";
    const QByteArray old("[Parameter]\nSound=1\n");
    Put(old);

    // Replacing the file by a rename would need only a writable directory, so the refusal expected
    // here has to follow from the mode of the file itself.
    QFile::setPermissions(Path(), QFile::ReadOwner);
    EXPECT_FALSE(Profile::WriteText("Parameter", "Sound", "0", File)) << "read-only file";
    EXPECT_EQ(Get(), old);
    // Put back first, so that the next failure can come only from the directory.
    QFile::setPermissions(Path(), QFile::ReadOwner | QFile::WriteOwner);

    // The file can still be read and is writable itself, but nothing can be created or renamed
    // beside it. The write is expected to fail rather than overwrite the old bytes in place.
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_FALSE(Profile::WriteText("Parameter", "Sound", "0", File)) << "read-only directory";
    EXPECT_FALSE(Profile::WriteText("Parameter", "Witze", "3", "other.ini")) << "no new file either";
    // Restored so that the directory can be cleaned up afterwards.
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(Get(), old);
    // Hidden entries are listed as well, since a temporary file may have a name that starts with a
    // dot.
    EXPECT_EQ(
        QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList { File })
        << "no temporary file left behind";
}

TEST_F(ProfileTest, PathForBareAndDirectoryNames)
{
    // Only a bare name goes into the profile directory; one with a slash is returned as it is,
    // even when it is relative like "sub/zumo.ini".
    EXPECT_EQ(Profile::PathFor("system.ini"), dir + "/system.ini");
    EXPECT_EQ(Profile::PathFor("/tmp/x/zumo.ini"), "/tmp/x/zumo.ini");
    EXPECT_EQ(Profile::PathFor("sub/zumo.ini"), "sub/zumo.ini");

    // The real directory follows XDG_CONFIG_HOME when it is an absolute path
    // and ~/.config otherwise, as the starter profile script does.
    Profile::SetDirectoryForTesting(QString());
    // Need not exist, as PathFor is only asked for a path and no file is opened.
    const QString home = profile.Root() + "/home";
    const struct {
        const char* name;
        // Unset and empty are separate cases because the environment can tell them apart, though
        // both lead to ~/.config.
        std::optional<QByteArray> configHome; // nullopt: not set
        QString path;
    } cases[] = {
        { "absolute", profile.Root().toLocal8Bit() + "/conf", profile.Root() + "/conf/zumo/zumo.ini" },
        { "unset", std::nullopt, home + "/.config/zumo/zumo.ini" },
        { "empty", QByteArray(""), home + "/.config/zumo/zumo.ini" },
        { "relative", QByteArray("conf"), home + "/.config/zumo/zumo.ini" },
    };
    // Both are saved before the loop overwrites them; they apply to the whole process and would
    // reach later tests.
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", home.toLocal8Bit());
    for (const auto& c : cases) {
        if (c.configHome)
            qputenv("XDG_CONFIG_HOME", *c.configHome);
        else
            qunsetenv("XDG_CONFIG_HOME");
        // Compared as std::string so that a failure prints readable paths.
        EXPECT_EQ(Profile::PathFor("zumo.ini").toStdString(), c.path.toStdString()) << c.name;
    }
    // qgetenv returns a null array for an unset variable and an empty one for an empty value, so
    // the variable goes back to exactly the state it had.
    if (oldConfig.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", oldConfig);
    qputenv("HOME", oldHome);
}

} // namespace
