// SPDX-License-Identifier: GPL-3.0-or-later
#include "codepage.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {

const char* CodecName(CodePage cp)
{
    return cp == CodePage::Ibm850 ? "IBM850" : "windows-1252";
}

QByteArray EncodeChecked(QStringView text, CodePage cp, bool& failed)
{
    QStringEncoder encoder(CodecName(cp), QStringConverter::Flag::Stateless);
    QByteArray bytes = encoder.encode(text);
    failed = encoder.hasError();
    return bytes;
}

} // namespace

QByteArray EncodeText(const QString& text, CodePage cp)
{
    bool failed = false;
    QByteArray whole = EncodeChecked(text, cp, failed);
    if (!failed)
        return whole;

    // The encoder writes a substitute control byte (0x1A, 0x7F) for a missing
    // character; convert one code point at a time so each such place gets '?'.
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        qsizetype length
            = (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ? 2 : 1;
        QByteArray one = EncodeChecked(QStringView(text).mid(i, length), cp, failed);
        bytes += failed ? QByteArray("?") : one;
        i += length;
    }
    return bytes;
}

QString DecodeText(const QByteArray& bytes, CodePage cp)
{
    QStringDecoder decoder(CodecName(cp), QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}
