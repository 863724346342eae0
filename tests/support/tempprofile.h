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
        : dir(temp.path() + QStringLiteral("/config"))
    {
        IniFile::SetDirectoryForTesting(dir);
    }
    ~TempProfile() { IniFile::SetDirectoryForTesting(QString()); }
    TempProfile(const TempProfile&) = delete;
    TempProfile& operator=(const TempProfile&) = delete;

    bool IsValid() const { return temp.isValid(); }
    QString Dir() const { return dir; }
    QString Root() const { return temp.path(); }
    QString Path(const QString& file = QStringLiteral("zumo.ini")) const
    {
        return dir + QLatin1Char('/') + file;
    }

    bool Put(const QByteArray& bytes, const QString& file = QStringLiteral("zumo.ini")) const
    {
        QDir().mkpath(dir);
        QFile out(Path(file));
        return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
    }
    // The file's bytes, or "<no file>".
    QByteArray Get(const QString& file = QStringLiteral("zumo.ini")) const
    {
        QFile in(Path(file));
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<no file>");
    }

private:
    QTemporaryDir temp;
    QString dir;
};
