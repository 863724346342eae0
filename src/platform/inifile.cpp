// SPDX-License-Identifier: GPL-3.0-or-later
#include "inifile.h"

#include "codepage.h"
#include "filewrite.h"
#include "regularfile.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <optional>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

namespace {

QString testDirectory;

const QByteArray Utf8Bom("\xEF\xBB\xBF");

// A write holds the lock for a few milliseconds; a writer that waits this
// long for it gives up, as the other one hangs.
constexpr int LockWaitMilliseconds = 12000;

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// One line of the file, as byte offsets into the whole file.
struct Line {
    qsizetype begin = 0;
    qsizetype end = 0; // end of the readable text: the line break or the first NUL
    qsizetype breakAt = 0; // where the line break (CR LF, LF, CR or nothing at the end) starts
    qsizetype next = 0; // start of the following line
    enum Kind { Other, Section, Key } kind = Other;
    QString name; // section or key name, blanks trimmed
    qsizetype valueAt = 0; // first byte of a key's value, after '=' and blanks
};

// The first c in [from, to), or to.
qsizetype indexIn(const QByteArray& bytes, char c, qsizetype from, qsizetype to)
{
    return std::find(bytes.cbegin() + from, bytes.cbegin() + to, c) - bytes.cbegin();
}

// The first CR or LF at or after from, or the end.
qsizetype lineBreakFrom(const QByteArray& bytes, qsizetype from)
{
    const char* data = bytes.constData();
    const qsizetype size = bytes.size();
    while (from < size && data[from] != '\n' && data[from] != '\r')
        ++from;
    return from;
}

qsizetype trimFront(const QByteArray& bytes, qsizetype from, qsizetype to)
{
    while (from < to && isBlank(bytes[from]))
        ++from;
    return from;
}

qsizetype trimBack(const QByteArray& bytes, qsizetype from, qsizetype to)
{
    while (to > from && isBlank(bytes[to - 1]))
        --to;
    return to;
}

bool isAscii(const QByteArray& bytes)
{
    return std::all_of(bytes.cbegin(), bytes.cend(), [](char c) { return uchar(c) < 0x80; });
}

// Names are matched without regard to case.
QString foldedKey(const QString& section, const QString& key)
{
    return section.toCaseFolded() + QChar(0) + key.toCaseFolded();
}

} // namespace

// The parsed file. Lines are only located and classified here; their bytes stay
// untouched so that a write can keep everything it does not change.
class IniText {
public:
    explicit IniText(QByteArray content)
        : bytes(std::move(content))
    {
        qsizetype start = 0;
        if (bytes.startsWith(Utf8Bom)) {
            utf8 = true;
            start = Utf8Bom.size();
        }
        firstLine = start;
        QString section;
        bool inSection = false;
        while (start < bytes.size()) {
            Line line;
            line.begin = start;
            line.breakAt = lineBreakFrom(bytes, start);
            line.next = line.breakAt;
            if (line.next < bytes.size()) {
                const bool crlf = bytes[line.next] == '\r' && line.next + 1 < bytes.size()
                    && bytes[line.next + 1] == '\n';
                line.next += crlf ? 2 : 1;
            }
            line.end = indexIn(bytes, '\0', start, line.breakAt);
            classify(line);
            if (line.kind == Line::Section) {
                section = line.name;
                inSection = true;
            } else if (line.kind == Line::Key && inSection) {
                // The first key of that name in any section of that name counts.
                const QString name = foldedKey(section, line.name);
                if (!keyLines.contains(name))
                    keyLines.insert(name, lines.size());
            }
            lines.push_back(line);
            start = line.next;
        }
    }

    std::optional<QString> value(const QString& section, const QString& key) const
    {
        const auto found = keyLines.constFind(foldedKey(section, key));
        if (found == keyLines.cend())
            return std::nullopt;
        const Line& line = lines[*found];
        qsizetype valueEnd = trimBack(bytes, line.valueAt, line.end);
        return decode(bytes.mid(line.valueAt, valueEnd - line.valueAt));
    }

    // The file's bytes with every change made, in one pass. An existing key
    // gets its new value in place, whatever stands after a NUL on its line
    // and its own line break kept; a new key goes after the last key line of
    // the first section of that name; a new section goes at the end, after a
    // blank line. Changes that name the same key leave the last value.
    QByteArray withValues(const std::vector<IniBatch::Change>& changes) const
    {
        struct SectionChanges {
            QString name; // as first written
            std::vector<const IniBatch::Change*> added; // keys not yet in the file, in order
            std::optional<size_t> insertAfter;
        };
        std::vector<SectionChanges> sections;
        QHash<QString, size_t> sectionIndex; // folded section name → position in sections
        QHash<size_t, const IniBatch::Change*> replaced; // line → its new value
        QHash<QString, const IniBatch::Change*> addedKeys;
        for (const IniBatch::Change& change : changes) {
            const QString folded = change.section.toCaseFolded();
            auto section = sectionIndex.constFind(folded);
            if (section == sectionIndex.cend()) {
                section = sectionIndex.insert(folded, sections.size());
                sections.push_back({ change.section, {}, std::nullopt });
            }
            const QString name = foldedKey(change.section, change.key);
            if (const auto line = keyLines.constFind(name); line != keyLines.cend()) {
                replaced.insert(*line, &change);
            } else if (auto earlier = addedKeys.find(name); earlier != addedKeys.end()) {
                auto& added = sections[*section].added;
                *std::find(added.begin(), added.end(), *earlier) = &change;
                *earlier = &change;
            } else {
                sections[*section].added.push_back(&change);
                addedKeys.insert(name, &change);
            }
        }

        // Where each section's new keys go.
        QHash<size_t, size_t> insertions; // line → position in sections
        {
            constexpr size_t None = std::numeric_limits<size_t>::max();
            size_t current = None; // the section of the changes that the line is in
            QHash<QString, bool> seen;
            for (size_t i = 0; i < lines.size(); ++i) {
                const Line& line = lines[i];
                if (line.kind == Line::Section) {
                    current = None;
                    const QString folded = line.name.toCaseFolded();
                    if (seen.contains(folded))
                        continue;
                    seen.insert(folded, true);
                    if (const auto s = sectionIndex.constFind(folded); s != sectionIndex.cend()) {
                        current = *s;
                        sections[current].insertAfter = i;
                    }
                } else if (current != None && line.kind == Line::Key) {
                    sections[current].insertAfter = i;
                }
            }
            for (size_t s = 0; s < sections.size(); ++s)
                if (sections[s].insertAfter && !sections[s].added.empty())
                    insertions.insert(*sections[s].insertAfter, s);
        }

        const QByteArray eol = lineBreak();
        QByteArray result;
        result.reserve(bytes.size() + bytes.size() / 8 + 64);
        result += bytes.left(firstLine);
        for (size_t i = 0; i < lines.size(); ++i) {
            const Line& line = lines[i];
            if (const auto change = replaced.constFind(i); change != replaced.cend()) {
                result += bytes.mid(line.begin, line.valueAt - line.begin);
                result += encode((*change)->value);
                result += bytes.mid(line.end, line.next - line.end);
            } else {
                result += bytes.mid(line.begin, line.next - line.begin);
            }
            if (const auto s = insertions.constFind(i); s != insertions.cend()) {
                if (line.breakAt == line.next)
                    result += eol;
                for (const IniBatch::Change* change : sections[*s].added)
                    result += encode(change->key) + '=' + encode(change->value) + eol;
            }
        }

        bool endsWithBreak = true;
        bool endsWithBlank = true;
        if (!lines.empty()) {
            const Line& last = lines.back();
            endsWithBreak = last.breakAt < last.next || insertions.contains(lines.size() - 1);
            endsWithBlank = trimFront(bytes, last.begin, last.end) == last.end
                && !insertions.contains(lines.size() - 1);
        }
        for (const SectionChanges& section : sections) {
            if (section.insertAfter || section.added.empty())
                continue;
            if (!endsWithBreak)
                result += eol;
            if (!endsWithBlank)
                result += eol;
            result += '[' + encode(section.name) + ']' + eol;
            for (const IniBatch::Change* change : section.added)
                result += encode(change->key) + '=' + encode(change->value) + eol;
            endsWithBreak = true;
            endsWithBlank = false;
        }
        return result;
    }

private:
    void classify(Line& line)
    {
        qsizetype from = trimFront(bytes, line.begin, line.end);
        qsizetype to = trimBack(bytes, from, line.end);
        if (from == to || bytes[from] == ';')
            return;
        if (bytes[from] == '[') {
            qsizetype close = indexIn(bytes, ']', from, to);
            if (close == to)
                return;
            line.kind = Line::Section;
            qsizetype nameFrom = trimFront(bytes, from + 1, close);
            line.name = decode(bytes.mid(nameFrom, trimBack(bytes, nameFrom, close) - nameFrom));
            return;
        }
        qsizetype equals = indexIn(bytes, '=', from, to);
        if (equals == to)
            return;
        qsizetype nameTo = trimBack(bytes, from, equals);
        if (nameTo == from)
            return;
        line.kind = Line::Key;
        line.name = decode(bytes.mid(from, nameTo - from));
        line.valueAt = trimFront(bytes, equals + 1, line.end);
    }

    QString decode(const QByteArray& text) const
    {
        if (isAscii(text))
            return QString::fromLatin1(text);
        return utf8 ? QString::fromUtf8(text) : decodeText(text, CodePage::Windows1252);
    }

    QByteArray encode(QString text) const
    {
        for (QChar& c : text)
            if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar(0))
                c = QLatin1Char(' ');
        if (std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; }))
            return text.toLatin1();
        return utf8 ? text.toUtf8() : encodeText(text, CodePage::Windows1252);
    }

    // New lines follow the file's own line breaks.
    QByteArray lineBreak() const
    {
        for (const Line& line : lines)
            if (line.breakAt < line.next)
                return bytes.mid(line.breakAt, line.next - line.breakAt);
        return "\n";
    }

    QByteArray bytes;
    bool utf8 = false;
    qsizetype firstLine = 0;
    std::vector<Line> lines;
    QHash<QString, size_t> keyLines; // folded section and key → the line that holds it
};

namespace {

// The file's bytes; empty when there is no file. False when a file exists but
// cannot be read.
//
// Only a failed open says that there is no file. QFile::exists() is no test:
// it answers false for a file that another program is replacing at that
// moment (the name still leads to the old copy, whose link count has just
// dropped to zero), and a write that took that answer would rebuild the file
// from nothing, losing every line it did not change.
bool readFile(const QString& path, QByteArray& bytes)
{
    QFile file;
    bool missing = false;
    if (!openRegularFile(file, path, &missing))
        return missing;
    bytes = file.readAll();
    return file.error() == QFileDevice::NoError;
}

std::optional<QString> readValue(const QString& section, const QString& key, const QString& file)
{
    QByteArray bytes;
    if (!readFile(IniFile::pathFor(file), bytes))
        return std::nullopt;
    return IniText(bytes).value(section, key);
}

// The lock that every writer of one profile file holds from reading the
// file to replacing it. It is an flock() on a file beside the profile (its
// name and ".lock"): the system lets go of it when its holder ends in any
// way, so a writer that was killed never leaves a lock behind for the next
// one to guess about. The lock file stays; removing it would let a writer
// that has it open lock a file that no longer counts.
class WriteLock {
public:
    explicit WriteLock(const QString& path)
        : fd(::open(QFile::encodeName(path + QStringLiteral(".lock")).constData(),
            O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666))
    {
    }
    ~WriteLock()
    {
        if (fd >= 0)
            ::close(fd); // lets go of the lock
    }
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

    // Waits for the lock; false when it cannot be had in time (a writer
    // that hangs) or not at all.
    bool take()
    {
        if (fd < 0)
            return false;
        const QDeadlineTimer deadline(LockWaitMilliseconds);
        while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            if ((errno != EWOULDBLOCK && errno != EINTR) || deadline.hasExpired())
                return false;
            QThread::msleep(1);
        }
        return true;
    }

private:
    int fd;
};

// One read-change-write of the file, under its lock so that a second program
// writing the same file at the same time neither loses its own change nor
// undoes this one.
bool writeChanges(const QString& file, const std::vector<IniBatch::Change>& changes)
{
    const QString path = IniFile::pathFor(file);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    WriteLock lock(path);
    if (!lock.take())
        return false;
    QByteArray bytes;
    if (!readFile(path, bytes))
        return false;
    return replaceFileContents(path, IniText(bytes).withValues(changes));
}

int parseInt(const QString& text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        negative = text[i++] == QLatin1Char('-');
    qint64 value = 0;
    constexpr qint64 Limit = std::numeric_limits<qint16>::max() + 1;
    for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i)
        value = std::min(value * 10 + (text[i].unicode() - '0'), Limit);
    value = negative ? -value : value;
    return int(
        std::clamp<qint64>(value, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()));
}

// A text read into a buffer of size characters keeps size - 1 of them.
QString cutToSize(QString text, int size)
{
    qsizetype keep = std::max(size - 1, 0);
    if (text.size() > keep) {
        if (keep > 0 && text[keep - 1].isHighSurrogate())
            --keep;
        text.truncate(keep);
    }
    return text;
}

} // namespace

int IniFile::readInt(const QString& section, const QString& key, int def, const QString& file)
{
    std::optional<QString> value = readValue(section, key, file);
    return value ? parseInt(*value) : def;
}

QString IniFile::readText(
    const QString& section, const QString& key, const QString& def, int size, const QString& file)
{
    return cutToSize(readValue(section, key, file).value_or(def), size);
}

bool IniFile::writeText(const QString& section, const QString& key, const QString& value, const QString& file)
{
    return writeChanges(file, { { section, key, value } });
}

QString IniFile::pathFor(const QString& file)
{
    if (file.contains(QLatin1Char('/')))
        return file;
    QString dir = testDirectory;
    if (dir.isEmpty()) {
        // The application's configuration directory (~/.config/zumo), whatever
        // names the running program has given itself. A relative
        // XDG_CONFIG_HOME would put the file beside whatever folder the
        // program runs in, so it counts as unset.
        QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        if (!QDir::isAbsolutePath(config))
            config = QDir::homePath() + QStringLiteral("/.config");
        dir = config + QStringLiteral("/zumo");
    }
    return dir + QLatin1Char('/') + file;
}

void IniFile::setDirectoryForTesting(const QString& dir)
{
    testDirectory = dir;
}

IniBatch::IniBatch(const QString& file)
    : batchFile(file)
{
}

IniBatch::~IniBatch() = default;

const IniText& IniBatch::text() const
{
    if (!parsed) {
        QByteArray bytes;
        readFile(IniFile::pathFor(batchFile), bytes);
        parsed = std::make_unique<IniText>(bytes);
    }
    return *parsed;
}

int IniBatch::readInt(const QString& section, const QString& key, int def) const
{
    const auto changed = changeIndex.constFind(foldedKey(section, key));
    if (changed != changeIndex.cend())
        return parseInt(changes[*changed].value);
    std::optional<QString> value = text().value(section, key);
    return value ? parseInt(*value) : def;
}

QString IniBatch::readText(const QString& section, const QString& key, const QString& def, int size) const
{
    const auto changed = changeIndex.constFind(foldedKey(section, key));
    if (changed != changeIndex.cend())
        return cutToSize(changes[*changed].value, size);
    return cutToSize(text().value(section, key).value_or(def), size);
}

void IniBatch::writeText(const QString& section, const QString& key, const QString& value)
{
    const QString name = foldedKey(section, key);
    const auto changed = changeIndex.constFind(name);
    if (changed != changeIndex.cend()) {
        changes[*changed].value = value;
        return;
    }
    changeIndex.insert(name, changes.size());
    changes.push_back({ section, key, value });
}

bool IniBatch::commit()
{
    if (changes.empty())
        return true;
    const bool written = writeChanges(batchFile, changes);
    changes.clear();
    changeIndex.clear();
    parsed.reset(); // the next read sees the file as it is now
    return written;
}
