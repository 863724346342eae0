// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The celebration when a whole row has become sure: a short, bright page
// with the child's name and the row ("Super, Lena! Die 7er-Reihe sitzt!")
// among stars, and the program's own fanfare "juchhu.wav" when it shows
// (unless the sound is off). Enter, Escape or "&Weiter" close it.
#include <QDialog>
#include <QString>

class QLabel;
class Settings;
class SoundPlayer;

class CelebrationDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* SoundFile = "juchhu.wav";

    CelebrationDialog(const QString& text, const Settings& settings, SoundPlayer& sound, QWidget* parent);

    QString text() const;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* message;
    const Settings& settings;
    SoundPlayer& sound;
    bool played = false;
};
