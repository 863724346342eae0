// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Klasse ...": the teacher logs in (TeacherLoginDialog, asked again after a
// refusal), the class is read on a worker thread while a busy indication
// with "Abbrechen" keeps the window live, and the class view opens. Changes
// to the children's list run the same way. A server that cannot be reached
// is told once and the view does not open.
#include "classchanges.h"
#include "teachersession.h"

#include <QDate>
#include <functional>
#include <memory>

class DialogRunner;
class QWidget;

// Runs `work` on a thread of its own while a busy indication saying `text`
// stands over `parent`. False when the user cancelled; `work` then ends on
// its own and whatever it holds goes with it.
bool runWhileBusy(QWidget* parent, const QString& text, std::function<void()> work);

// The class's changes through the session, each on a worker thread.
class ServerClassChanges : public ClassChanges {
public:
    ServerClassChanges(std::shared_ptr<const TeacherSession> session, const QDate& today, QWidget* parent);

    std::optional<ClassRecord> reload() override;
    bool addChild(const QString& name) override;
    bool renameChild(const QUuid& child, const QString& name) override;
    bool removeChild(const QUuid& child) override;
    QString failure() const override { return lastFailure; }
    // The window the busy indication stands over.
    void setBusyParent(QWidget* window) { parent = window; }

private:
    // Runs the change off the window's thread; false when it failed or was cancelled.
    bool apply(const QString& text, std::function<ClassChange(const TeacherSession&)> change);

    std::shared_ptr<const TeacherSession> session;
    QDate today;
    QWidget* parent;
    QString lastFailure;
};

// Asks for the teacher's login, reads the class and shows the class view
// over `parent`; every dialog runs through `dialogs`.
void openClassView(
    QWidget* parent, DialogRunner& dialogs, const ClassServerConfig& config, const QDate& today);
