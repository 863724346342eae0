// SPDX-License-Identifier: GPL-3.0-or-later
#include "practicerecorder.h"

#include "answerwriter.h"

namespace {
// The record file as the writer's sink, over a connection opened on the
// writer's thread. The file was checked and migrated when the program's own
// connection opened it.
class RecordFileSink : public AnswerSink {
public:
    RecordFileSink(QString filePath, std::shared_ptr<std::atomic<bool>> damageFound)
        : path(std::move(filePath))
        , damage(std::move(damageFound))
    {
    }
    bool open() override
    {
        record = std::make_unique<PracticeRecord>(path);
        record->setCheckTimeLimit(0);
        return record->open() == RecordOpen::Opened;
    }
    bool write(const QueuedAnswer& queued) override
    {
        if (record->append(queued.childId, queued.answer))
            return true;
        if (record->damageFound())
            *damage = true;
        return false;
    }
    void close() override { record.reset(); }

private:
    QString path;
    std::shared_ptr<std::atomic<bool>> damage;
    std::unique_ptr<PracticeRecord> record;
};
}

PracticeRecorder::PracticeRecorder(const QString& filePath)
    : answers(filePath)
{
    answers.setAutomaticCheckpoints(false);
}

// The writer ends (and writes what it can) before the record closes.
PracticeRecorder::~PracticeRecorder() = default;

RecordOpen PracticeRecorder::open()
{
    if (answers.isOpen())
        return RecordOpen::Opened;
    if (tried)
        return RecordOpen::Failed;
    tried = true;
    const RecordOpen opened = answers.open();
    if (opened == RecordOpen::Failed || opened == RecordOpen::WrittenByNewerVersion)
        failed = true;
    else if (opened == RecordOpen::MovedAside)
        movedAside = answers.movedAsideTo();
    newerVersion = opened == RecordOpen::WrittenByNewerVersion;
    if (answers.isOpen())
        startWriter();
    return opened;
}

void PracticeRecorder::startWriter()
{
    writeDamage = std::make_shared<std::atomic<bool>>(false);
    writer
        = std::make_unique<AnswerWriter>(std::make_unique<RecordFileSink>(answers.filePath(), writeDamage));
    writer->setStateChanged([this] {
        if (writingChanged)
            writingChanged();
    });
    writer->setWritten(answerWritten);
}

bool PracticeRecorder::damageFound() const
{
    return answers.damageFound() || (writeDamage && *writeDamage);
}

RecordOpen PracticeRecorder::startAfresh()
{
    // The answers still queued belong to the children of the damaged file.
    writer.reset();
    writeDamage.reset();
    const RecordOpen opened = answers.startAfresh();
    if (opened == RecordOpen::MovedAside)
        movedAside = answers.movedAsideTo();
    if (answers.isOpen())
        startWriter();
    else
        failed = true;
    return opened;
}

void PracticeRecorder::setWritingChanged(std::function<void()> handler)
{
    writingChanged = std::move(handler);
}

void PracticeRecorder::setAnswerWritten(std::function<void()> handler)
{
    answerWritten = std::move(handler);
    // The writer takes its own copy, under its lock.
    if (writer)
        writer->setWritten(answerWritten);
}

bool PracticeRecorder::append(const RecordedAnswer& answer)
{
    if (!answers.isOpen() || !writer)
        return false;
    // Who practises is read here, when the answer is given, so an answer
    // queued for a while still goes to the child who gave it. Only when
    // nobody is chosen yet does this write.
    std::optional<qint64> child = answers.currentChild();
    if (!child)
        child = answers.currentOrDefaultChild();
    if (!child)
        return false;
    RecordedAnswer stamped = answer;
    if (!stamped.time.isValid())
        stamped.time = QDateTime::currentDateTimeUtc();
    if (stamped.id.isNull())
        stamped.id = QUuid::createUuid();
    writer->enqueue(QueuedAnswer { *child, stamped });
    return true;
}

void PracticeRecorder::waitUntilWritten()
{
    if (writer)
        writer->waitUntilTried();
}

bool PracticeRecorder::takeFailureToReport()
{
    if (!failed || failureReported)
        return false;
    failureReported = true;
    return true;
}

std::optional<int> PracticeRecorder::takeUnwrittenToReport()
{
    if (!writer)
        return std::nullopt;
    const AnswerWriter::State state = writer->state();
    if (!state.failing || state.failingStretch == toldStretch)
        return std::nullopt;
    toldStretch = state.failingStretch;
    return state.unwritten;
}

QString PracticeRecorder::takeMovedAside()
{
    return std::exchange(movedAside, QString());
}
