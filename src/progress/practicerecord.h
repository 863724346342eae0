// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The practice record: every settled task of every child, in one SQLite file
// per user (Qt SQL's QSQLITE driver, WAL, one transaction per answer, a busy
// timeout so two running programs both record). The application appends an
// answer for the current child; the map, the export and the practice runs
// read it back as whole answers (answers()) or one summary per fact
// (factSummaries(), which applies the mastery rule of factstate.h to the
// schedule kept per fact with every answer).
//
// The file carries a schema version; an older file is migrated when opened,
// inside one exclusive transaction that reads the version again once it holds
// the lock, so a second program opening at the same moment waits and then
// finds the finished schema. A file that is not a database, or fails SQLite's
// quick check at opening, is moved aside as "<name>.<date>.defekt", never
// deleted, and a fresh record is begun. A file of a newer schema is left as
// it is and not used.
//
// Every call works on the thread that opened the record. A record that failed
// to open answers every call with nothing (empty lists, false, no child). A
// read that fails because the file is damaged sets damageFound(); the owner
// then moves the file aside with startAfresh().
//
// On a PC that belongs to a class, the children are those of the class
// server: mirrorClassChildren() keeps a copy of the class's list (each child
// with the server's id), so the list is there when the server is not. With
// setChildrenFromClass(true) the record then offers only the children the
// class lists now (never those set up at home), and the child practising is
// the one chosen in this program, never a choice stored in the file, since
// a PC at school is used by a different child each time.
//
// Each answer of a class child is also put in the class outbox in the
// answer's own transaction; the class sender reads the outbox on its own
// connection and removes what the server has taken, so what is left in it
// is what still has to be sent, across restarts.
#include "factstate.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>
#include <QUuid>
#include <functional>
#include <memory>
#include <optional>

class QSqlDatabase;
class QSqlError;
class QSqlQuery;

struct Child {
    qint64 id = 0;
    QString name;
    // The last answer recorded for the child; invalid if none.
    QDateTime lastPractised;
    // The child's id on the class server; null for a child set up at home.
    QUuid classId;
};

struct RecordedAnswer {
    Fact fact;
    Outcome result = Outcome::RightFirstTry;
    int milliseconds = 0;
    // When the answer was given (stored to the millisecond, in UTC).
    QDateTime time;
    // Made once when the answer is given, so every store that receives it
    // (the record, the class server) knows it again on a retry.
    QUuid id = {};
};

// An answer of a class child that the class server has not yet taken.
struct WaitingClassAnswer {
    // The answer's entry in the record, to remove it from the outbox by.
    qint64 entry = 0;
    // The child's id on the class server.
    QUuid classChild;
    RecordedAnswer answer;
};

// What the record knows about one fact of one child.
struct FactSummary {
    Fact fact;
    FactState state = FactState::New;
    // When the fact should be asked again; invalid for a new fact.
    QDate due;
    int answerCount = 0;
    int rightFirstTryCount = 0;
    QDateTime lastAnswer;
    // The last answer that was not right at the first try; invalid if none.
    QDateTime lastMiss;
    // The mean of the milliseconds to the first answer command, all answers.
    double meanMilliseconds = 0;
};

// The answers of one child on one local calendar day.
struct PracticeDay {
    QDate day;
    int answers = 0;
    // The milliseconds to the first answer command, summed over the answers.
    qint64 milliseconds = 0;
    QDateTime lastAnswer;
};

enum class RecordOpen {
    Opened, // ready
    MovedAside, // the file was damaged, moved aside; a fresh record is ready
    WrittenByNewerVersion, // a newer schema than this program knows; left untouched, not used
    Failed // cannot be used (folder not writable, disk full ...)
};

class PracticeRecord {
public:
    // The record of this user: $XDG_DATA_HOME/zumo/fortschritt.sqlite
    // (~/.local/share/zumo/ by default).
    static QString defaultPath();
    // The name given to the children's record before anyone is set up.
    static QString defaultChildName() { return QStringLiteral("Kind"); }

    explicit PracticeRecord(QString filePath);
    ~PracticeRecord();
    PracticeRecord(const PracticeRecord&) = delete;
    PracticeRecord& operator=(const PracticeRecord&) = delete;

    // Opens (creating the folder and file, migrating an older schema).
    RecordOpen open();
    // How long the check of the file at opening may take; a larger file is
    // checked as far as the time allows. Zero skips the check.
    void setCheckTimeLimit(int milliseconds) { checkTimeLimit = milliseconds; }
    // How long a call waits for another program's lock before it fails.
    void setBusyTimeout(int milliseconds) { busyTimeout = milliseconds; }
    // Whether this connection folds the write-ahead log back into the file
    // when it has grown; off where another connection (the writer thread)
    // does it, so the folding never stalls the caller's thread.
    void setAutomaticCheckpoints(bool on) { automaticCheckpoints = on; }
    // A read or write found the file damaged since it was opened.
    bool damageFound() const { return damaged; }
    // Closes the damaged file, moves it aside and begins a fresh record.
    RecordOpen startAfresh();
    bool isOpen() const { return opened; }
    const QString& filePath() const { return path; }
    // Where a damaged file went (after RecordOpen::MovedAside).
    const QString& movedAsideTo() const { return damagedCopy; }
    // The driver's text of the last failure, for tests and diagnostics.
    const QString& lastError() const { return errorText; }

    // Children, in the order they were set up; with children from the class,
    // the children the class lists now, by name.
    QList<Child> children() const;
    std::optional<Child> findChild(qint64 id) const;
    // A new child; nothing when the name is blank or already taken (names
    // compare exactly, so "Anna" and "anna" are two children).
    std::optional<qint64> addChild(const QString& name);
    bool renameChild(qint64 id, const QString& name);
    // Removes the child and every answer of the child; when it was the
    // current child, nobody is current afterwards.
    bool removeChild(qint64 id);

    // Whether the children come from the class server (see above). A choice
    // made here among the others is forgotten.
    void setChildrenFromClass(bool fromClass);
    bool childrenFromClass() const { return classChildrenOnly; }
    // Makes the class's children those of `listed` (by classId and name, as
    // the server has them), in one transaction: a child new to the class is
    // added, a renamed one renamed; one no longer listed is no longer offered
    // but keeps its answers, and comes back should the class list it again.
    // A class child never takes the place of a child of the same name set up
    // at home. False when the record could not be changed (nothing changed).
    bool mirrorClassChildren(const QList<Child>& listed);

    // Who practises now; nothing when no child is chosen (or the chosen one
    // was removed). A child chosen through this object stays chosen here even
    // when the choice could not be stored, or another program chose another.
    std::optional<qint64> currentChild() const;
    // False when the choice could not be stored in the file.
    bool setCurrentChild(qint64 id);
    // True when the current child was chosen through this object, not only
    // read from the file.
    bool isCurrentChildChosenHere() const { return chosenHere.has_value() && currentChild() == chosenHere; }
    // The current child; when none is chosen the only child, and when there
    // is none a new child defaultChildName(); either becomes the current one.
    // Nothing when two or more children are set up and none is chosen.
    std::optional<qint64> currentOrDefaultChild();

    // Appends one answer of the child in a transaction of its own.
    bool append(qint64 childId, const RecordedAnswer& answer);
    // How many answers of the child the record holds.
    int answerCount(qint64 childId) const;
    // Every answer of the child, oldest first.
    QList<RecordedAnswer> answers(qint64 childId) const;
    // Hands every answer of the child, oldest first, to `take` as it is read,
    // until `take` returns false. False when not every answer could be read
    // (lastError() says why; damageFound() when the file is damaged), even if
    // some were handed over; true when all were read or `take` stopped.
    bool forEachAnswer(qint64 childId, const std::function<bool(const RecordedAnswer&)>& take) const;
    // Every answer of one child, or of every child, in the order they were
    // given (answers of the same millisecond by child, then as recorded),
    // handed to `visit` one at a time instead of collected; `visit` returns
    // false to stop. False when the answers could not be read to the end
    // (lastError() says why; damageFound() when the file is damaged).
    bool visitAnswers(std::optional<qint64> childId,
        const std::function<bool(qint64 childId, const RecordedAnswer& answer)>& visit) const;
    // Every answer of the child to one fact, oldest first.
    QList<RecordedAnswer> history(qint64 childId, const Fact& fact) const;
    // One summary per fact the child was ever asked, in Fact order, with the
    // fact's state on `today`.
    QList<FactSummary> factSummaries(qint64 childId, const QDate& today) const;
    // For each day, how many of the child's facts were sure (or due again) by
    // the answers of the days before it.
    QList<int> sureFactsBefore(qint64 childId, const QList<QDate>& days) const;
    // The days the child practised, from `from` on (every day when invalid),
    // oldest first; kept as totals with every answer, so this never reads
    // the answers themselves.
    QList<PracticeDay> practiceDays(qint64 childId, const QDate& from = {}) const;
    // The first day the child practised; invalid if none.
    QDate firstPracticeDay(qint64 childId) const;
    // Notes that the child's row is sure as a whole: true the first time,
    // false when it was noted before (or could not be noted).
    bool markRowSure(qint64 childId, Operation kind, int row);

    // The oldest answers of the class outbox, at most `limit` of them, in the
    // order they were given.
    QList<WaitingClassAnswer> waitingClassAnswers(int limit) const;
    // How many answers the class outbox holds; nothing when it cannot be read.
    std::optional<int> waitingClassAnswerCount() const;
    // Takes the answers the class server has committed out of the outbox.
    bool removeSentClassAnswers(const QList<qint64>& entries);

private:
    enum class Prepared { Ready, Damaged, Newer, Failed };
    Prepared prepareFile();
    Prepared prepareSchema(bool migrating);
    bool passesQuickCheck();
    bool migrate(int fromVersion);
    bool addColumnIfMissing(const QString& table, const QString& column, const QString& type);
    bool moveAside();
    void close();
    QSqlDatabase database() const;
    bool exec(QSqlQuery& query) const;
    // Keeps the failure's text; a damaged file sets damageFound().
    void noteFailure(const QSqlError& error) const;
    bool exec(const QString& statement) const;
    bool setSetting(const QString& key, const QString& value);
    bool prepareScheduleQueries();
    bool fillSchedules();
    bool appendInTransaction(qint64 childId, const RecordedAnswer& answer);
    bool writeSchedule(
        qint64 childId, const Fact& fact, const FactSchedule& before, const FactSchedule& after);
    // True when the rows of the query ran out, false (noted) when reading failed.
    bool readToTheEnd(const QSqlQuery& query) const;
    bool readAnswers(QSqlQuery& query, const std::function<bool(const RecordedAnswer&)>& take) const;
    QList<RecordedAnswer> listAnswers(QSqlQuery& query) const;

    QString path;
    QString connection;
    QString damagedCopy;
    mutable QString errorText;
    bool opened = false;
    mutable bool damaged = false;
    int checkTimeLimit = 500;
    int busyTimeout = 5000;
    bool automaticCheckpoints = true;
    std::optional<qint64> chosenHere;
    bool classChildrenOnly = false;
    std::unique_ptr<QSqlQuery> insertAnswer;
    std::unique_ptr<QSqlQuery> readSchedule;
    std::unique_ptr<QSqlQuery> storeSchedule;
    std::unique_ptr<QSqlQuery> storeSureChange;
    std::unique_ptr<QSqlQuery> queueForClass;
    // Answers are given on local dates; one zone for all of them (asking for
    // local time stats /etc/localtime each time).
    QTimeZone zone = QTimeZone::systemTimeZone();
};
