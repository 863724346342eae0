// SPDX-License-Identifier: GPL-3.0-or-later
#include "resourceimages.h"

#include <QDir>

namespace {
QImage Find(const QString& folder, int id)
{
    const QDir dir(folder);
    const QStringList names = dir.entryList({ QString::number(id) + QStringLiteral(".*") }, QDir::Files);
    return names.isEmpty() ? QImage() : QImage(dir.filePath(names.first()));
}
}

QImage ResourceIcon(int id)
{
    return Find(QStringLiteral(":/icons"), id);
}
QImage ResourceBitmap(int id)
{
    return Find(QStringLiteral(":/bitmaps"), id);
}
QImage ResourceCursor(int id)
{
    return Find(QStringLiteral(":/cursors"), id);
}
