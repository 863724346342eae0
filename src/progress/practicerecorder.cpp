// SPDX-License-Identifier: GPL-3.0-or-later
#include "practicerecorder.h"

PracticeRecorder::PracticeRecorder(const QString& filePath)
    : record(filePath)
{
}

RecordOpen PracticeRecorder::open()
{
    if (record.isOpen())
        return RecordOpen::Opened;
    if (tried)
        return RecordOpen::Failed;
    tried = true;
    const RecordOpen opened = record.open();
    if (opened == RecordOpen::Failed)
        failed = true;
    else if (opened == RecordOpen::MovedAside)
        movedAside = record.movedAsideTo();
    return opened;
}

bool PracticeRecorder::append(const RecordedAnswer& answer)
{
    if (!record.isOpen())
        return false;
    const std::optional<qint64> child = record.currentOrDefaultChild();
    if (child && record.append(*child, answer))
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
