// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings.h"

#include <QLatin1StringView>
#include <algorithm>
#include <memory>

enum class Settings::Key : int {
    TaskCount,
    JokeCount,
    Background,
    Sound,
    RewardKind,
    RecordProgress,
    MixedRows,
    MixedMultiply,
    MixedDivide,
    PraiseCount,
    Praise,
    PictureCount,
    Picture,
    MemoryPictureCount,
    MemoryPicture,
    ExerciseFace,
    PraiseFace,
    JokeFace,
    TaskRed,
    TaskGreen,
    TaskBlue,
    CustomRed,
    CustomGreen,
    CustomBlue,
    ClassServer,
    ClassTeacher,
};

namespace {
using Key = Settings::Key;

// One key of the file. A key with "%1" in its name is one of a numbered
// list. Text values are cut to size - 1 characters; an integer's default
// text is its decimal form.
struct KeyInfo {
    Key key;
    QLatin1StringView section;
    QLatin1StringView name;
    int number;
    QLatin1StringView text;
    int size;
};

using namespace Qt::Literals::StringLiterals;

// The count dialog reads the counts as text of at most 4 characters.
constexpr int CountTextSize = 5;
constexpr int NameSize = 80; // a file name: 79 characters
constexpr int FaceSize = 60; // a typeface: 59 characters
constexpr int PraiseSize = 49; // a praise text: 48 characters
constexpr int ConnectionSize = 1025; // a libpq connection string
constexpr int LoginSize = 64; // a PostgreSQL role name: 63 bytes
constexpr int DrawnFaceLength = 31;
constexpr int ShownPraiseLength = 39;

constexpr KeyInfo Keys[] = {
    { Key::TaskCount, "Parameter"_L1, "Aufgaben"_L1, 5, "5"_L1, CountTextSize },
    { Key::JokeCount, "Parameter"_L1, "Witze"_L1, 20, "20"_L1, CountTextSize },
    { Key::Background, "Parameter"_L1, "Hintergrund"_L1, 0, "schueler.bmp"_L1, NameSize },
    { Key::Sound, "Parameter"_L1, "Sound"_L1, 1, {}, 0 },
    { Key::RewardKind, "Parameter"_L1, "Belohnungsart"_L1, 2, {}, 0 },
    { Key::RecordProgress, "Fortschritt"_L1, "Aufzeichnen"_L1, 1, {}, 0 },
    { Key::MixedRows, "Gemischt"_L1, "Reihen"_L1, 0, ""_L1, NameSize },
    { Key::MixedMultiply, "Gemischt"_L1, "Malnehmen"_L1, 1, {}, 0 },
    { Key::MixedDivide, "Gemischt"_L1, "Teilen"_L1, 0, {}, 0 },
    { Key::PraiseCount, "Lobe"_L1, "Anzahl"_L1, 0, {}, 0 },
    { Key::Praise, "Lobe"_L1, "Lob%1"_L1, 0, ""_L1, PraiseSize },
    { Key::PictureCount, "Bilder"_L1, "Anzahl"_L1, 0, {}, 0 },
    { Key::Picture, "Bilder"_L1, "Bild%1"_L1, 0, ""_L1, NameSize },
    { Key::MemoryPictureCount, "Memory"_L1, "Anzahl"_L1, 0, {}, 0 },
    { Key::MemoryPicture, "Memory"_L1, "memory%1"_L1, 0, ""_L1, NameSize },
    { Key::ExerciseFace, "Fonts"_L1, "ExerciseFont"_L1, 0, "Arial"_L1, FaceSize },
    { Key::PraiseFace, "Fonts"_L1, "PraiseFont"_L1, 0, "Arial"_L1, FaceSize },
    { Key::JokeFace, "Fonts"_L1, "JokeFont"_L1, 0, "Arial"_L1, FaceSize },
    { Key::TaskRed, "Farben"_L1, "Red"_L1, 255, {}, 0 },
    { Key::TaskGreen, "Farben"_L1, "Green"_L1, 0, {}, 0 },
    { Key::TaskBlue, "Farben"_L1, "Blue"_L1, 0, {}, 0 },
    { Key::CustomRed, "Farben"_L1, "Red%1"_L1, 255, {}, 0 },
    { Key::CustomGreen, "Farben"_L1, "Green%1"_L1, 255, {}, 0 },
    { Key::CustomBlue, "Farben"_L1, "Blue%1"_L1, 255, {}, 0 },
    { Key::ClassServer, "Klasse"_L1, "Server"_L1, 0, ""_L1, ConnectionSize },
    { Key::ClassTeacher, "Klasse"_L1, "Lehrer"_L1, 0, ""_L1, LoginSize },
};

const KeyInfo& info(Key key)
{
    return Keys[static_cast<int>(key)];
}

QString section(Key key)
{
    return info(key).section;
}

// The key's name; for a numbered key the name of entry n.
QString name(Key key, int n = 0)
{
    const QString name = info(key).name;
    return name.contains("%1"_L1) ? name.arg(n) : name;
}

// Reads straight from the file, or through one parse of it (an IniBatch);
// values that could not be written stand in for the file's.
class Reader {
public:
    enum class Parse { EachRead, Once };

    Reader(const QString& file, const Settings::HeldValues& held, Parse parse = Parse::EachRead)
        : file(file)
    {
        if (held.isEmpty() && parse == Parse::EachRead)
            return;
        parsed = std::make_unique<IniBatch>(file);
        for (const IniBatch::Change& change : held)
            parsed->writeText(change.section, change.key, change.value);
    }

    int number(Key key, int n = 0) const
    {
        const KeyInfo& k = info(key);
        return parsed ? parsed->readInt(k.section, name(key, n), k.number)
                      : IniFile::readInt(k.section, name(key, n), k.number, file);
    }
    QString text(Key key, int n = 0) const
    {
        const KeyInfo& k = info(key);
        return parsed ? parsed->readText(k.section, name(key, n), k.text, k.size)
                      : IniFile::readText(k.section, name(key, n), k.text, k.size, file);
    }

private:
    QString file;
    std::unique_ptr<IniBatch> parsed;
};

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// The entries 1 … count of a numbered list, empty ones too, in one read of
// the file however long the list is.
QStringList readList(const Reader& read, Key countKey, Key entryKey)
{
    const int count = read.number(countKey);
    QStringList entries;
    entries.reserve(std::max(count, 0));
    for (int n = 1; n <= count; ++n)
        entries.append(read.text(entryKey, n));
    return entries;
}

constexpr int HighestMixedRow = 20;

RgbColour colourOf(const Reader& read, Key red, Key green, Key blue, int n = 0)
{
    return { read.number(red, n) & 0xFF, read.number(green, n) & 0xFF, read.number(blue, n) & 0xFF };
}

std::vector<Settings::Entry> colourEntries(Key red, Key green, Key blue, RgbColour colour, int n = 0)
{
    return { { red, n, QString::number(colour.red & 0xFF) },
        { green, n, QString::number(colour.green & 0xFF) },
        { blue, n, QString::number(colour.blue & 0xFF) } };
}

QString heldKey(const QString& section, const QString& key)
{
    return section.toLower() + u'\n' + key.toLower();
}

Key faceKey(Settings::Face face)
{
    switch (face) {
    case Settings::Face::Exercise:
        return Key::ExerciseFace;
    case Settings::Face::Praise:
        return Key::PraiseFace;
    case Settings::Face::Joke:
        break;
    }
    return Key::JokeFace;
}

Key countKey(Settings::Count count)
{
    return count == Settings::Count::Jokes ? Key::JokeCount : Key::TaskCount;
}

// Every integer setting is 16-bit; the file reader clamps to that range.
qint16 number16(const Reader& read, Key key)
{
    return static_cast<qint16>(read.number(key));
}
} // namespace

Settings::Settings(const QString& fileName, const QString& classFileName)
    : iniFileName(fileName)
    , classFileName(classFileName)
    , tasks(number16(Reader(iniFileName, {}), Key::TaskCount))
    , jokes(number16(Reader(iniFileName, {}), Key::JokeCount))
    , background(Reader(iniFileName, {}).text(Key::Background))
    , soundSwitch(number16(Reader(iniFileName, {}), Key::Sound))
    , reward(number16(Reader(iniFileName, {}), Key::RewardKind))
{
}

bool Settings::setJokeCount(qint16 count)
{
    return writeNumber(Key::JokeCount, jokes, count);
}

bool Settings::setBackgroundName(const QString& name)
{
    background = name.left(info(Key::Background).size - 1);
    return write({ { Key::Background, 0, background } });
}

bool Settings::setSound(qint16 sound)
{
    return writeNumber(Key::Sound, soundSwitch, sound);
}

bool Settings::setRewardKind(qint16 kind)
{
    return writeNumber(Key::RewardKind, reward, kind);
}

QString Settings::storedCountText(Count count) const
{
    return Reader(iniFileName, unstored).text(countKey(count));
}

bool Settings::storeCount(Count count, qint16 value)
{
    return write({ { countKey(count), 0, QString::number(value) } });
}

void Settings::takeTaskCountFromFile()
{
    tasks = number16(Reader(iniFileName, unstored), Key::TaskCount);
}

bool Settings::takeJokeCountFromFile()
{
    return setJokeCount(number16(Reader(iniFileName, unstored), Key::JokeCount));
}

bool Settings::recordsProgress() const
{
    return Reader(iniFileName, unstored).number(Key::RecordProgress) != 0;
}

bool Settings::setRecordsProgress(bool on)
{
    return write({ { Key::RecordProgress, 0, flag(on) } });
}

ClassServerConfig Settings::classServer() const
{
    const Reader own(iniFileName, unstored, Reader::Parse::Once);
    if (!own.text(Key::ClassServer).trimmed().isEmpty())
        return classServerConfigOf(own.text(Key::ClassServer), own.text(Key::ClassTeacher));
    const Reader system(classFileName, {}, Reader::Parse::Once);
    return classServerConfigOf(system.text(Key::ClassServer), system.text(Key::ClassTeacher));
}

MixedChoice Settings::mixedChoice() const
{
    const Reader read(iniFileName, unstored, Reader::Parse::Once);
    MixedChoice choice;
    for (const QString& part : read.text(Key::MixedRows).split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int row = part.trimmed().toInt(&ok);
        if (ok && row >= 1 && row <= HighestMixedRow)
            choice.rows.push_back(row);
    }
    std::sort(choice.rows.begin(), choice.rows.end());
    choice.rows.erase(std::unique(choice.rows.begin(), choice.rows.end()), choice.rows.end());
    choice.multiply = read.number(Key::MixedMultiply) != 0;
    choice.divide = read.number(Key::MixedDivide) != 0;
    return choice;
}

bool Settings::setMixedChoice(const MixedChoice& choice)
{
    QStringList rows;
    for (int row : choice.rows)
        rows << QString::number(row);
    return write({ { Key::MixedRows, 0, rows.join(u',') }, { Key::MixedMultiply, 0, flag(choice.multiply) },
        { Key::MixedDivide, 0, flag(choice.divide) } });
}

int Settings::praiseCount() const
{
    return Reader(iniFileName, unstored).number(Key::PraiseCount);
}

QString Settings::praiseText(int number) const
{
    return Reader(iniFileName, unstored).text(Key::Praise, number);
}

QString Settings::shownPraiseText(int number) const
{
    return praiseText(number).left(ShownPraiseLength);
}

QStringList Settings::praiseTexts() const
{
    return readList(Reader(iniFileName, unstored, Reader::Parse::Once), Key::PraiseCount, Key::Praise);
}

bool Settings::setPraiseTexts(const QStringList& texts)
{
    // The whole list in one write of the file.
    std::vector<Entry> entries;
    for (int i = 0; i < texts.size(); ++i)
        entries.push_back({ Key::Praise, i + 1, texts[i] });
    entries.push_back({ Key::PraiseCount, 0, QString::number(texts.size()) });
    return write(entries);
}

int Settings::pictureCount() const
{
    return Reader(iniFileName, unstored).number(Key::PictureCount);
}

QString Settings::picture(int number) const
{
    return Reader(iniFileName, unstored).text(Key::Picture, number);
}

QStringList Settings::pictures() const
{
    return readList(Reader(iniFileName, unstored, Reader::Parse::Once), Key::PictureCount, Key::Picture);
}

int Settings::memoryPictureCount() const
{
    return Reader(iniFileName, unstored).number(Key::MemoryPictureCount);
}

QString Settings::memoryPicture(int number) const
{
    return Reader(iniFileName, unstored).text(Key::MemoryPicture, number);
}

QString Settings::fontFace(Face face) const
{
    return Reader(iniFileName, unstored).text(faceKey(face));
}

QString Settings::drawnFontFace(Face face) const
{
    return fontFace(face).left(DrawnFaceLength);
}

FontFaces Settings::fontFaces() const
{
    const Reader read(iniFileName, unstored, Reader::Parse::Once);
    return { read.text(Key::ExerciseFace), read.text(Key::PraiseFace), read.text(Key::JokeFace) };
}

bool Settings::setFontFaces(const FontFaces& faces)
{
    return write({ { Key::ExerciseFace, 0, faces.exercise }, { Key::PraiseFace, 0, faces.praise },
        { Key::JokeFace, 0, faces.joke } });
}

RgbColour Settings::taskColour() const
{
    return colourOf(
        Reader(iniFileName, unstored, Reader::Parse::Once), Key::TaskRed, Key::TaskGreen, Key::TaskBlue);
}

Settings::CustomColours Settings::customColours() const
{
    // One read of the file for all 48 values.
    const Reader read(iniFileName, unstored, Reader::Parse::Once);
    CustomColours colours;
    for (int i = 0; i < CustomColourCount; ++i)
        colours[i] = colourOf(read, Key::CustomRed, Key::CustomGreen, Key::CustomBlue, i);
    return colours;
}

bool Settings::setTaskColour(RgbColour colour)
{
    return write(colourEntries(Key::TaskRed, Key::TaskGreen, Key::TaskBlue, colour));
}

bool Settings::setCustomColour(int index, RgbColour colour)
{
    return write(colourEntries(Key::CustomRed, Key::CustomGreen, Key::CustomBlue, colour, index));
}

bool Settings::writeNumber(Key key, qint16& field, qint16 value)
{
    field = value;
    return write({ { key, 0, QString::number(value) } });
}

bool Settings::write(const std::vector<Entry>& entries)
{
    // All in one write of the file; what it could not store is held, and
    // what it stored is the file's again.
    IniBatch changes(iniFileName);
    for (const Entry& entry : entries)
        changes.writeText(section(entry.key), name(entry.key, entry.number), entry.value);
    const bool written = changes.commit();
    for (const Entry& entry : entries) {
        const QString section = ::section(entry.key);
        const QString key = name(entry.key, entry.number);
        if (written)
            unstored.remove(heldKey(section, key));
        else
            unstored.insert(heldKey(section, key), { section, key, entry.value });
    }
    return written;
}
