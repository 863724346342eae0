// SPDX-License-Identifier: GPL-3.0-or-later
#include "celebrationdialog.h"

#include "platform/soundplayer.h"
#include "settings/settings.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtMath>

namespace {
// Shows a congratulation over a page of painted stars and plays a fanfare the first time it
// appears. The constructor lays out the message and the button, showEvent handles the sound, and
// paintEvent draws the background beneath these child widgets. The settings and the player are
// held by reference, so both must outlive the dialog.
const QColor Sky(0xff, 0xf6, 0xd5);
const QColor Gold(0xf2, 0xb1, 0x1b);
const QColor Ink(0x1f, 0x3a, 0x93);

// A five-pointed star around `centre`.
QPainterPath star(QPointF centre, qreal outer)
{
    QPainterPath path;
    // Ten corners, 36 degrees apart, alternate between the outer radius and 0.45 of it: a size of
    // 26 gives inner corners at 11.7. Starting at -90 degrees puts the first tip straight up,
    // because y grows downwards.
    for (int i = 0; i < 10; ++i) {
        const qreal radius = i % 2 ? outer * 0.45 : outer;
        const qreal angle = qDegreesToRadians(-90.0 + 36.0 * i);
        const QPointF point = centre + QPointF(radius * qCos(angle), radius * qSin(angle));
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    path.closeSubpath();
    return path;
}
}

CelebrationDialog::CelebrationDialog(
    const QString& text, const Settings& settings, SoundPlayer& sound, QWidget* parent)
    : QDialog(parent)
    , settings(settings)
    , sound(sound)
{
    setWindowTitle(QStringLiteral("Geschafft!"));
    setFixedSize(480, 260);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(60, 60, 60, 20);
    // The cheer on a line of its own, the row below it.
    QString lines = text;
    // Only the blank after the first "! " is replaced. In "Super, Lena! Die 7er-Reihe sitzt!" the
    // mark is at 11, so position 12 becomes the line break. Without a match the text stays as it
    // is.
    if (const qsizetype cheer = lines.indexOf(QStringLiteral("! ")); cheer >= 0)
        lines.replace(cheer + 1, 1, QLatin1Char('\n'));
    message = new QLabel(lines, this);
    message->setObjectName(QStringLiteral("celebrationText"));
    message->setAlignment(Qt::AlignCenter);
    message->setWordWrap(true);
    QFont big = message->font();
    big.setPointSizeF(big.pointSizeF() * 1.8);
    big.setBold(true);
    message->setFont(big);
    QPalette colours = message->palette();
    colours.setColor(QPalette::WindowText, Ink);
    message->setPalette(colours);
    layout->addWidget(message, 1);
    auto* next = new QPushButton(QStringLiteral("&Weiter"), this);
    next->setObjectName(QStringLiteral("nextButton"));
    next->setDefault(true);
    connect(next, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(next, 0, Qt::AlignHCenter);
}

QString CelebrationDialog::text() const
{
    // Undoes the constructor's line break on a copy, so the label keeps its two lines.
    return message->text().replace(QLatin1Char('\n'), QLatin1Char(' '));
}

void CelebrationDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!played && settings.sound() != 0)
        sound.play(QString::fromLatin1(SoundFile));
    // Set even when the sound is off, so showing the dialog again stays silent although the
    // setting may have changed meanwhile.
    played = true;
}

void CelebrationDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Must come before the stars, which it would otherwise cover.
    painter.fillRect(rect(), Sky);
    // Stars along the edges, large in the corners, small between.
    const qreal w = width();
    const qreal h = height();
    // Positions are fractions of the width and height, sizes are pixels: at 480 x 260 the first
    // star is centred at 38.4, 36.4.
    const struct {
        qreal x, y, size;
    } stars[] = { { 0.08, 0.14, 26 }, { 0.92, 0.14, 26 }, { 0.30, 0.08, 12 }, { 0.50, 0.10, 16 },
        { 0.70, 0.08, 12 }, { 0.06, 0.62, 14 }, { 0.94, 0.62, 14 }, { 0.16, 0.88, 18 }, { 0.84, 0.88, 18 } };
    painter.setPen(QPen(Gold.darker(130), 1.5));
    painter.setBrush(Gold);
    for (const auto& s : stars)
        painter.drawPath(star(QPointF(s.x * w, s.y * h), s.size));
}
