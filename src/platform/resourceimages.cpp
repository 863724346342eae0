// SPDX-License-Identifier: GPL-3.0-or-later
#include "resourceimages.h"

#include <QDir>

namespace {
QImage find(const QString& folder, int id)
{
    const QDir dir(folder);
    // The dot after the number keeps id 77 from matching "7779.png". If several extensions match,
    // the first by name is taken; if none, the image is null.
    const QStringList names = dir.entryList({ QString::number(id) + QStringLiteral(".*") }, QDir::Files);
    return names.isEmpty() ? QImage() : QImage(dir.filePath(names.first()));
}
}

QImage resourceIcon(int id)
{
    return find(QStringLiteral(":/icons"), id);
}
QImage resourceBitmap(int id)
{
    return find(QStringLiteral(":/bitmaps"), id);
}
QImage resourceCursor(int id)
{
    return find(QStringLiteral(":/cursors"), id);
}
