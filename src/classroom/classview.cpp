// SPDX-License-Identifier: GPL-3.0-or-later
#include "classview.h"

#include "classoverviewdialog.h"
#include "teacherlogindialog.h"

#include "platform/dialogrunner.h"
#include "platform/messagebox.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>

// Takes the teacher from login to the open class view, with the server calls on worker threads.
// runWhileBusy waits in a local event loop until the thread finishes or the user cancels; after a
// cancel the thread runs on, so callers give it copies and shared pointers, not references to
// their own locals. ServerClassChanges sends reloads and edits down that path and keeps the last
// failure's text. openClassView repeats login and first reading while the server refuses, then
// hands the same session to the changes and the view.
bool runWhileBusy(QWidget* parent, const QString& text, std::function<void()> work)
{
    // Minimum and maximum are both 0, which makes the bar show activity without a percentage, as
    // the work reports no progress.
    QProgressDialog busy(text, QStringLiteral("Abbrechen"), 0, 0, parent);
    busy.setObjectName(QStringLiteral("classBusy"));
    busy.setWindowTitle(parent ? parent->window()->windowTitle() : QString());
    busy.setWindowModality(Qt::WindowModal);
    busy.setMinimumDuration(300);
    // The thread outlives a cancelled wait: it holds its work and ends, then
    // goes, on its own.
    QThread* worker = QThread::create(std::move(work));
    // The thread object frees itself once it has finished, so nobody has to keep the pointer after
    // a cancelled wait.
    QObject::connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    QEventLoop loop;
    bool finished = false;
    // With the loop as context the lambda runs on the waiting thread, so the flag is touched by
    // one thread only. Delivery is queued, so a thread that ends before exec() still ends the
    // wait.
    QObject::connect(worker, &QThread::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    // "Abbrechen", Escape or the close box.
    QObject::connect(&busy, &QProgressDialog::canceled, &loop, &QEventLoop::quit);
    QObject::connect(&busy, &QDialog::rejected, &loop, &QEventLoop::quit);
    worker->start();
    loop.exec();
    // The lambda refers to locals of this function, so after a cancel its connection is cut before
    // they go out of scope.
    if (!finished)
        QObject::disconnect(worker, nullptr, &loop, nullptr);
    return finished;
}

ServerClassChanges::ServerClassChanges(
    std::shared_ptr<const TeacherSession> session, const QDate& today, QWidget* parent)
    : session(std::move(session))
    , today(today)
    , parent(parent)
{
}

std::optional<ClassRecord> ServerClassChanges::reload()
{
    // Shared with the worker, which may still write its result after a cancelled wait has
    // returned.
    auto reading = std::make_shared<ClassReading>();
    const bool done = runWhileBusy(parent, QStringLiteral("Die Klasse wird gelesen ..."),
        [reading, session = session, today = today] { *reading = session->read(today); });
    // After a cancel the reading must not be looked at, because the worker may be writing to it at
    // that moment.
    if (!done) {
        lastFailure = QStringLiteral("abgebrochen");
        return std::nullopt;
    }
    if (reading->status != ClassServerStatus::Ready) {
        lastFailure = reading->message;
        return std::nullopt;
    }
    lastFailure.clear();
    return reading->record;
}

bool ServerClassChanges::apply(const QString& text, std::function<ClassChange(const TeacherSession&)> change)
{
    auto result = std::make_shared<ClassChange>();
    const bool done = runWhileBusy(parent, text,
        [result, session = session, change = std::move(change)] { *result = change(*session); });
    // Here too the result is read only when the worker is done. A cancelled change may still be
    // carried out on the server, so false does not prove that nothing changed; a reload shows the
    // real state.
    lastFailure = !done ? QStringLiteral("abgebrochen") : result->message;
    return done && result->isDone();
}

bool ServerClassChanges::addChild(const QString& name)
{
    return apply(QStringLiteral("Das Kind wird angelegt ..."),
        [name](const TeacherSession& session) { return session.addChild(name); });
}

bool ServerClassChanges::renameChild(const QUuid& child, const QString& name)
{
    return apply(QStringLiteral("Das Kind wird umbenannt ..."),
        [child, name](const TeacherSession& session) { return session.renameChild(child, name); });
}

bool ServerClassChanges::removeChild(const QUuid& child)
{
    return apply(QStringLiteral("Das Kind wird entfernt ..."),
        [child](const TeacherSession& session) { return session.removeChild(child); });
}

void openClassView(
    QWidget* parent, DialogRunner& dialogs, const ClassServerConfig& config, const QDate& today)
{
    // One dialog serves all attempts, so the login name stays filled in when the server refuses
    // and the loop asks again.
    TeacherLoginDialog login(config.teacherLogin, parent);
    for (;;) {
        const bool given = dialogs.run(login) == QDialog::Accepted;
        // Without a window manager the keyboard would stay with the closed box.
        if (parent)
            parent->activateWindow();
        if (!given)
            return;
        // Each attempt gets a new session, since a session keeps the login and password it was
        // built with.
        const auto session = std::make_shared<const TeacherSession>(config, login.login(), login.password());
        auto reading = std::make_shared<ClassReading>();
        if (!runWhileBusy(parent, QStringLiteral("Die Klasse wird gelesen ..."),
                [reading, session, today] { *reading = session->read(today); }))
            return;
        // Only a refusal leads back to the dialog, as other input may help there. An unreachable
        // server ends the call after one message.
        if (reading->status == ClassServerStatus::Refused) {
            login.refuse(reading->message);
            continue;
        }
        if (reading->status == ClassServerStatus::Unreachable) {
            showMessageBox(parent,
                QStringLiteral("Der Klassenserver ist nicht erreichbar. Bitte versuchen Sie es später noch "
                               "einmal.\n%1")
                    .arg(reading->message.trimmed()),
                QStringLiteral("Klasse"), MessageButtons::Ok, MessageIcon::Exclamation);
            if (parent)
                parent->activateWindow();
            return;
        }
        // Declared before the view, which works with it, so it is destroyed after the view.
        ServerClassChanges changes(session, today, parent);
        ClassOverviewDialog view(reading->record, changes, dialogs, parent);
        // Children changes show their busy indication over the view.
        changes.setBusyParent(&view);
        dialogs.run(view);
        if (parent)
            parent->activateWindow();
        return;
    }
}
