// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The help engine over our own help viewer, a program of its own that
// outlives this one and is reused. Requests travel as one text line each
// through a per-user FIFO that the viewer holds open as its standard input.
// When nobody reads the FIFO, a request starts the viewer (detached, in the
// current directory, where it finds the help collection) and then writes its
// line; the quit request never starts it. A FIFO or file that another user
// owns is never used: the request then fails.
#include "helpclient.h"

#include <QByteArray>
#include <QString>

class HelpViewerClient : public HelpClient {
public:
    // `viewer`: the help program; `fifo`: the request channel. The viewer's
    // process id is kept in `fifo` + ".pid".
    HelpViewerClient(QString viewer, QString fifo);

    // The help program next to this program's executable.
    static QString defaultViewer();
    // The FIFO in the user's private runtime directory; empty without one
    // (no request is then taken).
    static QString defaultFifo();

    bool index() override;
    bool context(int context) override;
    bool helpOnHelp() override;
    bool manual() override;
    bool quit() override;

private:
    bool send(const QByteArray& line, bool mayStart);
    bool startViewer();
    int openFifo() const;
    static void writePidFile(const QString& name, qint64 pid);

    QString viewer;
    QString fifo;
};
