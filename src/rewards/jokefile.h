// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Joke files: a 4-byte header "RLS\0", then line records of 50 bytes, each
// holding one display line in code page 850, ended by a zero byte or by the
// record's end. The writer always makes nine records (454 bytes); the reader
// takes every whole record after the header and turns it back into text.
#include "platform/filewrite.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Longest line a joke record holds, in characters.
inline constexpr int JokeLineLength = 34;
// Lines a written joke file holds.
inline constexpr int JokeLineCount = 9;
// Bytes of one line record and of the header before the records.
inline constexpr int JokeRecordSize = 50;
inline constexpr int JokeHeaderSize = 4;

// The 454 bytes of a joke file for the first nine lines, each cut to 34
// characters; missing lines are empty records.
QByteArray encodeJokeFile(const QStringList& lines);
// Writes encodeJokeFile(lines) to fileName, replacing an existing file.
// False when the file cannot be written completely; an old file then stays
// as it was.
bool writeJokeFile(const QString& fileName, const QStringList& lines);
// Writes encodeJokeFile(lines) as a new file: never over anything that
// stands under that name. Failed when it cannot be written completely (a
// full disk), and then nothing is left under that name.
NewFileResult writeNewJokeFile(const QString& fileName, const QStringList& lines);

// "witz<number>.dat", the name of joke number number in the working directory.
QString jokeFileName(int number);
// Frees the name of joke number number: whatever stands there moves to the
// first number above every joke file of the working directory, never over
// anything. False when it could not be moved (and then stays where it was).
bool moveJokeAside(int number);

enum class JokeReadStatus { Read, CannotOpen, Unreadable };

struct JokeReadResult {
    JokeReadStatus status;
    QStringList lines;
};

// Reads a joke file for display. CannotOpen when the file cannot be opened;
// Unreadable when it is shorter than the header, too large for a joke buffer
// (64 KB or more) or cannot be read completely.
JokeReadResult readJokeFile(const QString& fileName);
