// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one message for a class server configured with a password: the
// password is not used, it belongs in the file .pgpass.
class QWidget;

void showClassPasswordNotUsed(QWidget* parent);
