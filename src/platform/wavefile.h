// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the sound of a RIFF WAVE file lies and what kind of samples it holds,
// checked strictly: the player plays only files whose samples it can find
// whole, and stays silent on anything else.
#include <QByteArray>
#include <QString>
#include <optional>

class QIODevice;

// Where the sound of a RIFF WAVE file lies: its format (the first 16 bytes of
// the format chunk) and its samples. `plain` when no chunk before the samples
// has an odd size.
struct WaveLayout {
    QByteArray format;
    qint64 samplesAt = 0;
    qint64 samplesSize = 0;
    bool plain = true;
};

// The layout when the device holds a complete RIFF WAVE: every chunk up to
// the samples lies inside it (odd-sized ones followed by their pad byte), a
// format chunk comes before a non-empty data chunk, and the data is whole
// blocks (frames of all channels).
std::optional<WaveLayout> readWaveLayout(QIODevice& device);
// Whether the file holds a complete wave; false also when it is not a
// regular file.
bool isCompleteWave(const QString& path);

enum class SampleEncoding { Unsigned8, Signed16, Signed24, Signed32, Float32, ALaw, MuLaw };

// The samples as an audio output takes them: interleaved frames of all
// channels, little-endian.
struct PcmFormat {
    SampleEncoding encoding = SampleEncoding::Signed16;
    int channels = 0;
    int sampleRate = 0;
    int bytesPerFrame() const;
    bool operator==(const PcmFormat&) const = default;
};

// The format of the wave's samples, when it is one an output can play as it
// is (integer PCM of 8, 16, 24 or 32 bits, 32-bit floats, A-law or mu-law);
// none for compressed or inconsistent formats.
std::optional<PcmFormat> pcmFormat(const WaveLayout& layout);
