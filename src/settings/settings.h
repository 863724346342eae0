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

    qint16 getTaskCount() const { return aufgaben; }
    qint16 getJokeCount() const { return witze; }
    void setJokeCount(qint16 n);
    QString getBackgroundName() const { return hintergrund; }
    // Keeps at most 79 characters.
    void setBackgroundName(const QString& name);
    qint16 getSound() const { return sound; }
    void setSound(qint16 v);
    qint16 getRewardKind() const { return belohnungsart; }
    void setRewardKind(qint16 k);

private:
    // Setters change the field even when the file cannot be written.
    void writeNumber(const QString& key, qint16& field, qint16 value);

    QString iniFileName;
    qint16 aufgaben;
    qint16 witze;
    QString hintergrund;
    qint16 sound;
    qint16 belohnungsart;
};
