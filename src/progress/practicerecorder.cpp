// SPDX-License-Identifier: GPL-3.0-or-later
#include "practicerecorder.h"

PracticeRecorder::PracticeRecorder(const QString& filePath)
    : answers(filePath)
{
}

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
    return opened;
}

bool PracticeRecorder::append(const RecordedAnswer& answer)
{
    if (!answers.isOpen())
        return false;
    const std::optional<qint64> child = answers.currentOrDefaultChild();
    if (child && answers.append(*child, answer))
        return true;
    failed = true;
    return false;
}

bool PracticeRecorder::takeFailureToReport()
{
    if (!failed || failureReported)
        return false;
    failureReported = true;
    return true;
}

QString PracticeRecorder::takeMovedAside()
{
    return std::exchange(movedAside, QString());
}
