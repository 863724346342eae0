// SPDX-License-Identifier: GPL-3.0-or-later
#include "profile.h"

#include "codepage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

namespace {

QString testDirectory;

const QByteArray Utf8Bom("\xEF\xBB\xBF");

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// One line of the file, as byte offsets into the whole file.
struct Line {
    qsizetype begin = 0;
    qsizetype end = 0; // end of the readable text: before the line break, a final CR or the first NUL
    qsizetype breakAt = 0; // where the line break (CR LF, LF or nothing at the end) starts
    qsizetype next = 0; // start of the following line
    enum Kind { Other, Section, Key } kind = Other;
    QString name; // section or key name, blanks trimmed
    qsizetype valueAt = 0; // first byte of a key's value, after '=' and blanks
};

// The first c in [from, to), or to.
qsizetype IndexIn(const QByteArray& bytes, char c, qsizetype from, qsizetype to)
{
    return std::find(bytes.cbegin() + from, bytes.cbegin() + to, c) - bytes.cbegin();
}

qsizetype TrimFront(const QByteArray& bytes, qsizetype from, qsizetype to)
{
    while (from < to && IsBlank(bytes[from]))
        ++from;
    return from;
}

qsizetype TrimBack(const QByteArray& bytes, qsizetype from, qsizetype to)
{
    while (to > from && IsBlank(bytes[to - 1]))
        --to;
    return to;
}

// The parsed file. Lines are only located and classified here; their bytes stay
// untouched so that a write can keep everything it does not change.
class ProfileText {
public:
    explicit ProfileText(QByteArray content)
        : bytes(std::move(content))
    {
        qsizetype start = 0;
        if (bytes.startsWith(Utf8Bom)) {
            utf8 = true;
            start = Utf8Bom.size();
        }
        while (start < bytes.size()) {
            Line line;
            line.begin = start;
            qsizetype newline = bytes.indexOf('\n', start);
            line.next = newline < 0 ? bytes.size() : newline + 1;
            line.breakAt = newline < 0 ? bytes.size() : newline;
            if (line.breakAt > start && bytes[line.breakAt - 1] == '\r')
                --line.breakAt;
            line.end = IndexIn(bytes, '\0', start, line.breakAt);
            Classify(line);
            lines.push_back(line);
            start = line.next;
        }
    }

    struct Found {
        std::optional<size_t> key; // the line holding the key
        std::optional<size_t> insertAfter; // where a new key of the section goes
    };

    // The first key of that name in any section of that name; a new key goes
    // after the last key line of the first such section.
    Found Find(const QString& section, const QString& key) const
    {
        Found found;
        bool inSection = false;
        bool inFirstSection = false;
        for (size_t i = 0; i < lines.size(); ++i) {
            const Line& line = lines[i];
            if (line.kind == Line::Section) {
                inSection = SameName(line.name, section);
                inFirstSection = inSection && !found.insertAfter;
                if (inFirstSection)
                    found.insertAfter = i;
            } else if (inSection && line.kind == Line::Key) {
                if (SameName(line.name, key)) {
                    found.key = i;
                    break;
                }
                if (inFirstSection)
                    found.insertAfter = i;
            }
        }
        return found;
    }

    std::optional<QString> Value(const QString& section, const QString& key) const
    {
        Found found = Find(section, key);
        if (!found.key)
            return std::nullopt;
        const Line& line = lines[*found.key];
        qsizetype valueEnd = TrimBack(bytes, line.valueAt, line.end);
        return Decode(bytes.mid(line.valueAt, valueEnd - line.valueAt));
    }

    QByteArray WithValue(const QString& section, const QString& key, const QString& value) const
    {
        Found found = Find(section, key);
        QByteArray eol = LineBreak();
        QByteArray result = bytes;
        if (found.key) {
            const Line& line = lines[*found.key];
            result.replace(line.valueAt, line.breakAt - line.valueAt, Encode(value));
        } else if (found.insertAfter) {
            const Line& line = lines[*found.insertAfter];
            QByteArray added = Encode(key) + '=' + Encode(value) + eol;
            if (line.breakAt == line.next)
                added.prepend(eol);
            result.insert(line.next, added);
        } else {
            if (!lines.empty()) {
                const Line& last = lines.back();
                if (last.breakAt == last.next)
                    result += eol;
                if (TrimFront(bytes, last.begin, last.end) < last.end)
                    result += eol;
            }
            result += '[' + Encode(section) + ']' + eol + Encode(key) + '=' + Encode(value) + eol;
        }
        return result;
    }

private:
    static bool SameName(const QString& a, const QString& b)
    {
        return a.compare(b, Qt::CaseInsensitive) == 0;
    }

    void Classify(Line& line)
    {
        qsizetype from = TrimFront(bytes, line.begin, line.end);
        qsizetype to = TrimBack(bytes, from, line.end);
        if (from == to || bytes[from] == ';')
            return;
        if (bytes[from] == '[') {
            qsizetype close = IndexIn(bytes, ']', from, to);
            if (close == to)
                return;
            line.kind = Line::Section;
            qsizetype nameFrom = TrimFront(bytes, from + 1, close);
            line.name = Decode(bytes.mid(nameFrom, TrimBack(bytes, nameFrom, close) - nameFrom));
            return;
        }
        qsizetype equals = IndexIn(bytes, '=', from, to);
        if (equals == to)
            return;
        qsizetype nameTo = TrimBack(bytes, from, equals);
        if (nameTo == from)
            return;
        line.kind = Line::Key;
        line.name = Decode(bytes.mid(from, nameTo - from));
        line.valueAt = TrimFront(bytes, equals + 1, line.end);
    }

    QString Decode(const QByteArray& text) const
    {
        return utf8 ? QString::fromUtf8(text) : DecodeText(text, CodePage::Windows1252);
    }

    QByteArray Encode(QString text) const
    {
        for (QChar& c : text)
            if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar(0))
                c = QLatin1Char(' ');
        return utf8 ? text.toUtf8() : EncodeText(text, CodePage::Windows1252);
    }

    // New lines follow the file's own line breaks.
    QByteArray LineBreak() const
    {
        for (const Line& line : lines)
            if (line.breakAt < line.next)
                return bytes.mid(line.breakAt, line.next - line.breakAt);
        return "\n";
    }

    QByteArray bytes;
    bool utf8 = false;
    std::vector<Line> lines;
};

// The file's bytes; empty when there is no file. False when a file exists but
// cannot be read.
bool ReadFile(const QString& path, QByteArray& bytes)
{
    QFile file(path);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    bytes = file.readAll();
    return file.error() == QFileDevice::NoError;
}

std::optional<QString> ReadValue(const QString& section, const QString& key, const QString& file)
{
    QByteArray bytes;
    if (!ReadFile(Profile::PathFor(file), bytes))
        return std::nullopt;
    return ProfileText(bytes).Value(section, key);
}

int ParseInt(const QString& text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        negative = text[i++] == QLatin1Char('-');
    qint64 value = 0;
    constexpr qint64 limit = std::numeric_limits<qint16>::max() + 1;
    for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i)
        value = std::min(value * 10 + (text[i].unicode() - '0'), limit);
    value = negative ? -value : value;
    return int(
        std::clamp<qint64>(value, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()));
}

} // namespace

int Profile::ReadInt(const QString& section, const QString& key, int def, const QString& file)
{
    std::optional<QString> value = ReadValue(section, key, file);
    return value ? ParseInt(*value) : def;
}

QString Profile::ReadText(
    const QString& section, const QString& key, const QString& def, int size, const QString& file)
{
    QString text = ReadValue(section, key, file).value_or(def);
    qsizetype keep = std::max(size - 1, 0);
    if (text.size() > keep) {
        if (keep > 0 && text[keep - 1].isHighSurrogate())
            --keep;
        text.truncate(keep);
    }
    return text;
}

bool Profile::WriteText(const QString& section, const QString& key, const QString& value, const QString& file)
{
    QString path = PathFor(file);
    QByteArray bytes;
    if (!ReadFile(path, bytes))
        return false;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    // Writes a temporary file beside the old one and renames it over it; refuses
    // a read-only file.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    QByteArray content = ProfileText(bytes).WithValue(section, key, value);
    if (out.write(content) != content.size()) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

QString Profile::PathFor(const QString& file)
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

void Profile::SetDirectoryForTesting(const QString& dir)
{
    testDirectory = dir;
}
