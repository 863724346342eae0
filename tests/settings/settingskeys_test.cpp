// SPDX-License-Identifier: GPL-3.0-or-later
// Every key of the settings file through the Settings API: where it lives in
// the file, its default, the length a text is cut to, that what is written
// is read back, and that a write that cannot be made answers false, leaves
// the file as it was and is held in memory.
#include "settings/settings.h"

#include "tempprofile.h"

#include <QDir>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

namespace {
using Read = std::function<QString(const Settings&)>;
using Write = std::function<bool(Settings&, const QString&)>;

// Runs one table of settings keys through shared tests for defaults, case-blind lookup, cutting,
// writing and failed writes. A row names the section and key in the file and carries two
// functions, one that reads the setting as text and one that writes it from text, so settings of
// different types fit the same tests. The tests put bytes into a temporary profile, or block its
// lock file, and compare what Settings answers with the row. Filters over the table pick the rows
// for the text and the write tests.
struct KeyCase {
    const char* name;
    QByteArray section;
    QByteArray key;
    QString byDefault;
    QString value; // a value that differs from the default
    int cutTo; // the longest text read; 0 for a number
    Read read; // from a Settings built afresh, so held values count too
    Write write; // empty for keys the program only reads
};
// GoogleTest finds this by argument lookup and prints the row's name in failure messages instead
// of the raw bytes of the struct.
void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << c.name;
}

// Flags pass through here too: a bool converts to int, so true reads as "1" and false as "0", the
// form the table uses.
QString number(int n)
{
    return QString::number(n);
}

using Face = Settings::Face;
using Count = Settings::Count;

Read face(Face f)
{
    return [f](const Settings& s) { return s.fontFace(f); };
}

// Sets one face through a pointer to member. The faces are stored together, so the current ones
// are read first and the other two go back unchanged.
Write writeFace(QString FontFaces::*field)
{
    return [field](Settings& s, const QString& v) {
        FontFaces faces = s.fontFaces();
        faces.*field = v;
        return s.setFontFaces(faces);
    };
}

// A negative custom index means the task colour; from 0 on it picks an entry of customColours().
// The index is not checked here, so the table must stay within 0 to 15.
Read component(int RgbColour::*part, int custom = -1)
{
    return [part, custom](const Settings& s) {
        return number(custom < 0 ? s.taskColour().*part : s.customColours()[custom].*part);
    };
}

// A colour is written whole, so the other two components are read first and kept. Writing "7" for
// TaskGreen over the default 255, 0, 0 stores 255, 7, 0.
Write writeComponent(int RgbColour::*part, int custom = -1)
{
    return [part, custom](Settings& s, const QString& v) {
        RgbColour colour = custom < 0 ? s.taskColour() : s.customColours()[custom];
        colour.*part = v.toInt();
        return custom < 0 ? s.setTaskColour(colour) : s.setCustomColour(custom, colour);
    };
}

// Applies the change to a copy of the current choice and stores the whole of it. The lambda
// captures the function by value, because the argument is a temporary that is gone before the
// tests run.
Write writeMixed(const std::function<void(MixedChoice&, const QString&)>& change)
{
    return [change](Settings& s, const QString& v) {
        MixedChoice choice = s.mixedChoice();
        change(choice, v);
        return s.setMixedChoice(choice);
    };
}

// Joins the rows with commas, as the file holds them; no rows give the empty text that the table
// lists as the default.
QString rowsText(const Settings& s)
{
    QStringList rows;
    for (int row : s.mixedChoice().rows)
        rows << number(row);
    return rows.join(u',');
}

// Writes the list with `v` as its third text.
bool writeThirdPraise(Settings& s, const QString& v)
{
    // The texts are numbered from 1 in the file, so the third one lands under Lob3, the key that
    // the Praise rows name.
    return s.setPraiseTexts({ "eins", "zwei", v });
}

// Some keys have several rows because Settings reads them in more than one way: Lob3 is cut to 48
// characters by praiseText and to 39 by shownPraiseText. A row's value must differ from its
// default, or a read could not show that the write arrived. An empty write function marks a key
// that is only read.
const KeyCase Keys[] = {
    { "TaskCount", "Parameter", "Aufgaben", "5", "12", 0,
        [](const Settings& s) { return number(s.taskCount()); },
        [](Settings& s, const QString& v) { return s.storeCount(Count::Tasks, qint16(v.toInt())); } },
    { "TaskCountText", "Parameter", "Aufgaben", "5", "12", 4,
        [](const Settings& s) { return s.storedCountText(Count::Tasks); },
        [](Settings& s, const QString& v) { return s.storeCount(Count::Tasks, qint16(v.toInt())); } },
    { "JokeCount", "Parameter", "Witze", "20", "35", 0,
        [](const Settings& s) { return number(s.jokeCount()); },
        [](Settings& s, const QString& v) { return s.setJokeCount(qint16(v.toInt())); } },
    { "JokeCountText", "Parameter", "Witze", "20", "35", 4,
        [](const Settings& s) { return s.storedCountText(Count::Jokes); },
        [](Settings& s, const QString& v) { return s.storeCount(Count::Jokes, qint16(v.toInt())); } },
    { "Background", "Parameter", "Hintergrund", "schueler.bmp", "wald.bmp", 79,
        [](const Settings& s) { return s.backgroundName(); },
        [](Settings& s, const QString& v) { return s.setBackgroundName(v); } },
    { "Sound", "Parameter", "Sound", "1", "0", 0, [](const Settings& s) { return number(s.sound()); },
        [](Settings& s, const QString& v) { return s.setSound(qint16(v.toInt())); } },
    { "RewardKind", "Parameter", "Belohnungsart", "2", "3", 0,
        [](const Settings& s) { return number(s.rewardKind()); },
        [](Settings& s, const QString& v) { return s.setRewardKind(qint16(v.toInt())); } },
    { "RecordProgress", "Fortschritt", "Aufzeichnen", "1", "0", 0,
        [](const Settings& s) { return number(s.recordsProgress()); },
        [](Settings& s, const QString& v) { return s.setRecordsProgress(v == "1"); } },
    { "MixedRows", "Gemischt", "Reihen", "", "3,7,12", 0, rowsText,
        writeMixed([](MixedChoice& c, const QString& v) {
            // Appends to the rows already chosen. The held-value test writes twice through one
            // Settings, so the second time the list is 3,7,12,3,7,12; reading back 3,7,12 relies
            // on repeated rows being dropped.
            for (const QString& row : v.split(u','))
                c.rows.push_back(row.toInt());
        }) },
    { "MixedMultiply", "Gemischt", "Malnehmen", "1", "0", 0,
        [](const Settings& s) { return number(s.mixedChoice().multiply); },
        writeMixed([](MixedChoice& c, const QString& v) { c.multiply = v == "1"; }) },
    { "MixedDivide", "Gemischt", "Teilen", "0", "1", 0,
        [](const Settings& s) { return number(s.mixedChoice().divide); },
        writeMixed([](MixedChoice& c, const QString& v) { c.divide = v == "1"; }) },
    { "PraiseCount", "Lobe", "Anzahl", "0", "3", 0, [](const Settings& s) { return number(s.praiseCount()); },
        [](Settings& s, const QString& v) {
            // The count cannot be set directly; it follows from the length of the list, so "3"
            // writes three equal texts.
            return s.setPraiseTexts(QStringList(v.toInt(), QStringLiteral("gut")));
        } },
    { "Praise", "Lobe", "Lob3", "", "Prima!", 48, [](const Settings& s) { return s.praiseText(3); },
        writeThirdPraise },
    { "PraiseShown", "Lobe", "Lob3", "", "Prima!", 39, [](const Settings& s) { return s.shownPraiseText(3); },
        writeThirdPraise },
    { "PictureCount", "Bilder", "Anzahl", "0", "4", 0,
        [](const Settings& s) { return number(s.pictureCount()); }, {} },
    { "Picture", "Bilder", "Bild2", "", "zoo.bmp", 79, [](const Settings& s) { return s.picture(2); }, {} },
    { "MemoryPictureCount", "Memory", "Anzahl", "0", "4", 0,
        [](const Settings& s) { return number(s.memoryPictureCount()); }, {} },
    { "MemoryPicture", "Memory", "memory2", "", "karten.bmp", 79,
        [](const Settings& s) { return s.memoryPicture(2); }, {} },
    { "ExerciseFont", "Fonts", "ExerciseFont", "Arial", "Verdana", 59, face(Face::Exercise),
        writeFace(&FontFaces::exercise) },
    { "PraiseFont", "Fonts", "PraiseFont", "Arial", "Verdana", 59, face(Face::Praise),
        writeFace(&FontFaces::praise) },
    { "JokeFont", "Fonts", "JokeFont", "Arial", "Verdana", 59, face(Face::Joke),
        writeFace(&FontFaces::joke) },
    { "ExerciseFontDrawn", "Fonts", "ExerciseFont", "Arial", "Verdana", 31,
        [](const Settings& s) { return s.drawnFontFace(Face::Exercise); }, writeFace(&FontFaces::exercise) },
    { "JokeFontDrawn", "Fonts", "JokeFont", "Arial", "Verdana", 31,
        [](const Settings& s) { return s.drawnFontFace(Face::Joke); }, writeFace(&FontFaces::joke) },
    { "TaskRed", "Farben", "Red", "255", "7", 0, component(&RgbColour::red),
        writeComponent(&RgbColour::red) },
    { "TaskGreen", "Farben", "Green", "0", "7", 0, component(&RgbColour::green),
        writeComponent(&RgbColour::green) },
    { "TaskBlue", "Farben", "Blue", "0", "7", 0, component(&RgbColour::blue),
        writeComponent(&RgbColour::blue) },
    { "CustomRed", "Farben", "Red0", "255", "7", 0, component(&RgbColour::red, 0),
        writeComponent(&RgbColour::red, 0) },
    { "CustomGreen", "Farben", "Green9", "255", "7", 0, component(&RgbColour::green, 9),
        writeComponent(&RgbColour::green, 9) },
    { "CustomBlue", "Farben", "Blue15", "255", "7", 0, component(&RgbColour::blue, 15),
        writeComponent(&RgbColour::blue, 15) },
};

// The keys a case applies to, taken from the one table so that no key is
// left out of a case that applies to it.
std::vector<KeyCase> keysWhere(bool (*applies)(const KeyCase&))
{
    // Copies the matching rows in table order. The filter is a plain function pointer, so only
    // lambdas without captures can be passed.
    std::vector<KeyCase> keys;
    std::copy_if(std::begin(Keys), std::end(Keys), std::back_inserter(keys), applies);
    return keys;
}

// Becomes the last part of the test's name, so names in the table must be unique and made of
// letters, digits and underscores only.
std::string keyName(const testing::TestParamInfo<KeyCase>& info)
{
    return info.param.name;
}

// Holds one fresh temporary profile per test and row. The two derived classes exist so that their
// tests can run on a filtered set of rows; they do not repeat the tests of this class.
class SettingsKeysTest : public testing::TestWithParam<KeyCase> {
protected:
    void SetUp() override { ASSERT_TRUE(profile.isValid()); }
    // A failed assertion here returns from this helper only, and the calling test goes on, though
    // it is already marked as failed.
    void putValue(const QString& value) const
    {
        ASSERT_TRUE(profile.put(
            "[" + GetParam().section + "]\r\n" + GetParam().key + "=" + value.toLatin1() + "\r\n"));
    }

    TempProfile profile;
};

// Keys read as text, cut to a length.
class SettingsTextKeysTest : public SettingsKeysTest { };
// Keys the program writes too.
class SettingsWrittenKeysTest : public SettingsKeysTest { };

TEST_P(SettingsKeysTest, MissingKeyGivesTheDefaultAndWritesNothing)
{
    // Reading must not create the file. The second half repeats the check with a file that holds
    // only a foreign section, which has to stay the same byte for byte.
    EXPECT_EQ(GetParam().read(Settings()), GetParam().byDefault);
    EXPECT_EQ(profile.get(), "<no file>");
    ASSERT_TRUE(profile.put("[Andere]\r\nWert=1\r\n"));
    EXPECT_EQ(GetParam().read(Settings()), GetParam().byDefault);
    EXPECT_EQ(profile.get(), "[Andere]\r\nWert=1\r\n");
}

TEST_P(SettingsKeysTest, StoredValueIsFoundWithoutRegardToCase)
{
    // Section in lower case, key in upper case: the Praise row puts LOB3=Prima! under [lobe] and
    // must still read Prima!.
    const KeyCase& c = GetParam();
    ASSERT_TRUE(profile.put(
        "[" + c.section.toLower() + "]\r\n" + c.key.toUpper() + "=" + c.value.toLatin1() + "\r\n"));
    EXPECT_EQ(c.read(Settings()), c.value);
}

TEST_P(SettingsTextKeysTest, LongTextIsCut)
{
    const KeyCase& c = GetParam();
    // 100 characters are more than the longest limit in the table, 79, so the text is cut for each
    // row.
    putValue(QString(100, u'x'));
    EXPECT_EQ(c.read(Settings()), QString(c.cutTo, u'x'));
}

TEST_P(SettingsWrittenKeysTest, WrittenValueIsReadBackUnderItsKey)
{
    const KeyCase& c = GetParam();
    // The leading comment line belongs to no section and must survive the write at the very start
    // of the file.
    ASSERT_TRUE(profile.put("; eigene Zeile\r\n"));
    Settings settings;
    EXPECT_TRUE(c.write(settings, c.value));
    // Read through a new Settings, so the value must come from the file and not from the memory of
    // the object that wrote it.
    EXPECT_EQ(c.read(Settings()), c.value);
    const QByteArray bytes = profile.get();
    EXPECT_TRUE(bytes.startsWith("; eigene Zeile\r\n")) << bytes.constData();
    EXPECT_TRUE(bytes.contains("[" + c.section + "]")) << bytes.constData();
    EXPECT_TRUE(bytes.contains(c.key + "=" + c.value.toLatin1())) << bytes.constData();
}

TEST_P(SettingsWrittenKeysTest, FailedWriteAnswersFalseAndLeavesTheFile)
{
    const KeyCase& c = GetParam();
    // The key is present with its default before the write is blocked, so a partial write would
    // show up in the comparison of the bytes.
    putValue(c.byDefault);
    const QByteArray before = profile.get();
    // A folder where the lock file belongs: no writer can take the lock.
    ASSERT_TRUE(QDir().mkpath(profile.path() + ".lock"));
    Settings settings;
    EXPECT_FALSE(c.write(settings, c.value));
    EXPECT_EQ(profile.get(), before);
}

// What the file could not take is what the program goes on with, until a
// write stores it; a new start reads the file.
TEST_P(SettingsWrittenKeysTest, AValueTheFileCouldNotTakeIsHeldUntilStored)
{
    const KeyCase& c = GetParam();
    putValue(c.byDefault);
    const QString lock = profile.path() + ".lock";
    ASSERT_TRUE(QDir().mkpath(lock));
    Settings settings;
    ASSERT_FALSE(c.write(settings, c.value));
    // As the program does after the count dialog.
    settings.takeTaskCountFromFile();
    // The same object answers with the refused value while a new one still reads the default. For
    // TaskCount this also shows that taking the count prefers the held 12 to the 5 in the file.
    EXPECT_EQ(c.read(settings), c.value);
    EXPECT_EQ(c.read(Settings()), c.byDefault);

    // With the folder gone the lock can be taken again, so the repeated write reaches the file and
    // a new Settings sees it.
    ASSERT_TRUE(QDir().rmdir(lock));
    EXPECT_TRUE(c.write(settings, c.value));
    EXPECT_EQ(c.read(Settings()), c.value);
}

INSTANTIATE_TEST_SUITE_P(AllKeys, SettingsKeysTest, testing::ValuesIn(Keys), keyName);
// Numbers, flags and the row list have cutTo 0 and are left out, as there is no length to cut them
// to.
INSTANTIATE_TEST_SUITE_P(TextKeys, SettingsTextKeysTest,
    testing::ValuesIn(keysWhere([](const KeyCase& c) { return c.cutTo > 0; })), keyName);
// An empty std::function converts to false, which drops the picture and memory picture rows.
INSTANTIATE_TEST_SUITE_P(WrittenKeys, SettingsWrittenKeysTest,
    testing::ValuesIn(keysWhere([](const KeyCase& c) { return bool(c.write); })), keyName);

// storeCount puts 12 into the file, but taskCount() stays at the default 5 until
// takeTaskCountFromFile() is called.
TEST(SettingsCountsTest, TheTaskCountInMemoryFollowsTheFileOnlyWhenTaken)
{
    TempProfile profile;
    Settings settings;
    ASSERT_TRUE(settings.storeCount(Count::Tasks, 12));
    EXPECT_EQ(settings.taskCount(), 5);
    settings.takeTaskCountFromFile();
    EXPECT_EQ(settings.taskCount(), 12);
}

// With no file the default 20 is taken and then written, so this call creates the profile, unlike
// a plain read.
TEST(SettingsCountsTest, TakingTheJokeCountWritesItBack)
{
    TempProfile profile;
    Settings settings;
    EXPECT_TRUE(settings.takeJokeCountFromFile());
    EXPECT_EQ(settings.jokeCount(), 20);
    EXPECT_EQ(profile.get(), "[Parameter]\nWitze=20\n");
}
} // namespace
