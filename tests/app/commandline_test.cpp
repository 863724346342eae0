// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/commandline.h"

#include <gtest/gtest.h>

namespace {
struct Case {
    const char* name;
    QStringList arguments;
    CommandLineAction action;
    QString file;
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class CommandLineTest : public testing::TestWithParam<Case> { };

TEST_P(CommandLineTest, ReadsTheProgramsOwnOptions)
{
    const CommandLine line = ParseCommandLine(GetParam().arguments);
    EXPECT_EQ(line.Action, GetParam().action);
    EXPECT_EQ(line.ExportFile, GetParam().file);
    EXPECT_EQ(line.Error.isEmpty(), line.Action != CommandLineAction::Refuse);
}

const QString Csv = QStringLiteral("/tmp/f.csv");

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
        Case { "unknown", { "--bogus" }, CommandLineAction::Refuse, {} },
        Case { "unknownShort", { "-x" }, CommandLineAction::Refuse, {} },
        Case { "stray", { "datei.txt" }, CommandLineAction::Refuse, {} },
        // Qt's own options are Qt's business, with their values.
        Case { "qtPlatform", { "-platform", "offscreen" }, CommandLineAction::Run, {} },
        Case { "qtDisplayThenHelp", { "--display", ":3", "--help" }, CommandLineAction::Help, {} },
        Case { "qtStyleEquals", { "-style=fusion", "-reverse" }, CommandLineAction::Run, {} }),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(CommandLine, UsageNamesEveryOption)
{
    EXPECT_TRUE(UsageText().startsWith(QStringLiteral("Aufruf: zumo")));
    EXPECT_TRUE(UsageText().contains(QStringLiteral("--export-progress DATEI")));
    EXPECT_TRUE(UsageText().contains(QStringLiteral("--help")));
    EXPECT_EQ(ParseCommandLine({ "--bogus" }).Error, QStringLiteral("Unbekannte Option: --bogus"));
}
}
