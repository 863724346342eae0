// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes are either refused by the WAV check or have a layout whose
// samples lie inside the file as whole blocks; a format an output is given
// has frames of the file's block size.
#include "fuzzcheck.h"
#include "platform/wavefile.h"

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

    if (const std::optional<PcmFormat> format = pcmFormat(*layout)) {
        FUZZ_CHECK(format->bytesPerFrame() == blockAlign);
        FUZZ_CHECK(format->channels >= 1 && format->sampleRate >= 1000);
    }
    return 0;
}
