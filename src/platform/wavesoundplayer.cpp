// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/wavesoundplayer.h"

#include "platform/audiooutput.h"
#include "platform/regularfile.h"
#include "platform/wavefile.h"

#include <QDir>
#include <QFile>
#include <malloc.h>

WaveSoundPlayer::WaveSoundPlayer(OutputOpener outputOpener)
    : openOutput(std::move(outputOpener))
    , thread([this] { run(); })
{
}

WaveSoundPlayer::~WaveSoundPlayer()
{
    {
        const std::lock_guard lock(mutex);
        quitting = true;
    }
    wake.notify_one();
    thread.join();
}

void WaveSoundPlayer::play(const QString& fileName)
{
    {
        const std::lock_guard lock(mutex);
        cues.push_back(fileName.isEmpty() ? QString() : QDir::current().absoluteFilePath(fileName));
    }
    wake.notify_one();
}

void WaveSoundPlayer::run()
{
    for (;;) {
        QString path;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return quitting || !cues.empty(); });
            if (quitting)
                return;
            path = cues.front();
            cues.pop_front();
        }
        if (!path.isEmpty())
            playFile(path);
        // The sound system's buffers and threads are gone with the output;
        // their memory goes back to the system instead of waiting for reuse.
        malloc_trim(0);
    }
}

bool WaveSoundPlayer::replaced()
{
    const std::lock_guard lock(mutex);
    return quitting || !cues.empty();
}

void WaveSoundPlayer::playFile(const QString& path)
{
    QFile file;
    if (!openRegularFile(file, path))
        return;
    const std::optional<WaveLayout> layout = readWaveLayout(file);
    const std::optional<PcmFormat> format = layout ? pcmFormat(*layout) : std::nullopt;
    if (!format || !file.seek(layout->samplesAt))
        return;
    const std::unique_ptr<AudioOutput> output = openOutput(*format);
    if (!output)
        return;
    // Pieces of 20 ms: how long a newer cue waits at most for this one to stop.
    const qint64 piece = qMax<qint64>(1, format->sampleRate / 50) * format->bytesPerFrame();
    QByteArray samples;
    for (qint64 left = layout->samplesSize; left > 0; left -= samples.size()) {
        if (replaced()) {
            output->discard();
            return;
        }
        samples = file.read(qMin(piece, left));
        // Whole frames only, should the file have been cut meanwhile.
        samples.chop(samples.size() % format->bytesPerFrame());
        if (samples.isEmpty() || !output->write(samples.constData(), std::size_t(samples.size())))
            return;
    }
    output->drain();
}
