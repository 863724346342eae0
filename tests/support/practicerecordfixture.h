// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A reward fixture whose program keeps its practice record in a temporary
// XDG_DATA_HOME (recordPath), with the application under test in `app`,
// ended before the data folder goes.
#include "recordingsoundplayer.h"
#include "rewardfixture.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <memory>

template <class App> class PracticeRecordFixture : public RewardFixture {
protected:
    void SetUp() override
    {
        RewardFixture::SetUp();
        ASSERT_TRUE(data.isValid());
        oldDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
        recordPath = data.filePath(QStringLiteral("zumo/fortschritt.sqlite"));
    }
    void TearDown() override
    {
        app.reset();
        qputenv("XDG_DATA_HOME", oldDataHome);
        RewardFixture::TearDown();
    }

    QTemporaryDir data;
    QByteArray oldDataHome;
    QString recordPath;
    RecordingSoundPlayer sound;
    std::unique_ptr<App> app;
};
