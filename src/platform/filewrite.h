// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writing whole files so that nothing is ever half there: the bytes go into a
// temporary file beside the target, are checked to have reached the disk
// (a full disk shows up here, not later), and only then take the target's
// name in one step. On any failure the target is left as it was.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <memory>

class QSaveFile;

// Replaces path (or creates it) with bytes; a symbolic link keeps pointing
// to the new file. False when that could not be done completely, the old
// file then untouched, and false for a FIFO, a device or a folder under that
// name, which would otherwise be replaced by a plain file.
bool replaceFileContents(const QString& path, const QByteArray& bytes);

enum class NewFileResult { Written, AlreadyExists, Failed };

// Creates path with bytes, never replacing anything that stands under that
// name (a file, a folder, a symbolic link), even one that appears meanwhile.
NewFileResult createNewFile(const QString& path, const QByteArray& bytes);
// Gives the file (or folder, or link) at from the name to, never replacing
// anything that stands under that name, even one that appears meanwhile.
// Written when it moved; Failed when from stays where it was for another reason.
NewFileResult moveToNewName(const QString& from, const QString& to);

// A file written piece by piece, for exports that stream what they read.
// A regular file (or a name not yet taken) is written beside its name and
// takes the name only at commit(), whole or not at all, as above. A FIFO or
// a character device (a pipe a script reads, a terminal) is written straight
// into and never replaced; "-" is standard output. A folder, a block device
// and anything that cannot be opened for writing are refused. Every write is
// checked as it happens; failure() then says why, in German.
class OutputFile {
public:
    enum class Fifo {
        WaitForReader, // opening a FIFO waits until something reads it
        NeedReader // a FIFO nobody reads is refused at once
    };

    OutputFile();
    ~OutputFile(); // what was not committed is discarded
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    bool open(const QString& path, Fifo fifo = Fifo::WaitForReader);
    bool write(QByteArrayView bytes);
    // Makes a replacement take the file's name; for a stream, checks that
    // nothing failed.
    bool commit();
    // Leaves the file as it was before open() (a stream keeps what it got).
    void discard();

    // True when the bytes go straight into the target (a FIFO, a device,
    // standard output), so a half-written export cannot be taken back.
    bool isStream() const { return fd >= 0 && !replacement; }
    // The path given to open() ("-": standard output).
    const QString& path() const { return target; }
    // Why the last call failed, as a German phrase: "kein Platz mehr frei".
    const QString& failure() const { return reason; }

private:
    bool fail(int error);

    std::unique_ptr<QSaveFile> replacement;
    QString target;
    int fd = -1;
    bool ownsDescriptor = false;
    bool failed = false;
    QString reason;
};

// A system error number as a German phrase for messages.
QString errorPhrase(int error);
