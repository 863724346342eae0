// SPDX-License-Identifier: GPL-3.0-or-later
#include "jokedialog.h"

#include "platform/bitmapfile.h"
#include "platform/fontrequest.h"
#include "platform/inifile.h"

#include <QFontMetrics>
#include <QPainter>

namespace {
// The picture is shown shifted left by this many columns.
constexpr int PictureShift = 10;
constexpr int TextLeft = 40;
constexpr int TextTop = 90;
constexpr int LineGap = 3;
}

JokeDialog::JokeDialog(const QStringList& jokeText, QWidget* parent, int resourceId)
    : CentredDialog(parent, resourceId)
    , JokeText(jokeText)
{
    const QString face = IniFile::ReadText(
        QStringLiteral("Fonts"), QStringLiteral("JokeFont"), QStringLiteral("Arial"), 32, SettingsFileName);
    TextFont = FontRequest(face, 20, 12);
    Picture = ReadBitmapFile(QStringLiteral("joke.bmp"));
}

void JokeDialog::SetupWindow()
{
    // The outer size is fixed; the client area is what the frame leaves.
    const QSize frame = frameGeometry().size() - size();
    resize(QSize(600, 365) - frame);
    SampleText = QStringLiteral("WWWW");
    CentredDialog::SetupWindow();
}

QList<int> JokeDialog::LineTops() const
{
    // The extent of a text is as high as the font's cell, whatever the text.
    const QFontMetrics metrics(TextFont);
    const int height = metrics.ascent() + metrics.descent();
    QList<int> tops;
    int y = TextTop;
    for (qsizetype i = 0; i < JokeText.size(); ++i) {
        tops.append(y);
        y += height + LineGap;
    }
    return tops;
}

void JokeDialog::Paint(QPainter& painter)
{
    // The picture's first columns are cut off; nothing is drawn where the
    // shifted copy runs past the picture's right edge.
    painter.drawImage(
        QPoint(0, 0), Picture, QRect(PictureShift, 0, Picture.width() - PictureShift, Picture.height()));
    painter.setFont(TextFont);
    painter.setPen(Qt::black);
    painter.setBackgroundMode(Qt::TransparentMode);
    const QFontMetrics metrics(TextFont);
    const QList<int> tops = LineTops();
    for (qsizetype i = 0; i < JokeText.size(); ++i)
        painter.drawText(TextLeft, tops[i] + metrics.ascent(), JokeText[i]);
}
