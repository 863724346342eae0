// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A temporary working directory and profile directory for dialog and
// application tests, a fixed 1024 x 768 screen, and every message box
// recorded instead of shown and answered with `answer`.
#include "platform/inifile.h"
#include "platform/messagebox.h"
#include "platform/screen.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

class RewardFixture : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(work.isValid());
        ASSERT_TRUE(profile.isValid());
        oldCurrent = QDir::currentPath();
        QDir::setCurrent(work.path());
        IniFile::setDirectoryForTesting(profile.path());
        setScreenSizeForTesting(QSize(1024, 768));
        setMessageBoxHandlerForTesting([this](const MessageRequest& request) {
            boxes.push_back(request);
            return answer;
        });
    }
    void TearDown() override
    {
        setMessageBoxHandlerForTesting({});
        setScreenSizeForTesting(std::nullopt);
        IniFile::setDirectoryForTesting(QString());
        QDir::setCurrent(oldCurrent);
    }
    // A picture of vertical stripes, 10 columns each, in the given colours
    // one after the other, white after the last.
    static QImage stripes(int width, int height, std::initializer_list<QRgb> colours)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        int x = 0;
        for (QRgb colour : colours) {
            painter.fillRect(x, 0, 10, height, QColor(colour));
            x += 10;
        }
        return image;
    }
    void writeIni(const QString& file, const QString& section, const QString& key, const QString& value)
    {
        ASSERT_TRUE(IniFile::writeText(section, key, value, file));
    }

    QTemporaryDir work;
    QTemporaryDir profile;
    QString oldCurrent;
    std::vector<MessageRequest> boxes;
    MessageAnswer answer = MessageAnswer::Ok;
};
