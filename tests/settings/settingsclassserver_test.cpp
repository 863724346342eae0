// SPDX-License-Identifier: GPL-3.0-or-later
// The class server in [Klasse]: where it is read from, and that a password
// written into the connection never leaves the settings.
#include "settings/settings.h"

#include "tempprofile.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {
TEST(SettingsClassServerTest, ReadsTheConnectionWithoutItsPassword)
{
    struct Case {
        const char* name;
        QString server;
        QString connection;
        bool passwordDropped;
    };
    const Case cases[] = {
        { "none", {}, {}, false },
        { "blank", u"   "_s, {}, false },
        { "service name", u"zumo-klasse-3b"_s, u"service='zumo-klasse-3b'"_s, false },
        { "pairs", u"host=schule.lan dbname=zumo user=pc_3b"_s,
            u"host='schule.lan' dbname='zumo' user='pc_3b'"_s, false },
        { "password among pairs", u"host=schule.lan password=geheim user=pc_3b"_s,
            u"host='schule.lan' user='pc_3b'"_s, true },
        { "quoted password with blanks", u"password = 'ge heim\\' x' host=h"_s, u"host='h'"_s, true },
        { "quoted value kept", u"host=h application_name='a b\\\\c'"_s,
            u"host='h' application_name='a b\\\\c'"_s, false },
        { "URI with password", u"postgresql://pc_3b:geheim@schule.lan:5433/zumo?sslmode=require"_s,
            u"host='schule.lan' port='5433' user='pc_3b' dbname='zumo' sslmode='require'"_s, true },
        { "unclosed quote", u"host='schule.lan password=geheim"_s, {}, false },
        { "word without value", u"host=h geheim"_s, {}, false },
    };
    for (const Case& c : cases) {
        const TempProfile profile;
        ASSERT_TRUE(profile.put("[Klasse]\r\nServer=" + c.server.toUtf8() + "\r\nLehrer=lehrer_3b\r\n"));
        const ClassServerConfig config
            = Settings(SettingsFileName, profile.path(u"klasse.ini"_s)).classServer();
        EXPECT_EQ(config.connection, c.connection) << c.name;
        EXPECT_EQ(config.isSet(), !c.connection.isEmpty()) << c.name;
        EXPECT_EQ(config.passwordDropped, c.passwordDropped) << c.name;
        EXPECT_FALSE(config.connection.contains(u"geheim"_s)) << c.name;
        // Without a server of its own the profile's section gives way to the system-wide file.
        EXPECT_EQ(config.teacherLogin, c.server.trimmed().isEmpty() ? QString() : u"lehrer_3b"_s) << c.name;
    }
}

TEST(SettingsClassServerTest, TakesTheSystemWideFileWhenTheProfileNamesNoServer)
{
    const TempProfile profile;
    ASSERT_TRUE(profile.put("[Klasse]\nServer=zumo-klasse-4a\nLehrer=lehrer_4a\n", u"klasse.ini"_s));
    const Settings settings(SettingsFileName, profile.path(u"klasse.ini"_s));
    EXPECT_EQ(settings.classServer().connection, u"service='zumo-klasse-4a'"_s);
    EXPECT_EQ(settings.classServer().teacherLogin, u"lehrer_4a"_s);

    ASSERT_TRUE(profile.put("[Klasse]\nServer=zumo-klasse-3b\n"));
    EXPECT_EQ(settings.classServer().connection, u"service='zumo-klasse-3b'"_s);
    EXPECT_EQ(settings.classServer().teacherLogin, QString());

    const TempProfile home;
    EXPECT_FALSE(Settings(SettingsFileName, home.path(u"klasse.ini"_s)).classServer().isSet());
}
} // namespace
