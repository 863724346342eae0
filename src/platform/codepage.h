// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Conversion between the program's Unicode texts and the single-byte code pages
// of its files: Windows-1252 for settings and texts, IBM 850 for joke files.
// Texts cross the file boundary here and nowhere else.
#include <QByteArray>
#include <QString>

enum class CodePage { Windows1252, Ibm850 };

// A character the code page lacks becomes '?'.
QByteArray EncodeText(const QString& text, CodePage cp);
// Every byte decodes to some character; bytes the code page leaves undefined
// map to the control character of the same value.
QString DecodeText(const QByteArray& bytes, CodePage cp);
