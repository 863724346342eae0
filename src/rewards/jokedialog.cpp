// SPDX-License-Identifier: GPL-3.0-or-later
#include "jokedialog.h"

#include "platform/bitmapfile.h"
#include "platform/errors.h"
#include "platform/fontrequest.h"
#include "settings/settings.h"
#include "ui/accessibletext.h"

#include <QFontMetrics>
#include <QPainter>

namespace {
// The picture is shown shifted left by this many columns.
constexpr int PictureShift = 10;
constexpr int TextLeft = 40;
constexpr int TextTop = 90;
constexpr int LineGap = 3;
}

std::unique_ptr<JokeDialog> JokeDialog::create(
    const QStringList& jokeText, const Settings& settings, QWidget* parent, int resourceId)
{
    QImage picture;
    try {
        picture = readBitmapFile(QStringLiteral("joke.bmp"));
    } catch (const BitmapError&) {
        return nullptr;
    }
    const QString face = settings.drawnFontFace(Settings::Face::Joke);
    return std::unique_ptr<JokeDialog>(new JokeDialog(jokeText, picture, face, parent, resourceId));
}

JokeDialog::JokeDialog(
    const QStringList& jokeText, const QImage& picture, const QString& face, QWidget* parent, int resourceId)
    : CentredDialog(parent, resourceId)
    , joke(jokeText)
    , jokeFont(fontRequest(face, 20, 12))
    , picture(picture)
    , spokenJoke(new AccessibleText(this, QStringLiteral("Witz")))
{
    // The joke as one text, for screen readers, which speak it when the
    // display comes up.
    spokenJoke->setObjectName(QStringLiteral("jokeText"));
    spokenJoke->setSpokenText(joke.join(QLatin1Char('\n')).trimmed());
}

void JokeDialog::setUpOnFirstShow()
{
    // The outer size is fixed; the client area is what the frame leaves.
    const QSize frame = frameGeometry().size() - size();
    resize(QSize(600, 365) - frame);
    sampleText = QStringLiteral("WWWW");
    CentredDialog::setUpOnFirstShow();
    const QList<int> tops = lineTops();
    const QFontMetrics metrics(jokeFont);
    if (!tops.isEmpty())
        spokenJoke->setGeometry(TextLeft, tops.first(), width() - TextLeft,
            tops.last() + metrics.ascent() + metrics.descent() - tops.first());
    spokenJoke->announce();
}

QList<int> JokeDialog::lineTops() const
{
    // The extent of a text is as high as the font's cell, whatever the text.
    const QFontMetrics metrics(jokeFont);
    const int height = metrics.ascent() + metrics.descent();
    QList<int> tops;
    int y = TextTop;
    for (qsizetype i = 0; i < joke.size(); ++i) {
        tops.append(y);
        y += height + LineGap;
    }
    return tops;
}

void JokeDialog::paintCanvas(QPainter& painter)
{
    // The picture's first columns are cut off; nothing is drawn where the
    // shifted copy runs past the picture's right edge.
    painter.drawImage(
        QPoint(0, 0), picture, QRect(PictureShift, 0, picture.width() - PictureShift, picture.height()));
    painter.setFont(jokeFont);
    painter.setPen(Qt::black);
    painter.setBackgroundMode(Qt::TransparentMode);
    const QFontMetrics metrics(jokeFont);
    const QList<int> tops = lineTops();
    for (qsizetype i = 0; i < joke.size(); ++i)
        painter.drawText(TextLeft, tops[i] + metrics.ascent(), joke[i]);
}
