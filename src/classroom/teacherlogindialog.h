// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Anmeldung am Klassenserver": the teacher's login name (filled in from the
// settings) and password (shown as dots). After the server refused, the
// dialog says so with the server's reason and asks again, the password
// emptied. Nothing typed here is stored.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TeacherLoginDialog : public QDialog {
    Q_OBJECT
public:
    explicit TeacherLoginDialog(const QString& login, QWidget* parent = nullptr);

    QString login() const;
    QString password() const;
    // Shows why the server refused and empties the password for another try.
    void refuse(const QString& reason);
    QString refusal() const;

    QLineEdit* loginField() const { return loginEdit; }
    QLineEdit* passwordField() const { return passwordEdit; }
    QPushButton* loginButton() const { return okButton; }

private:
    QLineEdit* loginEdit;
    QLineEdit* passwordEdit;
    QLabel* refusalLine;
    QPushButton* okButton;
};
