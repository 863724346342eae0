// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every setting of the program's settings file, and nothing else names its
// sections and keys. Each key is declared once, in the table of settings.cpp,
// with its section, its default and the length a text value is cut to.
//
// Section [Parameter] is loaded once when the object is built and handed out
// from memory; its setters change the value in memory and write it to the
// file at once (the value in memory changes even when the write fails). Every
// other section is read from the file when it is asked for, so what one
// dialog writes the next one reads. Lists (praise texts, fonts, colours,
// pictures) are read with one read of the file and written with one write.
// Every write answers false when the file could not be written; the old file
// is then left as it was, and the values that were not written are held in
// memory and read in place of the file's until the program ends or a later
// write stores them.
#include "platform/inifile.h"
#include "settings/classserverconfig.h"
#include "settings/mixedchoice.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

// Marks a settings write whose failure the program does not tell: it carries
// on as it always has, with whatever the file then holds.
inline void silentIfUnwritten(bool written)
{
    static_cast<void>(written);
}

struct RgbColour {
    int red;
    int green;
    int blue;
    bool operator==(const RgbColour&) const = default;
};

// The typefaces of the three texts drawn in large letters.
struct FontFaces {
    QString exercise;
    QString praise;
    QString joke;
    bool operator==(const FontFaces&) const = default;
};

// Where an administrator configures the class server for the whole computer.
inline const QString SystemClassFileName = QStringLiteral("/etc/zumo/klasse.ini");

class Settings {
public:
    // The two counts the count dialog edits.
    enum class Count { Jokes, Tasks };
    enum class Face { Exercise, Praise, Joke };

    static constexpr int CustomColourCount = 16;
    using CustomColours = std::array<RgbColour, CustomColourCount>;

    // classFileName: the system-wide file an administrator puts the class
    // server in for every user of the computer.
    explicit Settings(
        const QString& fileName = SettingsFileName, const QString& classFileName = SystemClassFileName);

    // [Parameter], held in memory.
    qint16 taskCount() const { return tasks; }
    qint16 jokeCount() const { return jokes; }
    [[nodiscard]] bool setJokeCount(qint16 count);
    QString backgroundName() const { return background; }
    // Keeps at most 79 characters.
    [[nodiscard]] bool setBackgroundName(const QString& name);
    qint16 sound() const { return soundSwitch; }
    [[nodiscard]] bool setSound(qint16 sound);
    qint16 rewardKind() const { return reward; }
    [[nodiscard]] bool setRewardKind(qint16 kind);

    // The count dialog edits a count in the file, not in memory: it shows the
    // stored text (at most 4 characters) and stores the typed number. The
    // value in memory follows the file only when it is taken again.
    QString storedCountText(Count count) const;
    [[nodiscard]] bool storeCount(Count count, qint16 value);
    void takeTaskCountFromFile();
    // Takes the joke count from the file and writes it back, as setJokeCount does.
    [[nodiscard]] bool takeJokeCountFromFile();

    // [Fortschritt] Aufzeichnen: whether answers go to the practice record (on by default).
    bool recordsProgress() const;
    [[nodiscard]] bool setRecordsProgress(bool on);

    // [Klasse] Server and Lehrer: the class server this computer sends its
    // answers to, from the settings file, else from the system-wide file;
    // never with a password (see ClassServerConfig).
    ClassServerConfig classServer() const;

    // [Gemischt]: rows outside 1..20 and repeated rows are left out; missing
    // keys give no rows with multiplication.
    MixedChoice mixedChoice() const;
    [[nodiscard]] bool setMixedChoice(const MixedChoice& choice);

    // [Lobe]: the praise texts Lob1 … Lob<Anzahl>, empty ones too, each at
    // most 48 characters.
    int praiseCount() const;
    QString praiseText(int number) const;
    // A praise text as the exercise dialog shows it: at most 39 characters.
    QString shownPraiseText(int number) const;
    QStringList praiseTexts() const;
    // Stores the texts under Lob1 … and their number under Anzahl.
    [[nodiscard]] bool setPraiseTexts(const QStringList& texts);

    // [Bilder]: the picture files Bild1 … Bild<Anzahl>, each at most 79 characters.
    int pictureCount() const;
    QString picture(int number) const;
    QStringList pictures() const;

    // [Memory]: the hidden pictures of the memory game, memory1 … memory<Anzahl>.
    int memoryPictureCount() const;
    QString memoryPicture(int number) const;

    // [Fonts]: the typeface names, each at most 59 characters, "Arial" unless stored.
    QString fontFace(Face face) const;
    // The face as the dialogs that draw with it have always taken it: its
    // first 31 characters, the most a typeface name has on the font system
    // the program was made for.
    QString drawnFontFace(Face face) const;
    FontFaces fontFaces() const;
    [[nodiscard]] bool setFontFaces(const FontFaces& faces);

    // [Farben]: each component the stored integer modulo 256. The task colour
    // is red unless stored, the custom colours of the colour dialog white.
    RgbColour taskColour() const;
    CustomColours customColours() const;
    [[nodiscard]] bool setTaskColour(RgbColour colour);
    [[nodiscard]] bool setCustomColour(int index, RgbColour colour);

    // The keys of the file, listed in settings.cpp only.
    enum class Key : int;
    // One value to write: the key, its number in a numbered list, the text.
    struct Entry {
        Key key;
        int number;
        QString value;
    };
    // Values that could not be written, by folded section and key.
    using HeldValues = QHash<QString, IniBatch::Change>;

private:
    [[nodiscard]] bool writeNumber(Key key, qint16& field, qint16 value);
    [[nodiscard]] bool write(const std::vector<Entry>& entries);

    QString iniFileName;
    QString classFileName;
    qint16 tasks;
    qint16 jokes;
    QString background;
    qint16 soundSwitch;
    qint16 reward;
    HeldValues unstored;
};
