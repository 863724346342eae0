// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// IniFile files: INI files of sections and "key=value" lines, named by a bare
// file name that lives in the program's configuration directory. Each call reads
// the file afresh; a write rebuilds the file's bytes with only the one line
// changed or added and replaces the file atomically. Texts are Windows-1252 on
// disk (UTF-8 when the file starts with a UTF-8 byte-order mark). A line ends
// at CR LF, LF or a lone CR; every line keeps its own line break.
//
// Several programs may share one file: every read-change-write holds a lock
// on a file beside it (the file's name and ".lock"), so no writer's change is
// lost to another's; a write that cannot complete (a full disk) fails and
// leaves the old file as it was. IniBatch reads a file once for many keys and writes many
// keys in one go.
#include <QHash>
#include <QString>
#include <memory>
#include <vector>

// The program's one settings file, named bare like every profile file.
inline const QString SettingsFileName = QStringLiteral("zumo.ini");

class IniFile {
public:
    // The decimal number at the start of the value: an optional sign, then
    // digits; 0 when the value does not start with a number; def when the
    // section or key is missing. Every integer setting is 16-bit, so a number
    // outside -32768 … 32767 is clamped to that range.
    static int readInt(const QString& section, const QString& key, int def, const QString& file);
    // The value (or def when section or key is missing) cut to size - 1 characters.
    static QString readText(
        const QString& section, const QString& key, const QString& def, int size, const QString& file);
    // Creates file, section and key as needed and changes only that key's line.
    // Line breaks in value become blanks. False when the file could not be
    // written; the old file is then left as it was.
    static bool writeText(
        const QString& section, const QString& key, const QString& value, const QString& file);

    // A bare file name names a file in the profile directory; a name with a
    // directory part is used as given.
    static QString pathFor(const QString& file);
    // Points the profile directory elsewhere; empty restores the real one.
    static void setDirectoryForTesting(const QString& dir);
};

class IniText;

// Many reads and writes of one profile file at the cost of one: the file is
// read and parsed at the first read; later reads answer from that parse (and
// from the batch's own writes), writes are collected and Commit writes them
// all at once, under the lock, onto the file as it is then. Reads and writes
// follow the rules of IniFile's functions of the same names.
class IniBatch {
public:
    explicit IniBatch(const QString& file);
    ~IniBatch();
    IniBatch(const IniBatch&) = delete;
    IniBatch& operator=(const IniBatch&) = delete;

    int readInt(const QString& section, const QString& key, int def) const;
    QString readText(const QString& section, const QString& key, const QString& def, int size) const;
    void writeText(const QString& section, const QString& key, const QString& value);
    // Writes the collected changes; true when there were none. False when the
    // file could not be written, and the old file is then left as it was.
    bool commit();

    struct Change {
        QString section;
        QString key;
        QString value;
    };

private:
    const IniText& text() const;

    QString batchFile;
    mutable std::unique_ptr<IniText> parsed; // made by the first read
    std::vector<Change> changes;
    QHash<QString, size_t> changeIndex; // section and key folded → position in Changes
};
