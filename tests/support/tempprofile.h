// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A profile directory of its own for one test: points IniFile at a fresh
// temporary directory (not created until something writes there) and back to
// the real one at the end; reads and writes the files in it.
#include "platform/inifile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

class TempProfile {
public:
    TempProfile()
        : folder(temp.path() + QStringLiteral("/config"))
    {
        IniFile::setDirectoryForTesting(folder);
    }
    ~TempProfile() { IniFile::setDirectoryForTesting(QString()); }
    TempProfile(const TempProfile&) = delete;
    TempProfile& operator=(const TempProfile&) = delete;

    bool isValid() const { return temp.isValid(); }
    QString dir() const { return folder; }
    QString root() const { return temp.path(); }
    QString path(const QString& file = QStringLiteral("zumo.ini")) const
    {
        return folder + QLatin1Char('/') + file;
    }

    bool put(const QByteArray& bytes, const QString& file = QStringLiteral("zumo.ini")) const
    {
        QDir().mkpath(folder);
        QFile out(path(file));
        return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
    }
    // The file's bytes, or "<no file>".
    QByteArray get(const QString& file = QStringLiteral("zumo.ini")) const
    {
        QFile in(path(file));
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<no file>");
    }

private:
    QTemporaryDir temp;
    QString folder;
};
