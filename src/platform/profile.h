// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Profile files: INI files of sections and "key=value" lines, named by a bare
// file name that lives in the program's configuration directory. Each call reads
// the file afresh; a write rebuilds the file's bytes with only the one line
// changed or added and replaces the file atomically. Texts are Windows-1252 on
// disk (UTF-8 when the file starts with a UTF-8 byte-order mark).
#include <QString>

// The program's one settings file, named bare like every profile file.
inline const QString ProfileFileName = QStringLiteral("zumo.ini");

class Profile {
public:
    // The decimal number at the start of the value: an optional sign, then
    // digits; 0 when the value does not start with a number; def when the
    // section or key is missing. Every integer setting is 16-bit, so a number
    // outside -32768 … 32767 is clamped to that range.
    static int ReadInt(const QString& section, const QString& key, int def, const QString& file);
    // The value (or def when section or key is missing) cut to size - 1 characters.
    static QString ReadText(
        const QString& section, const QString& key, const QString& def, int size, const QString& file);
    // Creates file, section and key as needed and changes only that key's line.
    // Line breaks in value become blanks. False when the file could not be
    // written; the old file is then left as it was.
    static bool WriteText(
        const QString& section, const QString& key, const QString& value, const QString& file);

    // A bare file name names a file in the profile directory; a name with a
    // directory part is used as given.
    static QString PathFor(const QString& file);
    // Points the profile directory elsewhere; empty restores the real one.
    static void SetDirectoryForTesting(const QString& dir);
};
