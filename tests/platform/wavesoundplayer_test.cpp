// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/audiooutput.h"
#include "platform/wavefile.h"
#include "platform/wavesoundplayer.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <chrono>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <vector>

static QByteArray littleEndian(quint32 value, int bytes)
{
    char b[4];
    qToLittleEndian(value, b);
    return QByteArray(b, bytes);
}

// A RIFF WAVE file of the given chunks (each id followed by its payload),
// odd payloads padded as the format asks.
static QByteArray riff(const QList<QPair<QByteArray, QByteArray>>& chunks)
{
    QByteArray body("WAVE");
    for (const auto& [id, payload] : chunks)
        body += id + littleEndian(payload.size(), 4) + payload + QByteArray(payload.size() % 2, '\0');
    return "RIFF" + littleEndian(body.size(), 4) + body;
}

// The 16 bytes of a format chunk.
static QByteArray formatChunk(int tag, int channels, quint32 rate, int bits, int blockAlign)
{
    return littleEndian(tag, 2) + littleEndian(channels, 2) + littleEndian(rate, 4)
        + littleEndian(rate * blockAlign, 4) + littleEndian(blockAlign, 2) + littleEndian(bits, 2);
}

// Samples that differ from one byte to the next, so a piece lost, doubled or
// taken from elsewhere shows.
static QByteArray countingSamples(int size, int seed = 0)
{
    QByteArray samples(size, '\0');
    for (int i = 0; i < size; ++i)
        samples[i] = char((i * 7 + seed) % 251);
    return samples;
}

// A 16-bit mono PCM file of the given length.
static QByteArray wave16(quint32 rate, int milliseconds, int seed = 0)
{
    return riff({ { "fmt ", formatChunk(1, 1, rate, 16, 2) },
        { "data", countingSamples(int(rate) * milliseconds / 1000 * 2, seed) } });
}

static void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

struct WaveCase {
    const char* what;
    QByteArray bytes;
    bool complete;
};

static QList<WaveCase> waveCases()
{
    const QByteArray wave = wave16(22050, 100);
    const QByteArray format = wave.mid(20, 16);
    const QByteArray samples = wave.mid(44);
    return {
        { "plain", wave, true },
        { "even extra chunk first", riff({ { "LIST", "abcd" }, { "fmt ", format }, { "data", samples } }),
            true },
        { "even extra chunk between", riff({ { "fmt ", format }, { "LIST", "abcd" }, { "data", samples } }),
            true },
        { "longer format", riff({ { "fmt ", format + QByteArray(2, '\0') }, { "data", samples } }), true },
        { "junk after the samples", wave + "junkjunk", true },
        { "empty", QByteArray(), false },
        { "only RIFF", wave.left(4), false },
        { "cut in the format", wave.left(20), false },
        { "header without samples", wave.left(44), false },
        { "samples cut short", wave.left(1000), false },
        { "no format chunk", riff({ { "junk", "garbage!" } }), false },
        { "samples before format", riff({ { "data", samples }, { "fmt ", format } }), false },
        { "format too short", riff({ { "fmt ", format.left(14) }, { "data", samples } }), false },
        { "no samples", riff({ { "fmt ", format }, { "data", QByteArray() } }), false },
        { "padded odd chunk first", riff({ { "LIST", "abc" }, { "fmt ", format }, { "data", samples } }),
            true },
        { "padded odd chunk between", riff({ { "fmt ", format }, { "LIST", "abc" }, { "data", samples } }),
            true },
        { "odd chunk without its pad byte",
            riff({ { "fmt ", format } }) + "LIST" + littleEndian(3, 4) + "abc" + "data" + littleEndian(2, 4)
                + "xy",
            false },
        // 16-bit mono: blocks of two bytes.
        { "samples not whole blocks", riff({ { "fmt ", format }, { "data", samples + "x" } }), false },
        { "no block size",
            riff({ { "fmt ", format.left(12) + littleEndian(0, 2) + format.mid(14) }, { "data", samples } }),
            false },
        { "no channels",
            riff({ { "fmt ", format.left(2) + littleEndian(0, 2) + format.mid(4) }, { "data", samples } }),
            false },
        { "chunk beyond the end", QByteArray("RIFF\x20\0\0\0WAVELIST\x40\x42\x0f\0xx", 22), false },
        { "text", QByteArray("not a wave file at all\n").repeated(20), false },
    };
}

TEST(WaveFile, OnlyCompleteWavesCount)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const WaveCase& c : waveCases()) {
        writeFile(dir.filePath("probe.wav"), c.bytes);
        EXPECT_EQ(isCompleteWave(dir.filePath("probe.wav")), c.complete) << c.what;
    }
    EXPECT_FALSE(isCompleteWave(dir.filePath("fehlt.wav")));
}

namespace {
// What the player did with one output it opened.
struct OutputLog {
    PcmFormat format;
    QByteArray written;
    bool drained = false;
    bool discarded = false;
};

// The sound system as the player sees it, recording every output. Closing
// the gate makes each output's first write wait until that output is let go,
// so a test can start a cue while another is surely playing.
class RecordingSystem {
public:
    WaveSoundPlayer::OutputOpener opener()
    {
        return [this](const PcmFormat& format) -> std::unique_ptr<AudioOutput> {
            const std::lock_guard lock(mutex);
            outputs.push_back({ format, {}, false, false });
            return std::make_unique<Output>(*this, outputs.size() - 1);
        };
    }
    void closeGate()
    {
        const std::lock_guard lock(mutex);
        gated = true;
    }
    void letGo(size_t output)
    {
        {
            const std::lock_guard lock(mutex);
            released.push_back(output);
        }
        changed.notify_all();
    }
    // Waits (with a generous guard against a hang) until the condition on
    // the outputs holds; false when it never did.
    template <class Condition> bool waitFor(Condition condition)
    {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(20), [&] { return condition(outputs); });
    }
    std::vector<OutputLog> log()
    {
        const std::lock_guard lock(mutex);
        return outputs;
    }

private:
    class Output : public AudioOutput {
    public:
        Output(RecordingSystem& system, size_t index)
            : system(system)
            , index(index)
        {
        }
        bool open(const PcmFormat&) override { return true; }
        bool write(const char* samples, std::size_t size) override
        {
            std::unique_lock lock(system.mutex);
            OutputLog& log = system.outputs[index];
            const bool first = log.written.isEmpty();
            log.written.append(samples, qsizetype(size));
            system.changed.notify_all();
            if (first && system.gated)
                system.changed.wait(lock, [&] {
                    return std::find(system.released.begin(), system.released.end(), index)
                        != system.released.end();
                });
            return true;
        }
        void drain() override
        {
            update([](OutputLog& log) { log.drained = true; });
        }
        void discard() override
        {
            update([](OutputLog& log) { log.discarded = true; });
        }

    private:
        template <class Change> void update(Change change)
        {
            {
                const std::lock_guard lock(system.mutex);
                change(system.outputs[index]);
            }
            system.changed.notify_all();
        }
        RecordingSystem& system;
        size_t index;
    };

    std::mutex mutex;
    std::condition_variable changed;
    std::vector<OutputLog> outputs;
    bool gated = false;
    std::vector<size_t> released;
};

// A temporary working directory for the cues' bare names.
class WaveSoundPlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        previous = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(dir.path()));
    }
    void TearDown() override { QDir::setCurrent(previous); }
    void put(const char* name, const QByteArray& bytes)
    {
        writeFile(dir.filePath(QString::fromLatin1(name)), bytes);
    }

    QTemporaryDir dir;
    QString previous;
    RecordingSystem system;
};

bool lastDrained(const std::vector<OutputLog>& outputs, size_t count)
{
    return outputs.size() == count && outputs.back().drained;
}
}

struct FormatCase {
    const char* what;
    QByteArray format;
    std::optional<PcmFormat> played;
};

// Each wave is played whole in its own format, or (when no output takes its
// kind of samples) not at all: then the next cue is the first one heard.
TEST_F(WaveSoundPlayerTest, PlaysTheSamplesOfEachWaveInItsFormat)
{
    const QList<FormatCase> cases = {
        { "16-bit mono", formatChunk(1, 1, 22050, 16, 2), PcmFormat { SampleEncoding::Signed16, 1, 22050 } },
        { "8-bit stereo", formatChunk(1, 2, 11025, 8, 2), PcmFormat { SampleEncoding::Unsigned8, 2, 11025 } },
        { "24-bit stereo", formatChunk(1, 2, 48000, 24, 6),
            PcmFormat { SampleEncoding::Signed24, 2, 48000 } },
        { "32-bit", formatChunk(1, 1, 44100, 32, 4), PcmFormat { SampleEncoding::Signed32, 1, 44100 } },
        { "floats", formatChunk(3, 2, 44100, 32, 8), PcmFormat { SampleEncoding::Float32, 2, 44100 } },
        { "a-law", formatChunk(6, 1, 8000, 8, 1), PcmFormat { SampleEncoding::ALaw, 1, 8000 } },
        { "mu-law", formatChunk(7, 1, 8000, 8, 1), PcmFormat { SampleEncoding::MuLaw, 1, 8000 } },
        { "ADPCM", formatChunk(2, 1, 22050, 4, 2), std::nullopt },
        { "12-bit", formatChunk(1, 1, 22050, 12, 2), std::nullopt },
        { "block size not that of a frame", formatChunk(1, 2, 22050, 16, 2), std::nullopt },
        { "rate too low", formatChunk(1, 1, 100, 16, 2), std::nullopt },
        { "nine channels", formatChunk(1, 9, 22050, 8, 9), std::nullopt },
    };
    WaveSoundPlayer player(system.opener());
    const QByteArray samples = countingSamples(7200);
    put("marker.wav", wave16(16000, 50, 3));
    size_t opened = 0;
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.what);
        put("probe.wav", riff({ { "fmt ", c.format }, { "data", samples } }));
        player.play(QStringLiteral("probe.wav"));
        if (!c.played)
            player.play(QStringLiteral("marker.wav"));
        ASSERT_TRUE(system.waitFor([&](const auto& outputs) { return lastDrained(outputs, opened + 1); }));
        const OutputLog log = system.log().back();
        ++opened;
        if (c.played) {
            EXPECT_EQ(log.format, *c.played);
            EXPECT_EQ(log.written, samples);
        } else {
            EXPECT_EQ(log.format.sampleRate, 16000);
        }
    }
}

// Missing and damaged files are silent, and the cues around them are heard
// whole; a padded odd-sized chunk before the samples is no damage.
TEST_F(WaveSoundPlayerTest, MissingAndDamagedFilesAreSilent)
{
    const QByteArray tusch = wave16(22050, 100, 5);
    put("tusch.wav", tusch);
    WaveSoundPlayer player(system.opener());
    size_t opened = 0;
    for (const WaveCase& c : waveCases()) {
        SCOPED_TRACE(c.what);
        put("kaputt.wav", c.bytes);
        for (const char* name : { "kaputt.wav", "fehlt.wav", "", "tusch.wav" })
            player.play(QString::fromLatin1(name));
        const size_t expected = opened + (c.complete ? 2 : 1);
        ASSERT_TRUE(system.waitFor([&](const auto& outputs) { return lastDrained(outputs, expected); }));
        const std::vector<OutputLog> log = system.log();
        EXPECT_EQ(log.back().written, tusch.mid(44));
        if (c.complete) {
            const QByteArray& bytes = c.bytes;
            QBuffer device;
            device.setData(bytes);
            ASSERT_TRUE(device.open(QIODevice::ReadOnly));
            const std::optional<WaveLayout> layout = readWaveLayout(device);
            ASSERT_TRUE(layout);
            // Heard whole, or replaced by the cues after it: then what it
            // wrote is a beginning of its samples.
            const QByteArray samples = bytes.mid(layout->samplesAt, layout->samplesSize);
            const OutputLog& probe = log[opened];
            if (probe.discarded)
                EXPECT_TRUE(samples.startsWith(probe.written));
            else
                EXPECT_TRUE(probe.drained && probe.written == samples);
        }
        opened = expected;
    }
}

// Twenty cues, each started while the one before is playing: each replaces
// the one before (what it left unplayed is dropped, nothing mixes), and the
// last is heard whole.
TEST_F(WaveSoundPlayerTest, EachCueReplacesTheOnePlaying)
{
    const QByteArray gemein = wave16(22050, 2000, 1);
    put("gemein.wav", gemein);
    const QByteArray samples = gemein.mid(44);
    system.closeGate();
    WaveSoundPlayer player(system.opener());
    const size_t cues = 20;
    player.play(QStringLiteral("gemein.wav"));
    for (size_t i = 1; i < cues; ++i) {
        ASSERT_TRUE(system.waitFor([&](const auto& outputs) {
            return outputs.size() == i && !outputs.back().written.isEmpty();
        })) << "cue "
            << i << " was not started";
        player.play(QStringLiteral("gemein.wav"));
        system.letGo(i - 1);
    }
    ASSERT_TRUE(system.waitFor(
        [&](const auto& outputs) { return outputs.size() == cues && !outputs.back().written.isEmpty(); }));
    system.letGo(cues - 1);
    ASSERT_TRUE(system.waitFor([&](const auto& outputs) { return lastDrained(outputs, cues); }));
    const std::vector<OutputLog> log = system.log();
    for (size_t i = 0; i + 1 < cues; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(log[i].discarded);
        EXPECT_FALSE(log[i].drained);
        EXPECT_LT(log[i].written.size(), samples.size());
        EXPECT_TRUE(samples.startsWith(log[i].written));
    }
    EXPECT_EQ(log.back().written, samples);
    EXPECT_FALSE(log.back().discarded);
}

// A cue finding no sound system is silent; the next one asks again, so sound
// comes back once a sound server runs.
TEST_F(WaveSoundPlayerTest, AsksForTheSoundSystemAgainForEachCue)
{
    const QByteArray tusch = wave16(22050, 100, 5);
    put("tusch.wav", tusch);
    int asked = 0;
    const WaveSoundPlayer::OutputOpener recording = system.opener();
    WaveSoundPlayer player([&](const PcmFormat& format) -> std::unique_ptr<AudioOutput> {
        if (++asked == 1)
            return nullptr;
        return recording(format);
    });
    player.play(QStringLiteral("tusch.wav"));
    player.play(QStringLiteral("tusch.wav"));
    ASSERT_TRUE(system.waitFor([&](const auto& outputs) { return lastDrained(outputs, 1); }));
    EXPECT_EQ(system.log().back().written, tusch.mid(44));
}
