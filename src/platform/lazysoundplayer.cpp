// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/lazysoundplayer.h"

#include "platform/soundmodule.h"

#include <QCoreApplication>
#include <QLibrary>

LazySoundPlayer::LazySoundPlayer(QString modulePath)
    : moduleFile(std::move(modulePath))
{
}

// The module stays loaded for good: its player, and the threads of the audio
// libraries, must never outlive their code.
LazySoundPlayer::~LazySoundPlayer() = default;

QString LazySoundPlayer::moduleBesideProgram()
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(SoundModuleFileName);
}

void LazySoundPlayer::play(const QString& fileName)
{
    if (!tried) {
        tried = true;
        QLibrary module(moduleFile);
        if (auto make = reinterpret_cast<SoundModuleFactory>(module.resolve(SoundModuleFactoryName)))
            player.reset(make());
    }
    if (player)
        player->play(fileName);
}
