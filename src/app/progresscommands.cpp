// SPDX-License-Identifier: GPL-3.0-or-later
#include "progresscommands.h"

#include "mainwindow.h"
#include "progressrecording.h"

#include "classroom/classview.h"
#include "exercise/exercisedialog.h"
#include "platform/clock.h"
#include "platform/dialogrunner.h"
#include "platform/messagebox.h"
#include "practice/mixedrowsdialog.h"
#include "practice/practiceplan.h"
#include "practice/todaysfacts.h"
#include "progress/childrendialog.h"
#include "progress/masterymapdialog.h"
#include "progress/practicerecorder.h"
#include "settings/settingnotstored.h"
#include "settings/settings.h"

#include <QAction>

// Carries out the commands that show the practice record, switch recording or start a practice
// run. The two views open the record through isAtHand() and report damage once they are closed.
// Both practice runs draw their facts up front, wrap them in an ExerciseRun and end in
// runPractice(), which gets the observer, shows the exercise dialog and then reports failures and
// celebrates rows. The references are kept, so the objects behind them must outlive this one.
ProgressCommands::ProgressCommands(MainWindow& window, DialogRunner& dialogs, Settings& settings,
    SoundPlayer& sound, ProgressRecording& recording, const QString& caption)
    : window(window)
    , dialogs(dialogs)
    , settings(settings)
    , sound(sound)
    , recording(recording)
    , caption(caption)
{
}

void ProgressCommands::carryOut(Command command)
{
    switch (command) {
    case Command::Children:
        // isAtHand() tells the user itself when the record cannot be opened, so the other case
        // needs no message here. When it answers true, it has also waited for queued answers to be
        // written, so the dialog sees the last run.
        if (recording.isAtHand()) {
            ChildrenDialog dialog(recording.recorder().record(), dialogs, &window);
            dialogs.run(dialog);
        }
        // What the dialog read may have found the file damaged.
        recording.reportFailure();
        return;
    case Command::RecordProgress:
        return switchRecording();
    case Command::Progress:
        if (recording.isAtHand()) {
            MasteryMapDialog dialog(
                recording.recorder().record(), currentDateTime().date(), dialogs, &window);
            dialogs.run(dialog);
        }
        recording.reportFailure();
        return;
    case Command::TodaysPractice:
        return practiseToday();
    case Command::MixedRows:
        return practiseMixedRows();
    case Command::ClassOverview:
        // Without a class the menu has no such item.
        if (settings.classServer().isSet())
            openClassView(&window, dialogs, settings.classServer(), currentDateTime().date());
        return;
    default:
        return;
    }
}

void ProgressCommands::switchRecording()
{
    // Switching off is a parent's step: asked once, "Nein" unless chosen.
    if (recording.isOn()
        && showMessageBox(&window,
               QStringLiteral("Soll Zumo den Fortschritt nicht mehr aufzeichnen? Die Antworten werden dann "
                              "nicht gespeichert."),
               caption, MessageButtons::CautiousYesNo, MessageIcon::Exclamation)
            != MessageAnswer::Yes) {
        // A checkable item flips its tick when it is chosen, before the command arrives. Recording
        // stays on here, so the tick is put back.
        if (QAction* item = window.menuItem(Command::RecordProgress))
            item->setChecked(true);
        return;
    }
    recording.setOn(!recording.isOn());
    // The menu item shows the choice, which holds until the program ends;
    // no dialog was confirmed, so a file that cannot take it stays silent.
    silentIfUnwritten(settings.setRecordsProgress(recording.isOn()));
    if (QAction* item = window.menuItem(Command::RecordProgress))
        item->setChecked(recording.isOn());
}

namespace {
// The practice runs' own generator: seeded from the clock, so the shared
// random source of the row runs keeps its sequence.
QRandomGenerator practiceGenerator()
{
    // The mask keeps the low 32 bits of the millisecond count, as the seed is 32 bits wide: a
    // count of 2^32 + 5 seeds with 5. Two generators made within the same millisecond draw the
    // same sequence.
    return QRandomGenerator(quint32(currentDateTime().toMSecsSinceEpoch() & 0xFFFFFFFF));
}
}

void ProgressCommands::practiseToday()
{
    if (!recording.isOn()) {
        showMessageBox(&window,
            QStringLiteral("Zumo merkt sich gerade nicht, was du rechnest, und weiß darum nicht, was heute "
                           "dran ist. Eingeschaltet wird das Merken unter „Einstellungen → Fortschritt "
                           "merken“."),
            caption, MessageButtons::Ok, MessageIcon::Information);
        return;
    }
    if (!recording.isAtHand())
        return;
    // The child practising now (asked, when nobody is chosen of two or more);
    // reading the record sets up nobody.
    recording.settleWhoPractises();
    const PracticeRecord& record = recording.recorder().record();
    std::optional<qint64> child = record.currentChild();
    // Nobody need be chosen even now: with a single child set up outside a class,
    // settleWhoPractises() answers true without asking. The first child listed then supplies the
    // facts. Without any children `child` stays empty, and so does `facts`.
    if (!child && !record.children().isEmpty())
        child = record.children().first().id;
    QList<FactSummary> facts;
    if (child)
        facts = record.factSummaries(*child, currentDateTime().date());
    QRandomGenerator random = practiceGenerator();
    std::vector<Fact> plan = todaysFacts(facts, settings.taskCount(), random);
    // An empty plan has two causes, told apart by `facts`: nothing recorded yet, or recorded facts
    // of which none was picked for today.
    if (plan.empty()) {
        showMessageBox(&window,
            facts.isEmpty()
                ? QStringLiteral("Es sind noch keine Aufgaben aufgezeichnet. Übe zuerst ein paar Reihen, "
                                 "dann weiß Zumo, was heute dran ist.")
                : QStringLiteral("Heute sind keine Aufgaben dran: Alles, was du geübt hast, sitzt. Übe doch "
                                 "eine neue Reihe!"),
            caption, MessageButtons::Ok, MessageIcon::Information);
        return;
    }
    // The generator that drew the plan moves into it, so the run goes on with the same sequence;
    // neither `plan` nor `random` may be used after this.
    runPractice(QStringLiteral("Heute üben"),
        std::make_unique<ExerciseRun>(
            std::make_unique<PracticePlan>(std::move(plan), std::move(random)), settings.praiseCount()),
        true);
}

void ProgressCommands::practiseMixedRows()
{
    // A local copy: leaving the dialog with anything but IdOk stores nothing and starts no run.
    MixedChoice choice = settings.mixedChoice();
    MixedRowsDialog dialog(&window, choice);
    if (dialogs.run(dialog) != TemplateDialog::IdOk)
        return;
    // A choice that cannot be stored is only reported; the run still goes ahead with it.
    if (!settings.setMixedChoice(choice))
        showSettingNotStored(&window);
    QRandomGenerator random = practiceGenerator();
    std::vector<Fact> plan = drawMixed(chosenFacts(choice), settings.taskCount(), random);
    runPractice(QStringLiteral("Gemischte Reihen"),
        std::make_unique<ExerciseRun>(
            std::make_unique<PracticePlan>(std::move(plan), std::move(random)), settings.praiseCount()));
}

// Shared end of both practice runs. The observer is nullptr when recording is off, the record
// cannot be used or nobody is chosen; the run then takes place all the same, but unrecorded.
void ProgressCommands::runPractice(
    const QString& runCaption, std::unique_ptr<ExerciseRun> run, bool progressInCaption)
{
    // Who practises is settled first: the caption names the child.
    AnswerObserver* observer = recording.observerForRun();
    ExerciseDialog dialog(&window, QStringLiteral("zumo.bmp"), recording.captionWithChild(runCaption),
        std::move(run), settings, sound, 3030);
    // Passes the length of the bare caption, 10 for "Heute üben": the place where
    // captionWithChild() appends " – " and the name, if there is a child to show.
    if (progressInCaption)
        dialog.setProgressInCaption(runCaption.size());
    // Set before the dialog runs, so that the first answer is already observed.
    dialog.setAnswerObserver(observer);
    dialogs.run(dialog);
    // Also marks the run as over: until then writingChanged() holds back its messages.
    recording.reportFailure();
    // Takes and empties the set of rows answered; left out, this run's rows would count towards
    // the next celebration.
    recording.celebrateSureRows(dialogs, settings, sound);
}
