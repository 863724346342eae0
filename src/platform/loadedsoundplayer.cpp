// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/loadedsoundplayer.h"

#include "platform/soundmodule.h"

#include <QCoreApplication>
#include <QLibrary>

LoadedSoundPlayer::LoadedSoundPlayer(QString modulePath)
    : ModulePath(std::move(modulePath))
{
}

// The module stays loaded for good: its player, and the audio threads of Qt
// Multimedia, must never outlive their code.
LoadedSoundPlayer::~LoadedSoundPlayer() = default;

QString LoadedSoundPlayer::ModuleBesideProgram()
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(SoundModuleFileName);
}

void LoadedSoundPlayer::Play(const QString& fileName)
{
    if (!Tried) {
        Tried = true;
        QLibrary module(ModulePath);
        module.setLoadHints(QLibrary::ResolveAllSymbolsHint);
        if (auto make = reinterpret_cast<SoundModuleFactory>(module.resolve(SoundModuleFactoryName)))
            Player.reset(make());
    }
    if (Player)
        Player->Play(fileName);
}
