// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings of section [Parameter]: loaded once from the profile file when
// the object is built, handed out from memory afterwards, and written back to
// the file by each setter at once. The object never rereads the file.
#include "platform/inifile.h"
#include <QString>

class Settings {
public:
    explicit Settings(const QString& fileName = SettingsFileName);

    qint16 GetTaskCount() const { return Aufgaben; }
    qint16 GetJokeCount() const { return Witze; }
    void SetJokeCount(qint16 n);
    QString GetBackgroundName() const { return Hintergrund; }
    // Keeps at most 79 characters.
    void SetBackgroundName(const QString& name);
    qint16 GetSound() const { return Sound; }
    void SetSound(qint16 v);
    qint16 GetRewardKind() const { return Belohnungsart; }
    void SetRewardKind(qint16 k);

private:
    // Setters change the field even when the file cannot be written.
    void WriteNumber(const QString& key, qint16& field, qint16 value);

    QString FileName;
    qint16 Aufgaben;
    qint16 Witze;
    QString Hintergrund;
    qint16 Sound;
    qint16 Belohnungsart;
};
