#include "platform/qtsoundplayer.h"

#include <QDir>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

QtSoundPlayer::QtSoundPlayer() = default;

QtSoundPlayer::~QtSoundPlayer() = default;

void QtSoundPlayer::Play(const QString& fileName)
{
    if (playing) {
        playing->stop();
        playing = nullptr;
    }
    if (fileName.isEmpty())
        return;
    const QString path = QDir::current().absoluteFilePath(fileName);
    if (!QFileInfo(path).isFile())
        return;

    std::unique_ptr<QSoundEffect>& effect = effects[path];
    // An effect that failed to load (damaged file, or the file was replaced)
    // is made anew, so a repaired file plays next time.
    if (effect && effect->status() == QSoundEffect::Error)
        effect.reset();
    if (!effect) {
        effect = std::make_unique<QSoundEffect>();
        effect->setSource(QUrl::fromLocalFile(path));
    }
    // Plays once loaded if loading is still under way; does nothing on error.
    effect->play();
    playing = effect.get();
}
