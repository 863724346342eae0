// SPDX-License-Identifier: GPL-3.0-or-later
#include "codepage.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {

// Converts text through Qt's converters, a fresh one for each call, so an error in one text cannot
// mark the next. Encoding tries the whole text first; when something does not fit, encodeText()
// and missingCharacters() walk it by code point to find the places. missingCharactersMessage()
// words the resulting list.
const char* codecName(CodePage cp)
{
    return cp == CodePage::Ibm850 ? "IBM850" : "windows-1252";
}

QByteArray encodeChecked(QStringView text, CodePage cp, bool& failed)
{
    QStringEncoder encoder(codecName(cp), QStringConverter::Flag::Stateless);
    QByteArray bytes = encoder.encode(text);
    failed = encoder.hasError();
    return bytes;
}

// The length of the code point at i: 2 for a surrogate pair, else 1.
qsizetype codePointLength(const QString& text, qsizetype i)
{
    // An unpaired surrogate counts as 1, so the loops that add this length move on even in
    // malformed text.
    return (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ? 2 : 1;
}

} // namespace

QByteArray encodeText(const QString& text, CodePage cp)
{
    bool failed = false;
    QByteArray whole = encodeChecked(text, cp, failed);
    if (!failed)
        return whole;

    // The encoder writes a substitute control byte (0x1A, 0x7F) for a missing
    // character; convert one code point at a time so each such place gets '?'.
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = codePointLength(text, i);
        // Each pass sets failed anew. A surrogate pair goes in whole and so gives one '?', not
        // two: "5 €" in IBM 850 becomes "5 ?".
        QByteArray one = encodeChecked(QStringView(text).mid(i, length), cp, failed);
        bytes += failed ? QByteArray("?") : one;
        i += length;
    }
    return bytes;
}

QStringList missingCharacters(const QString& text, CodePage cp)
{
    QStringList missing;
    bool failed = false;
    encodeChecked(text, cp, failed);
    if (!failed)
        return missing;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = codePointLength(text, i);
        const QString one = text.mid(i, length);
        encodeChecked(one, cp, failed);
        if (failed && !missing.contains(one))
            missing.append(one);
        i += length;
    }
    return missing;
}

QString missingCharactersMessage(const QStringList& characters, const QString& place)
{
    QStringList quoted;
    for (const QString& c : characters)
        quoted.append(QStringLiteral("\u201E%1\u201C").arg(c));
    // The list must hold at least one entry, since takeLast() below needs one. Three entries a, b,
    // c read "a, b und c", each in quotation marks.
    if (quoted.size() == 1)
        return QStringLiteral("Das Zeichen %1 kann %2 nicht gespeichert werden.").arg(quoted.front(), place);
    const QString last = quoted.takeLast();
    return QStringLiteral("Die Zeichen %1 und %2 k\u00F6nnen %3 nicht gespeichert werden.")
        .arg(quoted.join(QStringLiteral(", ")), last, place);
}

QString decodeText(const QByteArray& bytes, CodePage cp)
{
    QStringDecoder decoder(codecName(cp), QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}
