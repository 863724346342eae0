// SPDX-License-Identifier: GPL-3.0-or-later
#include "templatedialog.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <mutex>
#include <utility>

namespace {
bool isButtonKind(ControlKind kind)
{
    return kind == ControlKind::PushButton || kind == ControlKind::DefaultPushButton
        || kind == ControlKind::OwnerDrawButton || kind == ControlKind::HiddenButton;
}

QString label(const QWidget* widget)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    return widget->property("title").toString();
}

// The character a key stands for in a mnemonic, lower case; Backspace is
// code 8, so a label "&\b" catches it.
QChar typedKey(const QKeyEvent& event)
{
    if (event.key() == Qt::Key_Backspace)
        return QChar(u'\b');
    // With Alt held the text may be empty or shifted; the key code is the letter.
    if (event.key() >= Qt::Key_Space && event.key() <= Qt::Key_AsciiTilde)
        return QChar(event.key()).toLower();
    return event.text().isEmpty() ? QChar() : event.text().front().toLower();
}

// Marks the controls screen readers are not shown: the buttons that exist
// only for their mnemonic key, and those a dialog hides itself.
const char* const HiddenFromReadersProperty = "hiddenFromScreenReaders";

// A template dialog as assistive tools see it: a dialog whose children are
// its widgets less those marked hidden from screen readers.
class AccessibleTemplateDialog : public QAccessibleWidget {
public:
    explicit AccessibleTemplateDialog(QWidget* dialog)
        : QAccessibleWidget(dialog, QAccessible::Dialog)
    {
    }

    int childCount() const override { return int(shownChildren().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<QWidget*> shown = shownChildren();
        return index >= 0 && index < shown.size() ? QAccessible::queryAccessibleInterface(shown[index])
                                                  : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child ? int(shownChildren().indexOf(qobject_cast<QWidget*>(child->object()))) : -1;
    }

private:
    QList<QWidget*> shownChildren() const
    {
        QList<QWidget*> shown;
        for (QObject* object : widget()->children()) {
            auto* child = qobject_cast<QWidget*>(object);
            if (child && !child->isWindow() && !child->property(HiddenFromReadersProperty).toBool())
                shown.append(child);
        }
        return shown;
    }
};

QAccessibleInterface* templateDialogFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("TemplateDialog") && object->isWidgetType())
        return new AccessibleTemplateDialog(static_cast<QWidget*>(object));
    return nullptr;
}

bool takesFocus(const QWidget* widget)
{
    return (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() && !widget->isHidden();
}
}

TemplateDialog::TemplateDialog(QWidget* parent, const DialogTemplate& dialogTemplate)
    : QDialog(parent)
    , dialogTemplate(dialogTemplate)
    , canvas(*this, [this](QPainter& dc) { paintCanvas(dc); })
{
    static std::once_flag factoryInstalled;
    std::call_once(factoryInstalled, [] { QAccessible::installFactory(templateDialogFactory); });
    controls = buildDialog(*this, dialogTemplate);
    for (const BuiltControl& control : controls) {
        connectCommand(control);
        control.widget->installEventFilter(this);
        if (control.kind == ControlKind::HiddenButton)
            hideFromScreenReaders(control.widget);
    }
}

TemplateDialog::~TemplateDialog()
{
    // Deleting the controls moves the focus, which must not reach a half
    // destroyed dialog.
    disconnect(focusFollower);
}

void TemplateDialog::hideFromScreenReaders(QWidget* control)
{
    control->setProperty(HiddenFromReadersProperty, true);
}

int TemplateDialog::exec()
{
    const int result = QDialog::exec();
    // When a modal dialog closes, X may leave the keyboard focus nowhere; the
    // window it was opened over takes it back, so its keys keep working.
    if (QWidget* owner = parentWidget(); owner && owner->isVisible())
        owner->activateWindow();
    if (keptError)
        std::rethrow_exception(std::exchange(keptError, nullptr));
    return result;
}

QWidget* TemplateDialog::control(int id) const
{
    for (const BuiltControl& control : controls) {
        if (control.id == id)
            return control.widget;
    }
    return nullptr;
}

void TemplateDialog::attachControl(int id, QWidget* replacement)
{
    for (BuiltControl& control : controls) {
        if (control.id != id)
            continue;
        QWidget* old = control.widget;
        if (old == replacement)
            return;
        // In the old one's place: the dialog or its group box.
        replacement->setParent(old->parentWidget());
        replacement->setObjectName(old->objectName());
        replacement->setGeometry(old->geometry());
        replacement->setHidden(old->isHidden());
        replacement->setEnabled(old->isEnabled());
        if (auto* button = qobject_cast<QAbstractButton*>(replacement)) {
            if (button->text().isEmpty())
                button->setText(label(old));
        }
        control.widget = replacement;
        delete old;
        connectCommand(control);
        updateTabOrder();
        return;
    }
}

void TemplateDialog::command(int id)
{
    if (const auto handler = handlers.find(id); handler != handlers.end()) {
        handler->second();
        return;
    }
    if (id == IdOk)
        confirm();
    else if (id == IdCancel)
        cancel();
}

void TemplateDialog::setUpOnFirstShow() { }

void TemplateDialog::paintCanvas(QPainter&) { }

bool TemplateDialog::canClose()
{
    return true;
}

void TemplateDialog::confirm()
{
    if (canClose())
        done(IdOk);
}

void TemplateDialog::cancel()
{
    done(IdCancel);
}

void TemplateDialog::setCommand(int id, std::function<void()> handler)
{
    handlers[id] = std::move(handler);
}

void TemplateDialog::showEvent(QShowEvent* event)
{
    if (!setUp) {
        setUp = true;
        placeAtTemplatePosition();
        setUpOnFirstShow();
        if (!focusWidget())
            focusFirstControl();
        // Qt keeps only the last of several default buttons; the one drawn as
        // default must be the one Enter presses, wherever the focus goes.
        focusFollower = connect(qApp, &QApplication::focusChanged, this, [this] { updateDefaultButton(); });
        updateDefaultButton();
    }
    QDialog::showEvent(event);
}

void TemplateDialog::paintEvent(QPaintEvent* event)
{
    canvas.paintEvent(event);
}

void TemplateDialog::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        command(IdCancel);
        return;
    }
    // Alt+F4 is a close request, also where no window manager turns it into one.
    if (key == Qt::Key_F4 && event->modifiers() == Qt::AltModifier) {
        close();
        return;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter)
        && !(event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier))) {
        command(enterCommand());
        return;
    }
    if (!(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        && activateMnemonic(typedKey(*event)))
        return;
    event->ignore();
}

void TemplateDialog::closeEvent(QCloseEvent* event)
{
    // The close box (and Alt+F4) is the cancel command; a dialog without a
    // system menu has no such way out.
    event->ignore();
    if (dialogTemplate.style.testFlag(DialogStyle::SystemMenu))
        command(IdCancel);
}

bool TemplateDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* keyEvent = static_cast<QKeyEvent*>(event);
    // Alt and a letter is a mnemonic whichever control has the focus, also
    // for hidden buttons, which no shortcut of the window system reaches.
    if ((keyEvent->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))
            == Qt::AltModifier
        && activateMnemonic(typedKey(*keyEvent)))
        return true;
    // A multi-line edit keeps Enter only when its template says so.
    if (keyEvent->key() == Qt::Key_Return || keyEvent->key() == Qt::Key_Enter) {
        for (const BuiltControl& control : controls) {
            if (control.widget == watched && control.kind == ControlKind::MultiLineEdit
                && !control.options.testFlag(ControlOption::WantReturn)) {
                command(enterCommand());
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TemplateDialog::placeAtTemplatePosition()
{
    // Template positions count from the parent's client area, which in a
    // frame window begins below its menu bar.
    const QPoint offset(
        dialogUnitsToPixelsX(dialogTemplate.place.x()), dialogUnitsToPixelsY(dialogTemplate.place.y()));
    const QWidget* parent = parentWidget();
    QPoint clientOrigin;
    if (parent) {
        const auto* frame = qobject_cast<const QMainWindow*>(parent);
        const QWidget* menu = frame ? frame->menuWidget() : nullptr;
        clientOrigin
            = parent->mapToGlobal(QPoint(0, menu && !menu->isHidden() ? menu->geometry().bottom() + 1 : 0));
    }
    move(clientOrigin + offset);
}

void TemplateDialog::connectCommand(const BuiltControl& control)
{
    if (!isButtonKind(control.kind))
        return;
    if (auto* button = qobject_cast<QAbstractButton*>(control.widget)) {
        const int id = control.id;
        connect(button, &QAbstractButton::clicked, this, [this, id] { command(id); });
    }
}

void TemplateDialog::updateTabOrder()
{
    QWidget* previous = nullptr;
    for (const BuiltControl& control : controls) {
        if (!(control.widget->focusPolicy() & Qt::TabFocus))
            continue;
        if (previous)
            setTabOrder(previous, control.widget);
        previous = control.widget;
    }
}

void TemplateDialog::focusFirstControl()
{
    for (const BuiltControl& control : controls) {
        if (!takesFocus(control.widget))
            continue;
        control.widget->setFocus(Qt::TabFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(control.widget))
            edit->selectAll();
        return;
    }
}

void TemplateDialog::updateDefaultButton()
{
    const int enterId = enterCommand();
    for (const BuiltControl& control : controls) {
        if (control.kind != ControlKind::PushButton && control.kind != ControlKind::DefaultPushButton)
            continue;
        if (auto* button = qobject_cast<QPushButton*>(control.widget))
            button->setDefault(control.id == enterId);
    }
}

int TemplateDialog::enterCommand() const
{
    const QWidget* focus = focusWidget();
    for (const BuiltControl& control : controls) {
        if (control.widget == focus
            && (control.kind == ControlKind::PushButton || control.kind == ControlKind::DefaultPushButton))
            return control.id;
    }
    for (const BuiltControl& control : controls) {
        if (control.kind == ControlKind::DefaultPushButton)
            return control.id;
    }
    return IdOk;
}

bool TemplateDialog::activateMnemonic(QChar key)
{
    if (key.isNull())
        return false;
    // Searched from the control after the focused one, as the keyboard user
    // expects when two labels share a letter.
    const size_t count = controls.size();
    size_t start = 0;
    for (size_t i = 0; i < count; ++i) {
        if (controls[i].widget == focusWidget())
            start = i + 1;
    }
    for (size_t step = 0; step < count; ++step) {
        const size_t i = (start + step) % count;
        const BuiltControl& control = controls[i];
        if (!control.widget->isEnabled() || mnemonic(label(control.widget)) != key)
            continue;
        if (control.kind != ControlKind::HiddenButton && control.widget->isHidden())
            continue;
        if (isButtonKind(control.kind)) {
            command(control.id);
        } else if (auto* button = qobject_cast<QAbstractButton*>(control.widget)) {
            button->setFocus(Qt::ShortcutFocusReason);
            button->click();
        } else {
            focusControlAfter(i);
        }
        return true;
    }
    return false;
}

void TemplateDialog::focusControlAfter(size_t index)
{
    for (size_t i = index + 1; i < controls.size(); ++i) {
        if (takesFocus(controls[i].widget)) {
            controls[i].widget->setFocus(Qt::ShortcutFocusReason);
            return;
        }
    }
}
