// SPDX-License-Identifier: GPL-3.0-or-later
#include "progressrecording.h"

#include "platform/clock.h"
#include "platform/dialogrunner.h"
#include "platform/messagebox.h"
#include "progress/practicerecorder.h"
#include "rewards/celebrationdialog.h"

#include <QFileInfo>

ProgressRecording::ProgressRecording(const QString& recordPath, const QString& caption, bool on)
    : practiceRecorder(std::make_unique<PracticeRecorder>(recordPath))
    , messageCaption(caption)
    , on(on)
{
    practiceRecorder->setWritingChanged([this] {
        QMetaObject::invokeMethod(
            &receiver, [this] { writingChanged(); }, Qt::QueuedConnection);
    });
}

ProgressRecording::~ProgressRecording() = default;

void ProgressRecording::setWindow(QWidget* owner)
{
    window = owner;
}

void ProgressRecording::setWhoPractisesQuestion(std::function<bool()> ask)
{
    askWhoPractises = std::move(ask);
}

bool ProgressRecording::settleWhoPractises()
{
    const PracticeRecord& record = practiceRecorder->record();
    if (record.childrenFromClass()) {
        // A class's child is chosen in this program, whoever practised here
        // before; the question is asked even before the class's list has
        // come, so nobody practises unrecorded without being told.
        if (record.isCurrentChildChosenHere())
            return true;
    } else if (record.children().size() < 2 || record.isCurrentChildChosenHere()
        || (askedSinceStart && record.currentChild())) {
        return true;
    }
    // Unless chosen in this program, asked once a start (at the start, or
    // before the first recorded run when recording was off then), and again
    // whenever nobody is chosen.
    askedSinceStart = true;
    if (askWhoPractises)
        askWhoPractises();
    return record.currentChild().has_value();
}

AnswerObserver* ProgressRecording::observerForRun()
{
    AnswerObserver* observer = on && open() && settleWhoPractises() ? this : nullptr;
    runActive = observer != nullptr;
    return observer;
}

void ProgressRecording::writingChanged()
{
    if (!runActive)
        reportFailure();
}

QString ProgressRecording::childShown() const
{
    if (!on || !practiceRecorder->isOpen())
        return QString();
    const QList<Child> children = practiceRecorder->record().children();
    const std::optional<qint64> current = practiceRecorder->record().currentChild();
    // A class's child is named even when the class lists only one.
    if ((children.size() < 2 && !practiceRecorder->record().childrenFromClass()) || !current)
        return QString();
    for (const Child& child : children)
        if (child.id == *current)
            return child.name;
    return QString();
}

QString ProgressRecording::captionWithChild(const QString& caption) const
{
    const QString child = childShown();
    return child.isEmpty() ? caption : caption + QStringLiteral(" – ") + child;
}

void ProgressRecording::taskAnswered(const AnsweredTask& task)
{
    RecordedAnswer answer;
    answer.fact = task.fact;
    answer.result = task.outcome;
    answer.milliseconds = task.milliseconds;
    answer.time = currentDateTime();
    if (practiceRecorder->append(answer))
        rowsOfRun.insert(FactRow { task.fact.operation, task.fact.row });
}

void ProgressRecording::celebrateSureRows(DialogRunner& dialogs, const Settings& settings, SoundPlayer& sound)
{
    const std::set<FactRow> practised = std::exchange(rowsOfRun, {});
    PracticeRecord& record = practiceRecorder->record();
    const std::optional<qint64> child = record.currentChild();
    if (practised.empty() || !child)
        return;
    // The run's last answers may still be on their way to the file.
    practiceRecorder->waitUntilWritten();
    const std::optional<Child> known = record.findChild(*child);
    // Nobody set up: the record's stand-in name is no name to cheer.
    const QString name = known && known->name != PracticeRecord::defaultChildName() ? known->name : QString();
    for (const FactRow& row :
        wholeSureRows(record.factSummaries(*child, currentDateTime().date()), practised)) {
        if (!record.markRowSure(*child, row.operation, row.row))
            continue;
        CelebrationDialog celebration(rowSureText(name, row), settings, sound, window);
        dialogs.run(celebration);
    }
}

bool ProgressRecording::open(bool* told)
{
    practiceRecorder->open();
    noticeDamage();
    bool shown = tellMovedAside();
    shown = tellFailure() || shown;
    if (told)
        *told = shown;
    return practiceRecorder->isOpen();
}

void ProgressRecording::noticeDamage()
{
    // Found by a read of a view or by the writer: the file goes aside as at
    // opening, and recording goes on in a fresh one.
    if (practiceRecorder->isOpen() && practiceRecorder->damageFound())
        practiceRecorder->startAfresh();
}

bool ProgressRecording::tellMovedAside()
{
    const QString moved = practiceRecorder->takeMovedAside();
    if (moved.isEmpty())
        return false;
    showMessageBox(window,
        QStringLiteral("Die Fortschrittsdatei war beschädigt. Sie wurde als „%1“ aufgehoben, "
                       "der Fortschritt beginnt neu.")
            .arg(QFileInfo(moved).fileName()),
        messageCaption, MessageButtons::Ok, MessageIcon::Exclamation);
    return true;
}

bool ProgressRecording::reportFailure()
{
    runActive = false;
    noticeDamage();
    const bool moved = tellMovedAside();
    return tellFailure() || moved;
}

bool ProgressRecording::tellFailure()
{
    if (const std::optional<int> unwritten = practiceRecorder->takeUnwrittenToReport()) {
        const QString lost = *unwritten == 1
            ? QStringLiteral("1 Antwort wurde nicht gespeichert")
            : QStringLiteral("%1 Antworten wurden nicht gespeichert").arg(*unwritten);
        showMessageBox(window,
            QStringLiteral("Der Fortschritt kann nicht aufgezeichnet werden. Zumo läuft ohne Aufzeichnung "
                           "weiter. %1; Zumo trägt sie nach, sobald die Fortschrittsdatei wieder "
                           "geschrieben werden kann.")
                .arg(lost),
            messageCaption, MessageButtons::Ok, MessageIcon::Exclamation);
        return true;
    }
    if (!practiceRecorder->takeFailureToReport())
        return false;
    const QString text = practiceRecorder->isOfNewerVersion()
        ? QStringLiteral("Die Fortschrittsdatei „%1“ wurde von einer neueren Zumo-Version geschrieben. "
                         "Zumo läuft ohne Aufzeichnung weiter.")
              .arg(QFileInfo(practiceRecorder->record().filePath()).fileName())
        : QStringLiteral(
            "Der Fortschritt kann nicht aufgezeichnet werden. Zumo läuft ohne Aufzeichnung weiter.");
    showMessageBox(window, text, messageCaption, MessageButtons::Ok, MessageIcon::Exclamation);
    return true;
}

bool ProgressRecording::isAtHand()
{
    bool told = false;
    if (open(&told)) {
        // What the last run gave is in the record before it is read.
        practiceRecorder->waitUntilWritten();
        return true;
    }
    if (!told)
        showMessageBox(window, QStringLiteral("Der Fortschritt kann nicht geöffnet werden."), messageCaption,
            MessageButtons::Ok, MessageIcon::Exclamation);
    return false;
}
