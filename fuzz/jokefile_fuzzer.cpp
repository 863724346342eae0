// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes read as a joke file give whole records of text; writing the first
// nine lines of it and reading that file back gives exactly those lines (cut
// to a record's length), in a file of the fixed size.
#include "fuzzcheck.h"
#include "rewards/jokefile.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>

namespace {
QTemporaryDir& folder()
{
    static QTemporaryDir folder;
    return folder;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FUZZ_CHECK(folder().isValid());
    const QString input = folder().filePath(QStringLiteral("input.dat"));
    const QString output = folder().filePath(QStringLiteral("witz1.dat"));
    {
        QFile file(input);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(file.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size));
    }
    const JokeReadResult read = readJokeFile(input);
    if (size < size_t(JokeHeaderSize) || size >= 64 * 1024) {
        FUZZ_CHECK(read.status == JokeReadStatus::Unreadable);
        return 0;
    }
    FUZZ_CHECK(read.status == JokeReadStatus::Read);
    FUZZ_CHECK(read.lines.size() == qsizetype((size - JokeHeaderSize) / JokeRecordSize));

    QStringList wanted;
    for (int k = 0; k < JokeLineCount; ++k) {
        const QString line = k < read.lines.size() ? read.lines[k] : QString();
        FUZZ_CHECK(line.size() <= JokeRecordSize && !line.contains(QChar(0)));
        wanted.append(line.left(JokeLineLength));
    }
    FUZZ_CHECK(writeJokeFile(output, read.lines));
    FUZZ_CHECK(QFile(output).size() == JokeHeaderSize + JokeLineCount * JokeRecordSize);
    const JokeReadResult again = readJokeFile(output);
    FUZZ_CHECK(again.status == JokeReadStatus::Read);
    FUZZ_CHECK(again.lines == wanted);
    return 0;
}
