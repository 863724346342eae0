// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/wavefile.h"

#include "platform/regularfile.h"

#include <QFile>
#include <QtEndian>

namespace {
constexpr qint64 FormatSize = 16;

// Neither this reader nor read32() checks bounds, so callers must first make sure that the bytes
// from `at` on exist.
quint16 read16(const QByteArray& bytes, int at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

quint32 read32(const QByteArray& bytes, int at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}
}

std::optional<WaveLayout> readWaveLayout(QIODevice& device)
{
    if (!device.seek(0))
        return std::nullopt;
    const qint64 size = device.size();
    const QByteArray head = device.read(12);
    if (head.size() != 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE")
        return std::nullopt;
    WaveLayout layout;
    qint64 pos = 12;
    // Runs while a whole 8-byte chunk header still fits; reaching the end without having met a
    // data chunk gives no layout.
    while (pos + 8 <= size) {
        if (!device.seek(pos))
            return std::nullopt;
        const QByteArray chunk = device.read(8);
        if (chunk.size() != 8)
            return std::nullopt;
        // Read as unsigned and kept in 64 bits, so a length above 2 GiB stays positive and the
        // sums below cannot overflow.
        const qint64 length = qFromLittleEndian<quint32>(chunk.constData() + 4);
        pos += 8;
        if (length > size - pos)
            return std::nullopt;
        const QByteArray id = chunk.left(4);
        if (id == "fmt ") {
            if (length < FormatSize)
                return std::nullopt;
            // A longer format chunk is cut to these 16 bytes; its rest is skipped because each
            // round seeks to `pos`, not from where reading stopped.
            layout.format = device.read(FormatSize);
            if (layout.format.size() != FormatSize)
                return std::nullopt;
        } else if (id == "data") {
            if (layout.format.isEmpty() || length == 0)
                return std::nullopt;
            const quint16 channels = read16(layout.format, 2);
            const quint16 blockAlign = read16(layout.format, 12);
            // The zero test must come before the remainder, which would otherwise divide by zero.
            // With blocks of 4 bytes, 10 bytes of data leave 2 over and are refused.
            if (channels == 0 || blockAlign == 0 || length % blockAlign != 0)
                return std::nullopt;
            layout.samplesAt = pos;
            layout.samplesSize = length;
            return layout;
        }
        if (length & 1) {
            // The pad byte must be there too, or the next chunk is misread.
            if (length + 1 > size - pos)
                return std::nullopt;
            ++pos;
        }
        // With an odd length of 5 and contents at 20, the pad byte moves `pos` to 21 and this step
        // to 26, where the next header starts.
        pos += length;
    }
    return std::nullopt;
}

bool isCompleteWave(const QString& path)
{
    QFile file;
    return openRegularFile(file, path) && readWaveLayout(file).has_value();
}

int PcmFormat::bytesPerFrame() const
{
    switch (encoding) {
    case SampleEncoding::Unsigned8:
    case SampleEncoding::ALaw:
    case SampleEncoding::MuLaw:
        return channels;
    case SampleEncoding::Signed16:
        return 2 * channels;
    case SampleEncoding::Signed24:
        return 3 * channels;
    case SampleEncoding::Signed32:
    case SampleEncoding::Float32:
        return 4 * channels;
    }
    return 0;
}

std::optional<PcmFormat> pcmFormat(const WaveLayout& layout)
{
    enum : quint16 { Pcm = 1, IeeeFloat = 3, ALaw = 6, MuLaw = 7 };
    // A default layout has an empty format; the reads below reach up to byte 15.
    if (layout.format.size() < 16)
        return std::nullopt;
    const quint16 tag = read16(layout.format, 0);
    const quint16 bits = read16(layout.format, 14);
    PcmFormat format;
    format.channels = read16(layout.format, 2);
    // Capped before the conversion, so a huge rate cannot turn negative as an int; the cap itself
    // still lies above the limit checked below.
    format.sampleRate = int(qMin<quint32>(read32(layout.format, 4), 1'000'000));
    if (tag == Pcm && bits == 8)
        format.encoding = SampleEncoding::Unsigned8;
    else if (tag == Pcm && bits == 16)
        format.encoding = SampleEncoding::Signed16;
    else if (tag == Pcm && bits == 24)
        format.encoding = SampleEncoding::Signed24;
    else if (tag == Pcm && bits == 32)
        format.encoding = SampleEncoding::Signed32;
    else if (tag == IeeeFloat && bits == 32)
        format.encoding = SampleEncoding::Float32;
    else if (tag == ALaw && bits == 8)
        format.encoding = SampleEncoding::ALaw;
    else if (tag == MuLaw && bits == 8)
        format.encoding = SampleEncoding::MuLaw;
    else
        return std::nullopt;
    // Outputs take up to eight channels at 1 to 384 kHz.
    if (format.channels < 1 || format.channels > 8 || format.sampleRate < 1000 || format.sampleRate > 384000
        || read16(layout.format, 12) != format.bytesPerFrame())
        return std::nullopt;
    // Here the file's block size equals the computed frame size, for example 6 bytes for 24-bit
    // stereo, so stepping by bytesPerFrame() stays on frame borders.
    return format;
}
