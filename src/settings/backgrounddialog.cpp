// SPDX-License-Identifier: GPL-3.0-or-later
#include "backgrounddialog.h"

#include "platform/sortedlistitem.h"
#include "settings/settings.h"

#include <QListWidget>

namespace {
constexpr int PictureListId = 9003;
constexpr int HelpButtonId = 998;
}

QString PictureChoice::selectedString() const
{
    return selectedIndex >= 0 && selectedIndex < strings.size() ? strings[selectedIndex] : QString();
}

PictureChoice backgroundChoices(const Settings& settings)
{
    PictureChoice choices;
    choices.strings = settings.pictures();
    choices.addString(QStringLiteral("schueler.bmp"));
    choices.selectedIndex = 0;
    return choices;
}

BackgroundDialog::BackgroundDialog(
    QWidget* parent, PictureChoice& transfer, std::function<void(int context)> help, int resourceId)
    : CentredDialog(parent, resourceId)
    , pictureList(control<QListWidget>(PictureListId))
    , choice(transfer)
    , askForHelp(std::move(help))
{
    setCommand(HelpButtonId, [this] { showHelp(); });
}

void BackgroundDialog::setUpOnFirstShow()
{
    CentredDialog::setUpOnFirstShow();
    pictureList->clear();
    QListWidgetItem* selected = nullptr;
    for (int i = 0; i < choice.strings.size(); ++i) {
        // Added once complete, so the sorted insertion uses its own order.
        auto* item = new SortedListItem(choice.strings[i]);
        pictureList->addItem(item);
        if (i == choice.selectedIndex)
            selected = item;
    }
    // The sorted list has put the selected entry wherever its name belongs.
    if (selected)
        pictureList->setCurrentItem(selected);
    showWholeLines();
    pictureList->setFocus(Qt::TabFocusReason);
}

void BackgroundDialog::showWholeLines()
{
    // A list box shows no half line at its foot: it is cut to the last whole
    // line that fits its place.
    const int line = pictureList->sizeHintForRow(0);
    const int frame = 2 * pictureList->frameWidth();
    const int inside = pictureList->height() - frame;
    if (line <= 0 || inside < line)
        return;
    pictureList->setFixedHeight(inside / line * line + frame);
}

void BackgroundDialog::confirm()
{
    choice.strings.clear();
    choice.selectedIndex = -1;
    for (int row = 0; row < pictureList->count(); ++row) {
        QListWidgetItem* item = pictureList->item(row);
        choice.addString(item->text());
        if (item->isSelected())
            choice.selectedIndex = row;
    }
    done(IdOk);
}

void BackgroundDialog::showHelp()
{
    if (askForHelp)
        askForHelp(HelpContext);
}
