// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The joke display: the lines of one joke drawn in the joke font over the
// picture "joke.bmp". The picture is read when the dialog is built; a picture
// that cannot be read fails the construction with BitmapError, so no joke is
// shown without its picture.
#include "ui/centreddialog.h"

#include <QFont>
#include <QImage>
#include <QStringList>

class JokeDialog : public CentredDialog {
    Q_OBJECT
public:
    JokeDialog(const QStringList& jokeText, QWidget* parent, int resourceId = 1009);

    const QFont& getTextFont() const { return textFont; }
    const QStringList& jokeLines() const { return joke; }
    // Top of each joke line, from the client area's top.
    QList<int> lineTops() const;

protected:
    void setUpOnFirstShow() override;
    void paintCanvas(QPainter& dc) override;

private:
    QStringList joke;
    QFont textFont;
    QImage picture;
    QString sampleText;
};
