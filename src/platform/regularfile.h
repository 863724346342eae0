// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Files named by the user (pictures, sounds) are opened only when they are
// plain files: opening a FIFO waits for a writer that never comes, and a
// device may never end. Anything else fails like a file that cannot be read.
class QFile;
class QString;

// Opens `file` read-only on `path` when `path` (after symbolic links) is a
// regular file; false otherwise, and then nothing is open. `missing`, when
// given, tells whether false means that nothing has that name.
bool openRegularFile(QFile& file, const QString& path, bool* missing = nullptr);
