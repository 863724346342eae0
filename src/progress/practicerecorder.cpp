// SPDX-License-Identifier: GPL-3.0-or-later
#include "practicerecorder.h"

PracticeRecorder::PracticeRecorder(const QString& filePath)
    : Record(filePath)
{
}

RecordOpen PracticeRecorder::Open()
{
    if (Record.IsOpen())
        return RecordOpen::Opened;
    if (Tried)
        return RecordOpen::Failed;
    Tried = true;
    const RecordOpen opened = Record.Open();
    if (opened == RecordOpen::Failed)
        Failed = true;
    else if (opened == RecordOpen::MovedAside)
        MovedAside = Record.MovedAsideTo();
    return opened;
}

bool PracticeRecorder::Append(const RecordedAnswer& answer)
{
    if (!Record.IsOpen())
        return false;
    const std::optional<qint64> child = Record.CurrentOrDefaultChild();
    if (child && Record.Append(*child, answer))
        return true;
    Failed = true;
    return false;
}

bool PracticeRecorder::TakeFailureToReport()
{
    if (!Failed || FailureReported)
        return false;
    FailureReported = true;
    return true;
}

QString PracticeRecorder::TakeMovedAside()
{
    return std::exchange(MovedAside, QString());
}
