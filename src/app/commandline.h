// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's own options, read before any window exists: "--help",
// "--export-progress FILE", "--export-summary FILE" and "--setup-class
// [CONNECTION]" do their work and end; anything else that looks
// like an option is refused with the usage text and exit status 2. Qt's own
// options (-platform, -display ...) are taken out by the application object
// before the rest is read. Qt Core only.
#include <QString>
#include <QStringList>

enum class CommandLineAction {
    Run, // start the program
    Help, // print the usage text, exit 0
    ExportProgress, // write every child's answers as CSV, then exit
    ExportSummary, // write one CSV line per fact of every child, then exit
    SetUpClass, // set the class server up, then exit
    Refuse // usage text on standard error, exit 2
};

struct CommandLine {
    CommandLineAction action = CommandLineAction::Run;
    // The file to export to ("-": standard output).
    QString exportFile;
    // The class server to set up; empty: the configured one.
    QString classServer;
    // Why the arguments were refused, in German.
    QString error;
};

// Reads the arguments after the program name.
CommandLine parseCommandLine(const QStringList& arguments);
// The same from main()'s arguments, as the bytes the system gives them; an
// argument that is not text in the system's encoding is refused, since a
// file name read from it would not be the one given.
CommandLine parseCommandLine(int argc, const char* const* argv);

// The usage text, German, ending in a line break.
QString usageText();

// The exit status for refused arguments.
constexpr int UsageExitStatus = 2;
