// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The joke display: the lines of one joke drawn in the joke font over the
// picture "joke.bmp". The picture is read before the dialog is built; when it
// cannot be read there is no dialog, so no joke is shown without its picture.
#include "ui/centreddialog.h"

#include <QFont>
#include <QImage>
#include <QStringList>
#include <memory>

class AccessibleText;
class Settings;

class JokeDialog : public CentredDialog {
    Q_OBJECT
public:
    // The dialog for one joke; nothing when "joke.bmp" cannot be read.
    static std::unique_ptr<JokeDialog> create(
        const QStringList& jokeText, const Settings& settings, QWidget* parent, int resourceId = 1009);

    const QFont& textFont() const { return jokeFont; }
    const QStringList& jokeLines() const { return joke; }
    // Top of each joke line, from the client area's top.
    QList<int> lineTops() const;

protected:
    void setUpOnFirstShow() override;
    void paintCanvas(QPainter& dc) override;

private:
    JokeDialog(const QStringList& jokeText, const QImage& picture, const QString& face, QWidget* parent,
        int resourceId);

    QStringList joke;
    QFont jokeFont;
    QImage picture;
    QString sampleText;
    AccessibleText* spokenJoke;
};
