// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/inifile.h"
#include "settings/settings.h"

#include "tempprofile.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(profile.isValid()); }
    QString path() const { return profile.path(); }
    void put(const QByteArray& bytes) const { ASSERT_TRUE(profile.put(bytes)); }
    QByteArray get() const { return profile.get(); }

    TempProfile profile;
    const QString dir = profile.dir();
};

struct Loaded {
    qint16 taskCount;
    qint16 jokeCount;
    QString background;
    qint16 sound;
    qint16 rewardKind;
};

void expectLoaded(const Settings& settings, const Loaded& want, const char* name)
{
    EXPECT_EQ(settings.taskCount(), want.taskCount) << name;
    EXPECT_EQ(settings.jokeCount(), want.jokeCount) << name;
    EXPECT_EQ(settings.backgroundName(), want.background) << name;
    EXPECT_EQ(settings.sound(), want.sound) << name;
    EXPECT_EQ(settings.rewardKind(), want.rewardKind) << name;
}

TEST_F(SettingsTest, NoFileGivesDefaultsAndStaysAbsent)
{
    {
        Settings settings;
        expectLoaded(settings, { 5, 20, "schueler.bmp", 1, 2 }, "defaults");
    }
    EXPECT_FALSE(QFile::exists(dir));

    put("; nur ein Kommentar\n[Lobe]\nAnzahl=0\n");
    {
        Settings settings;
        expectLoaded(settings, { 5, 20, "schueler.bmp", 1, 2 }, "other section only");
    }
    EXPECT_EQ(get(), "; nur ein Kommentar\n[Lobe]\nAnzahl=0\n");
}

TEST_F(SettingsTest, LoadsParameterSection)
{
    const QByteArray longName = QByteArray(96, 'b') + ".bmp";
    const struct {
        const char* name;
        QByteArray content;
        Loaded want;
    } cases[] = {
        { "allKeys", "[Parameter]\nAufgaben=8\nWitze=3\nHintergrund=wald.bmp\nSound=0\nBelohnungsart=1\n",
            { 8, 3, "wald.bmp", 0, 1 } },
        { "numberThenText", "[Parameter]\nAufgaben=12abc\nWitze=abc\n", { 12, 0, "schueler.bmp", 1, 2 } },
        { "lowerCaseNames", "[parameter]\nwitze=7\nhintergrund=see.bmp\n", { 5, 7, "see.bmp", 1, 2 } },
        { "longBackgroundCut", "[Parameter]\nHintergrund=" + longName + "\n",
            { 5, 20, QString(QByteArray(79, 'b')), 1, 2 } },
        { "umlautBackground", "[Parameter]\nHintergrund=B\xE4r.bmp\n",
            { 5, 20, QString::fromUtf8("Bär.bmp"), 1, 2 } },
        { "outOfRangePassedOn", "[Parameter]\nAufgaben=0\nBelohnungsart=7\nSound=-3\n",
            { 0, 20, "schueler.bmp", -3, 7 } },
        { "beyond16Bit", "[Parameter]\nAufgaben=70000\nWitze=-70000\n",
            { 32767, -32768, "schueler.bmp", 1, 2 } },
    };
    for (const auto& c : cases) {
        put(c.content);
        expectLoaded(Settings(), c.want, c.name);
    }
}

TEST_F(SettingsTest, SettersWriteThroughAtOnce)
{
    const struct {
        const char* name;
        std::function<void(Settings&)> set;
        QByteArray line;
        Loaded reloaded;
    } cases[] = {
        { "sound", [](Settings& i) { EXPECT_TRUE(i.setSound(0)); }, "Sound=0",
            { 5, 20, "schueler.bmp", 0, 2 } },
        { "jokes", [](Settings& i) { EXPECT_TRUE(i.setJokeCount(21)); }, "Witze=21",
            { 5, 21, "schueler.bmp", 1, 2 } },
        { "rewardKind", [](Settings& i) { EXPECT_TRUE(i.setRewardKind(-1)); }, "Belohnungsart=-1",
            { 5, 20, "schueler.bmp", 1, -1 } },
        { "unchangedStillWritten", [](Settings& i) { EXPECT_TRUE(i.setRewardKind(2)); }, "Belohnungsart=2",
            { 5, 20, "schueler.bmp", 1, 2 } },
        { "background", [](Settings& i) { EXPECT_TRUE(i.setBackgroundName(QString::fromUtf8("Bär.bmp"))); },
            "Hintergrund=B\xE4r.bmp", { 5, 20, QString::fromUtf8("Bär.bmp"), 1, 2 } },
        { "backgroundCut",
            [](Settings& i) { EXPECT_TRUE(i.setBackgroundName(QString(100, QLatin1Char('x')))); },
            "Hintergrund=" + QByteArray(79, 'x'), { 5, 20, QString(79, QLatin1Char('x')), 1, 2 } },
    };
    for (const auto& c : cases) {
        QFile::remove(path());
        Settings settings;
        c.set(settings);
        EXPECT_EQ(get(), "[Parameter]\n" + c.line + "\n") << c.name;
        expectLoaded(settings, c.reloaded, c.name);
        expectLoaded(Settings(), c.reloaded, c.name);
    }
}

TEST_F(SettingsTest, SetterKeepsRestOfFile)
{
    put("[Lobe]\r\nLob1=Super\r\n[Parameter]\r\nSound=1\r\nWitze=4\r\n");
    Settings settings;
    EXPECT_TRUE(settings.setSound(0));
    EXPECT_EQ(get(), "[Lobe]\r\nLob1=Super\r\n[Parameter]\r\nSound=0\r\nWitze=4\r\n");
}

TEST_F(SettingsTest, NeverRereadsTheFile)
{
    Settings settings;
    IniFile::writeText("Parameter", "Witze", "7", "zumo.ini");
    IniFile::writeText("Parameter", "Aufgaben", "9", "zumo.ini");
    EXPECT_EQ(settings.jokeCount(), 20);
    EXPECT_EQ(settings.taskCount(), 5);
}

TEST_F(SettingsTest, FailedWriteStillChangesValue)
{
    // A directory where the file should be: no write can succeed, whoever runs the test.
    ASSERT_TRUE(QDir().mkpath(path()));
    Settings settings;
    EXPECT_FALSE(settings.setSound(0));
    EXPECT_FALSE(settings.setBackgroundName("wald.bmp"));
    EXPECT_EQ(settings.sound(), 0);
    EXPECT_EQ(settings.backgroundName(), "wald.bmp");
    EXPECT_TRUE(QFileInfo(path()).isDir());
}

} // namespace
