// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Saving one child's answers as CSV from a dialog: the file is chosen in a
// save dialog (run through `dialogs`), a failure is told over `parent`.
#include <QString>

class DialogRunner;
class PracticeRecord;
class QWidget;

// The file the answers went to; empty when the user cancelled or writing failed.
QString exportChildAnswers(QWidget* parent, DialogRunner& dialogs, const PracticeRecord& record,
    qint64 childId, const QString& childName, const QString& messageCaption);
