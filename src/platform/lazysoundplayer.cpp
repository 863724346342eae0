// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/lazysoundplayer.h"

#include "platform/soundmodule.h"

#include <QCoreApplication>
#include <QLibrary>

LazySoundPlayer::LazySoundPlayer(QString modulePath)
    : ModulePath(std::move(modulePath))
{
}

// The module stays loaded for good: its player, and the audio threads of Qt
// Multimedia, must never outlive their code.
LazySoundPlayer::~LazySoundPlayer() = default;

QString LazySoundPlayer::ModuleBesideProgram()
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(SoundModuleFileName);
}

void LazySoundPlayer::Play(const QString& fileName)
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
