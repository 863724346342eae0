// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A modal dialog built from a dialog template. Buttons, mnemonic keys, Enter,
// Escape and the close box all arrive as one stream of command ids; a derived
// dialog maps the ids it cares about to handlers (its response table), and
// commands 1 and 2 otherwise close the dialog with their id as the result.
// Its own drawing goes through a canvas (see canvas.h) filled by paintCanvas().
#include "canvas.h"
#include "dialogbuilder.h"
#include "dialogtemplate.h"

#include <QDialog>
#include <exception>
#include <functional>
#include <map>
#include <vector>

class TemplateDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int IdOk = 1;
    static constexpr int IdCancel = 2;

    TemplateDialog(QWidget* parent, const DialogTemplate& dialogTemplate);
    ~TemplateDialog() override;

    // Runs the dialog modally; the result is the id of the command that
    // ended it. An error kept by keepError() is raised again here, once the
    // modal loop has ended, for the caller's error report.
    int exec() override;
    // The error kept for exec() to raise, if any.
    std::exception_ptr pendingError() const { return keptError; }

    // The control with the given id (the first one for repeated ids).
    QWidget* control(int id) const;
    template <class T> T* control(int id) const { return qobject_cast<T*>(control(id)); }

    // Puts a widget of the dialog's own kind in the place of the template's
    // control: it takes over the geometry, the object name, the label, the
    // visibility and the place in the tab order; a button's clicks become the
    // control's command. The template's widget is deleted.
    void attachControl(int id, QWidget* replacement);

    // Carries out a command as a button, a key or the close box would.
    void command(int id);

    Canvas& dialogCanvas() { return canvas; }

protected:
    // Runs once, when the dialog is about to show for the first time: the
    // controls exist, the dialog stands at its template position.
    virtual void setUpOnFirstShow();
    // The dialog's full painting, onto the canvas already filled with the
    // background colour.
    virtual void paintCanvas(QPainter& dc);
    // Asked before command 1 closes the dialog.
    virtual bool canClose();
    virtual void confirm();
    virtual void cancel();
    // The command Enter gives: a focused push button's own, otherwise the
    // first default button's, and without one the OK command.
    virtual int enterCommand() const;
    // Draws as default the push button that Enter would press now (none when
    // Enter gives a command of no push button). Runs whenever the focus
    // moves; a dialog whose Enter depends on more calls it on that change.
    void updateDefaultButton();

    // Leaves a control out of what screen readers are shown of the dialog,
    // as the buttons that only carry a key are: for a control whose content
    // reaches them another way.
    void hideFromScreenReaders(QWidget* control);

    // The response table: command id → handler, taking precedence over the
    // standard handling of commands 1 and 2.
    void setCommand(int id, std::function<void()> handler);

    // Keeps an error caught inside an event handler, which no error may
    // cross, for exec() to raise after the modal loop.
    void keepError(std::exception_ptr error) { keptError = std::move(error); }

    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeAtTemplatePosition();
    void connectCommand(const BuiltControl& control);
    void updateTabOrder();
    void focusFirstControl();
    bool activateMnemonic(QChar key);
    void focusControlAfter(size_t index);

    DialogTemplate dialogTemplate;
    std::vector<BuiltControl> controls;
    std::map<int, std::function<void()>> handlers;
    Canvas canvas;
    std::exception_ptr keptError;
    // Follows the focus for updateDefaultButton(); cut before the controls go.
    QMetaObject::Connection focusFollower;
    bool setUp = false;
};
