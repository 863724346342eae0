// SPDX-License-Identifier: GPL-3.0-or-later
// zumo_draw: turns one drawing source (SVG, or XPM pixel art) into the picture
// file the program reads. The source is rendered onto a white ground at the
// size asked for, then written as a Windows bitmap of 24 or 8 bits per pixel
// (8 bits: a colour table of the picture's most used colours, every pixel
// mapped to its nearest entry), or as PNG with transparency.
//
//   zumo_draw <source.svg|source.xpm> <output.bmp|output.png> <width> <height> [8|24]

#include <QColor>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

int fail(const char* what, const QString& detail)
{
    std::fprintf(stderr, "zumo_draw: %s: %s\n", what, qPrintable(detail));
    return 1;
}

QImage render(const QString& source, QSize size, bool transparent)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(transparent ? Qt::transparent : Qt::white);
    if (source.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        QSvgRenderer renderer(source);
        if (!renderer.isValid())
            return {};
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
        return image;
    }
    // Pixel art is drawn pixel for pixel; a different size scales without blur.
    QImage art(source);
    if (art.isNull())
        return {};
    QPainter painter(&image);
    painter.drawImage(QRect(QPoint(0, 0), size), art);
    return image;
}

int distance(QRgb a, QRgb b)
{
    const int r = qRed(a) - qRed(b);
    const int g = qGreen(a) - qGreen(b);
    const int bl = qBlue(a) - qBlue(b);
    // Weighted so that greens, which the eye sees best, keep their shades.
    return 3 * r * r + 4 * g * g + 2 * bl * bl;
}

// Flat drawings use few colours, with blends only along their edges: the most
// frequent 256 colours keep every area exact and the edges close.
QImage toIndexed8(const QImage& rgb)
{
    QHash<QRgb, int> count;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            ++count[line[x] | 0xff000000u];
    }
    std::vector<std::pair<int, QRgb>> byUse;
    byUse.reserve(count.size());
    for (auto it = count.cbegin(); it != count.cend(); ++it)
        byUse.emplace_back(-it.value(), it.key());
    std::sort(byUse.begin(), byUse.end());
    QList<QRgb> table;
    for (std::size_t i = 0; i < byUse.size() && i < 256; ++i)
        table.append(byUse[i].second);

    QImage indexed(rgb.size(), QImage::Format_Indexed8);
    indexed.setColorTable(table);
    QHash<QRgb, uchar> nearest;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* out = indexed.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb colour = in[x] | 0xff000000u;
            auto found = nearest.constFind(colour);
            if (found == nearest.cend()) {
                int best = 0;
                for (int i = 1; i < table.size(); ++i) {
                    if (distance(colour, table[i]) < distance(colour, table[best]))
                        best = i;
                }
                found = nearest.insert(colour, uchar(best));
            }
            out[x] = found.value();
        }
    }
    return indexed;
}

} // namespace

// The offscreen platform complains about a missing runtime directory, which a
// tool that only draws into memory never uses.
void quietHandler(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (message.contains(QLatin1String("XDG_RUNTIME_DIR")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(message));
    if (type == QtFatalMsg)
        std::abort();
}

int main(int argc, char** argv)
{
    qInstallMessageHandler(quietHandler);
    // Text in a drawing needs fonts, which need a GUI application, but never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 5 || args.size() > 6)
        return fail("usage", "zumo_draw <source> <output.bmp|output.png> <width> <height> [8|24]");

    const QString source = args[1];
    const QString output = args[2];
    bool widthOk = false;
    bool heightOk = false;
    const QSize size(args[3].toInt(&widthOk), args[4].toInt(&heightOk));
    const int depth = args.size() == 6 ? args[5].toInt() : 24;
    if (!widthOk || !heightOk || size.isEmpty() || (depth != 8 && depth != 24))
        return fail("bad size or depth", args.mid(3).join(' '));

    const bool png = QFileInfo(output).suffix().compare("png", Qt::CaseInsensitive) == 0;
    const QImage drawn = render(source, size, png);
    if (drawn.isNull())
        return fail("cannot read drawing", source);

    QImage finished;
    if (png)
        finished = drawn.convertToFormat(QImage::Format_ARGB32);
    else if (depth == 8)
        finished = toIndexed8(drawn.convertToFormat(QImage::Format_RGB32));
    else
        finished = drawn.convertToFormat(QImage::Format_RGB888);
    if (!finished.save(output, png ? "PNG" : "BMP"))
        return fail("cannot write", output);
    return 0;
}
