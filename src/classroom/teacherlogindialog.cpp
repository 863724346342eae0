// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacherlogindialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Builds the login form and holds what was typed for the caller to fetch after the dialog is
// accepted. The dialog itself contacts no server: the caller tries the login and, if it is turned
// down, calls refuse() and runs the same dialog again. The refusal line starts hidden, and whether
// it is hidden is also the state that refusal() reports from.
TeacherLoginDialog::TeacherLoginDialog(const QString& login, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Anmeldung am Klassenserver"));
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(
        QStringLiteral("Melden Sie sich bitte mit Ihrem Benutzernamen und Passwort für die Klasse an."),
        this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    auto* form = new QFormLayout;
    // This and the other widgets have the dialog as parent, which deletes them, so the member
    // pointers are not owning.
    loginEdit = new QLineEdit(login, this);
    loginEdit->setObjectName(QStringLiteral("loginField"));
    passwordEdit = new QLineEdit(this);
    passwordEdit->setObjectName(QStringLiteral("passwordField"));
    passwordEdit->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("&Benutzername:"), loginEdit);
    form->addRow(QStringLiteral("&Passwort:"), passwordEdit);
    layout->addLayout(form);
    refusalLine = new QLabel(this);
    refusalLine->setObjectName(QStringLiteral("refusalLine"));
    // The line will hold text from the server; as plain text, anything in it that resembles markup
    // is shown literally.
    refusalLine->setTextFormat(Qt::PlainText);
    refusalLine->setWordWrap(true);
    refusalLine->hide();
    layout->addWidget(refusalLine);

    auto* buttons = new QHBoxLayout;
    okButton = new QPushButton(QStringLiteral("&Anmelden"), this);
    okButton->setObjectName(QStringLiteral("loginButton"));
    // As the default button it is pressed by Enter from either field.
    okButton->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // With a login name from the settings only the password is left to type, so the cursor starts
    // there.
    if (login.isEmpty())
        loginEdit->setFocus();
    else
        passwordEdit->setFocus();
}

QString TeacherLoginDialog::login() const
{
    return loginEdit->text().trimmed();
}

QString TeacherLoginDialog::password() const
{
    // Returned exactly as typed, unlike the login name, because blanks at either end may belong to
    // a password.
    return passwordEdit->text();
}

void TeacherLoginDialog::refuse(const QString& reason)
{
    refusalLine->setText(
        QStringLiteral("Der Klassenserver hat die Anmeldung abgelehnt. Bitte prüfen Sie Benutzername und "
                       "Passwort.\n%1")
            .arg(reason.trimmed()));
    refusalLine->show();
    passwordEdit->clear();
    passwordEdit->setFocus();
}

QString TeacherLoginDialog::refusal() const
{
    // Asks isHidden() rather than isVisible(): a label in a closed dialog is not visible even
    // after show(), and refuse() is called between two runs.
    return refusalLine->isHidden() ? QString() : refusalLine->text();
}
