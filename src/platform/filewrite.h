// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writing whole files so that nothing is ever half there: the bytes go into a
// temporary file beside the target, are checked to have reached the disk
// (a full disk shows up here, not later), and only then take the target's
// name in one step. On any failure the target is left as it was.
#include <QByteArray>
#include <QString>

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
