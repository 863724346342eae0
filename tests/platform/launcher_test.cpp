// SPDX-License-Identifier: GPL-3.0-or-later
// Finding and starting outside programs: the candidates' order decides, only
// absolute directories of the search path count, and the arguments arrive
// as they were given.
#include "platform/launcher.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// Runs findProgram, SystemLauncher::start, desktopEntryProgram and webBrowserInstalled against
// real files in temporary directories, with small shell scripts standing in for the programs. The
// fixture lays out two search directories and a separate working directory before each of its
// tests, and makeProgram fills them. The tests then pass a search path directly or set PATH and
// let the launcher read it. Working directory, PATH and the XDG variables belong to the whole
// process, so they are saved before they are changed and put back at the end.
void makeProgram(const QString& path, const QByteArray& script = "#!/bin/sh\n", bool executable = true)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(script);
    // Writes out the buffered script and gives up the write handle; Linux can refuse to execute a
    // file that is still open for writing.
    file.close();
    QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
    if (executable)
        permissions |= QFile::ExeOwner;
    // setPermissions replaces the whole set, so without ExeOwner the file cannot be executed by
    // its owner, which is what the galculator case needs.
    ASSERT_TRUE(file.setPermissions(permissions));
}

class LauncherTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(first.isValid() && second.isValid() && work.isValid());
        makeProgram(first.filePath("xcalc"));
        makeProgram(second.filePath("kcalc"));
        makeProgram(second.filePath("xcalc"));
        makeProgram(first.filePath("galculator"), "#!/bin/sh\n", false);
        ASSERT_TRUE(QDir(first.path()).mkdir("mate-calc"));
        makeProgram(work.filePath("gnome-calculator"));
        // Must be read before setCurrent, or TearDown would lead back into the temporary
        // directory.
        previousDir = QDir::currentPath();
        QDir::setCurrent(work.path());
        previousPath = qgetenv("PATH");
    }
    void TearDown() override
    {
        // TearDown runs before the members are destroyed, so the process has left `work` by the
        // time its QTemporaryDir removes it.
        QDir::setCurrent(previousDir);
        qputenv("PATH", previousPath);
    }
    // `work` is left out on purpose: gnome-calculator exists only there, so finding it would mean
    // the working directory had been searched.
    QString defaultSearchPath() const { return first.path() + ":" + second.path(); }

    QTemporaryDir first;
    QTemporaryDir second;
    QTemporaryDir work;
    QString previousDir;
    QByteArray previousPath;
};

} // namespace

TEST_F(LauncherTest, TheFirstCandidateOnThePathWins)
{
    const struct {
        QStringList candidates;
        // Empty stands for defaultSearchPath(); the word SECOND is replaced by the path of
        // `second`, which is known only at run time.
        QString searchPath;
        QString found; // "" for none, else "<dir>/<name>" with dir 1 or 2
    } cases[] = {
        // The candidates' order goes before the directories' order.
        { { "kcalc", "xcalc" }, "", "2/kcalc" },
        { { "xcalc", "kcalc" }, "", "1/xcalc" },
        { { "gnome-calculator", "xcalc" }, "", "1/xcalc" },
        // Not executable, a directory, a path, nothing at all.
        { { "galculator", "mate-calc" }, "", "" },
        { { "../xcalc", "/bin/sh" }, "", "" },
        { {}, "", "" },
        // The working directory is never searched, in any spelling of it.
        { { "gnome-calculator" }, ".", "" },
        { { "gnome-calculator" }, ":.::", "" },
        { { "gnome-calculator", "kcalc" }, "./:SECOND", "2/kcalc" },
    };
    for (const auto& c : cases) {
        QString searchPath = c.searchPath.isEmpty() ? defaultSearchPath() : c.searchPath;
        searchPath.replace("SECOND", second.path());
        QString expected = c.found;
        // The mark is two characters long, so "1/xcalc" becomes the path of xcalc in `first`; an
        // empty expectation passes through unchanged.
        if (expected.startsWith("1/"))
            expected = first.filePath(expected.mid(2));
        else if (expected.startsWith("2/"))
            expected = second.filePath(expected.mid(2));
        EXPECT_EQ(findProgram(c.candidates, searchPath), expected)
            << qPrintable(c.candidates.join(',')) << " in " << qPrintable(searchPath);
    }
}

TEST_F(LauncherTest, StartsTheProgramWithItsArgumentsUntouched)
{
    const QString record = work.filePath("arguments.txt");
    // Replaces the kcalc from SetUp with a script that writes one line per argument. It fills a
    // .tmp file and renames it, so the record is complete as soon as it exists. mv has a full path
    // because PATH holds only the two test directories.
    makeProgram(second.filePath("kcalc"),
        QString(
            "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '%1.tmp'\n/bin/mv '%1.tmp' '%1'\n")
            .arg(record)
            .toUtf8());
    qputenv("PATH", defaultSearchPath().toUtf8());
    SystemLauncher launcher;
    // A shell in between would split the first at its blank, expand the second and end the command
    // at the third.
    const QStringList arguments = { "zwei Wörter", "$(touch geknackt)", ";ls", "-x" };
    ASSERT_EQ(launcher.start({ "gnome-calculator", "kcalc" }, arguments), LaunchResult::Started);

    // The script runs on its own after start has returned, so its record is awaited, for ten
    // seconds at most.
    const QDeadlineTimer deadline(10000);
    while (!QFile::exists(record) && !deadline.hasExpired())
        QThread::msleep(20);
    QFile file(record);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), arguments.join('\n') + '\n');
    EXPECT_FALSE(QFile::exists(work.filePath("geknackt")));
}

TEST_F(LauncherTest, AProgramNotFoundIsNotStarted)
{
    // With "." in front, gnome-calculator would be found in `work` if relative entries counted.
    qputenv("PATH", (".:" + defaultSearchPath()).toUtf8());
    SystemLauncher launcher;
    EXPECT_EQ(launcher.start({ "gnome-calculator" }), LaunchResult::NotFound);
    EXPECT_EQ(launcher.start({ "gnome-clocks", "galculator" }), LaunchResult::NotFound);
}

TEST_F(LauncherTest, AProgramFoundThatCannotRunIsAFailureNotAMissingProgram)
{
    // The file is there and executable, but its interpreter is not.
    makeProgram(second.filePath("kcalc"), "#!/nonexistent/interpreter\n");
    qputenv("PATH", defaultSearchPath().toUtf8());
    SystemLauncher launcher;
    // The system reports a missing interpreter with the same "no such file" error as a missing
    // program, so that error alone cannot tell Failed from NotFound.
    EXPECT_EQ(launcher.start({ "kcalc" }), LaunchResult::Failed);
}

TEST(DesktopEntry, TheProgramIsTheFirstWordOfTheMainGroupsExecLine)
{
    const struct {
        const char* entry;
        const char* program;
    } cases[] = {
        { "[Desktop Entry]\nName=Firefox\nExec=firefox-esr %u\n", "firefox-esr" },
        { "[Desktop Entry]\n  Exec=  \"/opt/my browser/run\" --new %U\n", "/opt/my browser/run" },
        { "[Desktop Action new]\nExec=other\n[Desktop Entry]\nExec=epiphany\n", "epiphany" },
        { "[Desktop Entry]\nName=Nothing\n[Desktop Action new]\nExec=other\n", "" },
        { "Exec=outside-any-group\n", "" },
        { "", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(desktopEntryProgram(c.entry), QString::fromUtf8(c.program)) << c.entry;
}

TEST_F(LauncherTest, AWebBrowserIsFoundByDebiansChoiceOrTheDesktopsSettings)
{
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME"), dataDirs = qgetenv("XDG_DATA_DIRS");
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid() && QDir(data.path()).mkdir("applications"));
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    // Points to a directory that does not exist, so desktop entries installed on the machine
    // cannot answer for the test.
    qputenv("XDG_DATA_DIRS", data.filePath("none").toUtf8());
    // The answer "../applications/fake.desktop" would reach this same entry if it were simply
    // appended to the applications directory, and is still expected to be refused.
    QFile entry(data.filePath("applications/fake.desktop"));
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    entry.write("[Desktop Entry]\nType=Application\nName=Fake\nExec=fakebrowser %u\n");
    entry.close();

    const struct {
        const char* name;
        QStringList programs; // made in `first`
        const char* answer; // what xdg-mime says, or nullptr for no xdg-mime
        bool found;
    } cases[] = {
        { "nothing", {}, nullptr, false },
        { "Debian's choice", { "x-www-browser" }, nullptr, true },
        { "the desktop's entry", { "fakebrowser" }, "fake.desktop", true },
        { "an entry whose program is gone", {}, "fake.desktop", false },
        { "no entry of that name", { "fakebrowser" }, "missing.desktop", false },
        { "no answer", { "fakebrowser" }, "", false },
        { "a path for an answer", { "fakebrowser" }, "../applications/fake.desktop", false },
    };
    for (const auto& c : cases) {
        // A new directory for each case, so no program is left over from the case before.
        QTemporaryDir bin;
        ASSERT_TRUE(bin.isValid());
        for (const QString& program : c.programs)
            makeProgram(bin.filePath(program));
        // nullptr leaves xdg-mime out altogether, while "" makes one that prints just an empty
        // line.
        if (c.answer)
            makeProgram(bin.filePath("xdg-mime"), QByteArray("#!/bin/sh\necho '") + c.answer + "'\n");
        EXPECT_EQ(webBrowserInstalled(bin.path() + ":" + second.path()), c.found) << c.name;
    }
    qputenv("XDG_DATA_HOME", dataHome);
    qputenv("XDG_DATA_DIRS", dataDirs);
}
