// SPDX-License-Identifier: GPL-3.0-or-later
// Any settings file, then a few writes of settings: after the writes every
// key written reads back its last value, and every line of the old file that
// no write touched is still there, in its order. A write that fails leaves
// the file byte for byte.
#include "fuzzcheck.h"
#include "platform/inifile.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <fuzzer/FuzzedDataProvider.h>
#include <map>
#include <utility>

namespace {
QTemporaryDir& folder()
{
    static QTemporaryDir folder;
    return folder;
}

const char* const Sections[] = { "Zumo", "zumo", "Bilder", "Memory", "Eigene Lobe" };
const char* const Keys[] = { "Witze", "WITZE", "Hintergrund", "Anzahl", "Lob1", "Farbe" };

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// CR LF, LF and a bare CR each end a line.
QList<QByteArray> lines(const QByteArray& bytes)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        lines.append(bytes.mid(start, i - start));
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < bytes.size())
        lines.append(bytes.mid(start));
    return lines;
}

// The key a line names (its text before '=', blanks trimmed, up to a NUL),
// lower case; empty for other lines.
QByteArray keyOf(QByteArray line)
{
    const qsizetype nul = line.indexOf('\0');
    if (nul >= 0)
        line.truncate(nul);
    const qsizetype equals = line.indexOf('=');
    if (equals < 0)
        return QByteArray();
    QByteArray name = line.left(equals);
    while (!name.isEmpty() && isBlank(name.front()))
        name.remove(0, 1);
    while (!name.isEmpty() && isBlank(name.back()))
        name.chop(1);
    return name.toLower();
}

// What a value reads back as: line breaks and NULs become blanks, and blanks
// around it are dropped.
QString stored(QString value)
{
    for (QChar& c : value)
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar(0))
            c = QLatin1Char(' ');
    qsizetype from = 0;
    qsizetype to = value.size();
    while (from < to && value[from].unicode() < 0x80 && isBlank(char(value[from].unicode())))
        ++from;
    while (to > from && value[to - 1].unicode() < 0x80 && isBlank(char(value[to - 1].unicode())))
        --to;
    return value.mid(from, to - from);
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FUZZ_CHECK(folder().isValid());
    IniFile::setDirectoryForTesting(folder().path());
    const QString path = IniFile::pathFor(SettingsFileName);
    FuzzedDataProvider input(data, size);
    const std::string start = input.ConsumeRandomLengthString(4096);
    const QByteArray old(start.data(), qsizetype(start.size()));
    {
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(file.write(old) == old.size());
    }

    std::map<std::pair<QString, QString>, QString> written;
    QList<QByteArray> touched;
    for (int i = 0; i < 8 && input.remaining_bytes() > 0; ++i) {
        const QString section = QString::fromLatin1(input.PickValueInArray(Sections));
        const QString key = QString::fromLatin1(input.PickValueInArray(Keys));
        // Printable characters of Windows-1252 (and the line breaks a value
        // may bring), so that every character can be stored.
        QString value;
        for (char c : input.ConsumeRandomLengthString(40)) {
            const uchar u = uchar(c);
            value += u == '\n' || u == '\r' || u == '\t' ? QChar(u)
                                                         : QChar(u < 0x20                ? u + 0x20
                                                                 : u >= 0x7f && u < 0xa0 ? u + 0x40
                                                                                         : u);
        }
        const QByteArray before = contents(path);
        if (!IniFile::writeText(section, key, value, SettingsFileName)) {
            FUZZ_CHECK(contents(path) == before);
            continue;
        }
        written[{ section.toLower(), key.toLower() }] = stored(value);
        touched.append(key.toLower().toLatin1());
    }

    for (const auto& [where, value] : written)
        FUZZ_CHECK(
            IniFile::readText(where.first, where.second, QStringLiteral("\x01"), 4096, SettingsFileName)
            == value);

    // A UTF-8 byte-order mark stays, and belongs to no line.
    QByteArray after = contents(path);
    QByteArray before = old;
    const QByteArray bom("\xEF\xBB\xBF");
    if (before.startsWith(bom)) {
        FUZZ_CHECK(after.startsWith(bom));
        before.remove(0, bom.size());
        after.remove(0, bom.size());
    }
    const QList<QByteArray> now = lines(after);
    qsizetype at = 0;
    for (const QByteArray& line : lines(before)) {
        if (touched.contains(keyOf(line)))
            continue;
        while (at < now.size() && now[at] != line)
            ++at;
        FUZZ_CHECK(at < now.size());
        ++at;
    }
    return 0;
}
