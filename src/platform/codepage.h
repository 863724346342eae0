// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Conversion between the program's Unicode texts and the single-byte code pages
// of its files: Windows-1252 for settings and texts, IBM 850 for joke files.
// Texts cross the file boundary here and nowhere else.
#include <QByteArray>
#include <QString>
#include <QStringList>

enum class CodePage { Windows1252, Ibm850 };

// A character the code page lacks becomes '?'.
QByteArray encodeText(const QString& text, CodePage cp);
// The characters of text that the code page lacks, each once, in the order
// they first appear (a character outside the Basic Multilingual Plane is one
// entry of two UTF-16 units).
QStringList missingCharacters(const QString& text, CodePage cp);
// A short German message naming those characters, for an input field whose
// text goes into a file of that code page: place completes "kann … nicht
// gespeichert werden", e.g. "in einem Witz".
QString missingCharactersMessage(const QStringList& characters, const QString& place);
// Every byte decodes to some character; bytes the code page leaves undefined
// map to the control character of the same value.
QString decodeText(const QByteArray& bytes, CodePage cp);
