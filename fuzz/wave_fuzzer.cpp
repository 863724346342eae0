// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes are either refused by the WAV check or have a layout whose
// samples lie inside the file as whole blocks; the plain copy made of such a
// file passes the check again with the same format and samples.
#include "fuzzcheck.h"
#include "platform/qtsoundplayer.h"

#include <QBuffer>
#include <QtEndian>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const std::optional<WaveLayout> layout = readWaveLayout(buffer);
    if (!layout)
        return 0;
    FUZZ_CHECK(layout->format.size() == 16);
    FUZZ_CHECK(layout->samplesSize > 0);
    FUZZ_CHECK(layout->samplesAt >= 12 && layout->samplesAt + layout->samplesSize <= bytes.size());
    const quint16 blockAlign = qFromLittleEndian<quint16>(layout->format.constData() + 12);
    FUZZ_CHECK(blockAlign > 0 && layout->samplesSize % blockAlign == 0);

    QByteArray plain = plainWave(buffer, *layout);
    FUZZ_CHECK(plain.size() == 44 + layout->samplesSize);
    QBuffer copy(&plain);
    copy.open(QIODevice::ReadOnly);
    const std::optional<WaveLayout> again = readWaveLayout(copy);
    FUZZ_CHECK(again && again->plain);
    FUZZ_CHECK(again->format == layout->format);
    FUZZ_CHECK(
        plain.mid(again->samplesAt, again->samplesSize) == bytes.mid(layout->samplesAt, layout->samplesSize));
    return 0;
}
