// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The practice record: every settled task of every child, in one SQLite file
// per user (Qt SQL's QSQLITE driver, WAL, one transaction per answer, a busy
// timeout so two running programs both record). The application appends an
// answer for the current child; the map, the export and the practice runs
// read it back as whole answers (Answers) or one summary per fact
// (FactSummaries, which applies the mastery rule of factstate.h).
//
// The file carries a schema version; an older file is migrated when opened.
// A file that is not a database (or is damaged) is moved aside as
// "<name>.<date>.defekt", never deleted, and a fresh record is begun.
//
// Every call works on the thread that opened the record. A record that failed
// to open answers every call with nothing (empty lists, false, no child).
#include "factstate.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

class QSqlDatabase;
class QSqlQuery;

struct Child {
    qint64 Id = 0;
    QString Name;
    // The last answer recorded for the child; invalid if none.
    QDateTime LastPractised;
};

struct RecordedAnswer {
    FactKey Fact;
    AnswerResult Result = AnswerResult::RightFirstTry;
    int Milliseconds = 0;
    // When the answer was given (stored to the millisecond, in UTC).
    QDateTime Time;
};

// What the record knows about one fact of one child.
struct FactSummary {
    FactKey Fact;
    FactState State = FactState::New;
    int AnswerCount = 0;
    int RightFirstTryCount = 0;
    QDateTime LastAnswer;
    // The last answer that was not right at the first try; invalid if none.
    QDateTime LastMiss;
    // The mean of the milliseconds to the first answer command, all answers.
    double MeanMilliseconds = 0;
};

enum class RecordOpen {
    Opened, // ready
    MovedAside, // the file was damaged, moved aside; a fresh record is ready
    Failed // cannot be used (folder not writable, disk full ...)
};

class PracticeRecord {
public:
    // The record of this user: $XDG_DATA_HOME/zumo/fortschritt.sqlite
    // (~/.local/share/zumo/ by default).
    static QString DefaultPath();
    // The name given to the children's record before anyone is set up.
    static QString DefaultChildName() { return QStringLiteral("Kind"); }

    explicit PracticeRecord(QString filePath);
    ~PracticeRecord();
    PracticeRecord(const PracticeRecord&) = delete;
    PracticeRecord& operator=(const PracticeRecord&) = delete;

    // Opens (creating the folder and file, migrating an older schema).
    RecordOpen Open();
    bool IsOpen() const { return open; }
    const QString& FilePath() const { return path; }
    // Where a damaged file went (after RecordOpen::MovedAside).
    const QString& MovedAsideTo() const { return movedAsideTo; }
    // The driver's text of the last failure, for tests and diagnostics.
    const QString& LastError() const { return lastError; }

    // Children, in the order they were set up.
    QList<Child> Children() const;
    std::optional<Child> FindChild(qint64 id) const;
    // A new child; nothing when the name is blank or already taken (names
    // compare exactly, so "Anna" and "anna" are two children).
    std::optional<qint64> AddChild(const QString& name);
    bool RenameChild(qint64 id, const QString& name);
    // Removes the child and every answer of the child.
    bool RemoveChild(qint64 id);

    // Who practises now, kept in the record; nothing when no child is chosen.
    std::optional<qint64> CurrentChild() const;
    bool SetCurrentChild(qint64 id);
    // The current child; when none is chosen the first child, and when there
    // is none a new child DefaultChildName(), which becomes the current one.
    std::optional<qint64> CurrentOrDefaultChild();

    // Appends one answer of the child in a transaction of its own.
    bool Append(qint64 childId, const RecordedAnswer& answer);
    // Every answer of the child, oldest first.
    QList<RecordedAnswer> Answers(qint64 childId) const;
    // Every answer of the child to one fact, oldest first.
    QList<RecordedAnswer> History(qint64 childId, const FactKey& fact) const;
    // One summary per fact the child was ever asked, in FactKey order.
    QList<FactSummary> FactSummaries(qint64 childId) const;
    // For each moment, how many of the child's facts were sure by the
    // answers given before it (answers ordered by their time).
    QList<int> SureFactsBefore(qint64 childId, const QList<QDateTime>& moments) const;

private:
    enum class Prepared { Ready, Damaged, Failed };
    Prepared PrepareFile();
    bool Migrate(int fromVersion);
    bool MoveAside();
    void Close();
    QSqlDatabase Database() const;
    bool Exec(QSqlQuery& query) const;
    bool Exec(const QString& statement) const;
    bool SetSetting(const QString& key, const QString& value);
    QList<RecordedAnswer> ReadAnswers(QSqlQuery& query) const;

    QString path;
    QString connection;
    QString movedAsideTo;
    mutable QString lastError;
    bool open = false;
    std::unique_ptr<QSqlQuery> insertAnswer;
};
