// SPDX-License-Identifier: GPL-3.0-or-later
#include "countdialog.h"

#include "settings/settingnotstored.h"

#include <QApplication>
#include <QLineEdit>
#include <QValidator>

namespace {
constexpr int CountEditId = 9001;
constexpr int MaxTyped = 3;

// Refuses a change that brings in anything but digits, or that makes the text
// longer than three characters. What is already in the edit stays as it is,
// so a longer or odd value from the file is shown in full and can be typed
// over or shortened.
class TypedDigitsValidator : public QValidator {
public:
    explicit TypedDigitsValidator(QLineEdit* edit)
        : QValidator(edit)
        , accepted(edit->text())
    {
        connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { accepted = text; });
    }

    State validate(QString& input, int&) const override
    {
        if (input.size() > MaxTyped && input.size() > accepted.size())
            return Invalid;
        // The inserted part: what lies between the common beginning and end.
        qsizetype head = 0;
        while (head < input.size() && head < accepted.size() && input[head] == accepted[head])
            ++head;
        qsizetype tail = 0;
        while (tail < input.size() - head && tail < accepted.size() - head
            && input[input.size() - 1 - tail] == accepted[accepted.size() - 1 - tail])
            ++tail;
        for (qsizetype i = head; i < input.size() - tail; ++i) {
            if (input[i] < u'0' || input[i] > u'9')
                return Invalid;
        }
        return Acceptable;
    }

private:
    QString accepted;
};

// The number the text begins with; 0 when it begins with no digit.
qint16 leadingNumber(const QString& text)
{
    int value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            break;
        value = value * 10 + (c.unicode() - u'0');
    }
    return static_cast<qint16>(value);
}
}

CountDialog::CountDialog(QWidget* parent, Settings& settings, Settings::Count count, int resourceId)
    : CentredDialog(parent, resourceId)
    , settings(settings)
    , editedCount(count)
    , countEdit(control<QLineEdit>(CountEditId))
{
    connect(countEdit, &QLineEdit::inputRejected, this, [] { QApplication::beep(); });
}

void CountDialog::setUpOnFirstShow()
{
    CentredDialog::setUpOnFirstShow();
    countText = settings.storedCountText(editedCount);
    countEdit->setText(countText);
    countEdit->setValidator(new TypedDigitsValidator(countEdit));
    countEdit->setFocus(Qt::TabFocusReason);
    countEdit->selectAll();
    // Named after the count it edits, as the caption says.
    countEdit->setAccessibleName(windowTitle());
}

void CountDialog::confirm()
{
    countText = countEdit->text().left(MaxTyped);
    countValue = leadingNumber(countText);
    // A count the file cannot take is told, and held until the program ends.
    if (!settings.storeCount(editedCount, countValue))
        showSettingNotStored(this);
    done(IdOk);
}
