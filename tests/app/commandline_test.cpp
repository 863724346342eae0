// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/commandline.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {
// Feeds argument lists to parseCommandLine and compares the action, the export file and the class
// server that come back. The rows of one table run through a single parameterised test, which also
// ties the presence of an error text to refusal. Two plain tests after the table check the usage
// text, the wording of errors, and the overload that takes main()'s count and byte strings. The
// paths are only compared as text; no file is opened or written.
struct Case {
    const char* name;
    QStringList arguments;
    CommandLineAction action;
    // Empty in the rows that refuse, so a refusal must not hand back a file it had already read:
    // exportTwice expects no "a".
    QString file;
    // The default lets rows that do not concern the class server leave this out. An empty string
    // is also what --setup-class without a value must give.
    QString classServer = {};
};

// GoogleTest finds this through the namespace of Case and uses it to describe a parameter, so a
// failure shows the row's name and not the bytes of the struct. Moved to another namespace it
// would no longer be found.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class CommandLineTest : public testing::TestWithParam<Case> { };

TEST_P(CommandLineTest, ReadsTheProgramsOwnOptions)
{
    const CommandLine line = parseCommandLine(GetParam().arguments);
    EXPECT_EQ(line.action, GetParam().action);
    EXPECT_EQ(line.exportFile, GetParam().file);
    EXPECT_EQ(line.classServer, GetParam().classServer);
    // Both sides are bools and have to agree: a refusal carries a text (false and false), any
    // other action carries none (true and true).
    EXPECT_EQ(line.error.isEmpty(), line.action != CommandLineAction::Refuse);
}

const QString Csv = QStringLiteral("/tmp/f.csv");

// The lambda at the end makes each row's name part of the test's name, so GoogleTest needs the
// names unique and built from letters, digits and underscores. A file may begin with "-" only if
// it is "-" alone: "-x" is refused, "./--help" passes because it begins with a dot. The value of
// --setup-class is optional, so a following --help is read as an option of its own and wins.
INSTANTIATE_TEST_SUITE_P(Arguments, CommandLineTest,
    testing::Values(Case { "none", {}, CommandLineAction::Run, {} },
        Case { "help", { "--help" }, CommandLineAction::Help, {} },
        Case { "shortHelp", { "-h" }, CommandLineAction::Help, {} },
        Case { "export", { "--export-progress", Csv }, CommandLineAction::ExportProgress, Csv },
        Case { "exportEquals", { "--export-progress=" + Csv }, CommandLineAction::ExportProgress, Csv },
        Case { "exportToStdout", { "--export-progress", "-" }, CommandLineAction::ExportProgress, "-" },
        Case { "exportNoFile", { "--export-progress" }, CommandLineAction::Refuse, {} },
        Case { "exportEmptyFile", { "--export-progress=" }, CommandLineAction::Refuse, {} },
        Case { "exportTwice", { "--export-progress", "a", "--export-progress", "b" },
            CommandLineAction::Refuse, {} },
        Case { "summary", { "--export-summary", Csv }, CommandLineAction::ExportSummary, Csv },
        Case { "summaryEquals", { "--export-summary=-" }, CommandLineAction::ExportSummary, "-" },
        Case { "summaryNoFile", { "--export-summary" }, CommandLineAction::Refuse, {} },
        Case { "summaryAndProgress", { "--export-summary", "a", "--export-progress", "b" },
            CommandLineAction::Refuse, {} },
        // An option where the file belongs is not taken for a file name.
        Case { "exportOptionAsFile", { "--export-progress", "--help" }, CommandLineAction::Refuse, {} },
        Case { "exportEqualsOption", { "--export-progress=-x" }, CommandLineAction::Refuse, {} },
        Case { "summaryOptionAsFile", { "--export-summary", "-h" }, CommandLineAction::Refuse, {} },
        Case { "exportDotSlashDash", { "--export-progress", "./--help" }, CommandLineAction::ExportProgress,
            "./--help" },
        Case { "unknown", { "--bogus" }, CommandLineAction::Refuse, {} },
        Case { "unknownShort", { "-x" }, CommandLineAction::Refuse, {} },
        Case { "stray", { "datei.txt" }, CommandLineAction::Refuse, {} },
        // Qt's own options are Qt's business, with their values.
        Case { "qtPlatform", { "-platform", "offscreen" }, CommandLineAction::Run, {} },
        Case { "qtDisplayThenHelp", { "--display", ":3", "--help" }, CommandLineAction::Help, {} },
        Case { "qtStyleEquals", { "-style=fusion", "-reverse" }, CommandLineAction::Run, {} },
        // The class server to set up, the configured one unless given.
        Case { "setUpConfiguredClass", { "--setup-class" }, CommandLineAction::SetUpClass, {} },
        Case { "setUpGivenClass", { "--setup-class", "host=schule dbname=zumo" },
            CommandLineAction::SetUpClass, {}, "host=schule dbname=zumo" },
        Case { "setUpClassEquals", { "--setup-class=zumo-klasse" }, CommandLineAction::SetUpClass, {},
            "zumo-klasse" },
        Case { "setUpClassThenHelp", { "--setup-class", "--help" }, CommandLineAction::Help, {} },
        Case { "setUpClassAndExport", { "--setup-class", "--export-progress", "a" },
            CommandLineAction::Refuse, {} },
        Case { "exportAndSetUpClass", { "--export-summary", "a", "--setup-class" }, CommandLineAction::Refuse,
            {} },
        Case { "setUpClassTwice", { "--setup-class", "a", "--setup-class" }, CommandLineAction::Refuse, {} },
        Case { "setUpClassStray", { "--setup-class", "a", "b" }, CommandLineAction::Refuse, {} }),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(CommandLine, UsageNamesEveryOption)
{
    EXPECT_TRUE(usageText().startsWith(QStringLiteral("Aufruf: zumo")));
    EXPECT_TRUE(usageText().contains(QStringLiteral("--export-progress DATEI")));
    EXPECT_TRUE(usageText().contains(QStringLiteral("--export-summary DATEI")));
    EXPECT_TRUE(usageText().contains(QStringLiteral("--help")));
    EXPECT_TRUE(usageText().contains(QStringLiteral("--setup-class [VERBINDUNG]")));
    EXPECT_EQ(parseCommandLine({ "--bogus" }).error, QStringLiteral("Unbekannte Option: --bogus"));
    // The refusal has to show the way round it, here the same name with ./ in front.
    EXPECT_TRUE(
        parseCommandLine({ "--export-progress", "--help" }).error.contains(QStringLiteral("./--help")));
}

// main()'s bytes: a file name in the system's encoding is taken as given; one
// that is not cannot be named back and is refused, not silently changed.
TEST(CommandLine, FileNamesAreTheBytesGiven)
{
    const char* umlaut[] = { "zumo", "--export-progress", "/tmp/Gr\xC3\xB6\xC3\x9Fx.csv" };
    const CommandLine given = parseCommandLine(3, umlaut);
    EXPECT_EQ(given.action, CommandLineAction::ExportProgress);
    // Compares bytes, not characters: the name is encoded as QFile does it for the file system,
    // and that must give the argument again.
    EXPECT_EQ(QFile::encodeName(given.exportFile), QByteArray(umlaut[2]));
    // The byte FF occurs nowhere in valid UTF-8, so as UTF-8 this name cannot be decoded.
    const char* broken[] = { "zumo", "--export-progress", "/tmp/x\xFF.csv" };
    const CommandLine refused = parseCommandLine(3, broken);
    EXPECT_EQ(refused.action, CommandLineAction::Refuse);
    EXPECT_TRUE(refused.error.contains(QStringLiteral("Zeichenkodierung"))) << qPrintable(refused.error);
}
}
