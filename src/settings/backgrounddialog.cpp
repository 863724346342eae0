// SPDX-License-Identifier: GPL-3.0-or-later
#include "backgrounddialog.h"

#include "platform/inifile.h"
#include "platform/sortedlistitem.h"

#include <QListWidget>

namespace {
constexpr int PictureListId = 9003;
constexpr int HelpButtonId = 998;
constexpr int NameSize = 80; // 79 characters and the end of the text
}

QString PictureChoice::GetSelString() const
{
    return SelIndex >= 0 && SelIndex < Strings.size() ? Strings[SelIndex] : QString();
}

PictureChoice BackgroundChoices(const QString& fileName)
{
    const QString section = QStringLiteral("Bilder");
    PictureChoice choices;
    // One read of the file for the whole list, however long it is.
    const IniBatch stored(fileName);
    const int count = stored.ReadInt(section, QStringLiteral("Anzahl"), 0);
    for (int i = 1; i <= count; ++i)
        choices.AddString(stored.ReadText(section, QStringLiteral("Bild%1").arg(i), QString(), NameSize));
    choices.AddString(QStringLiteral("schueler.bmp"));
    choices.SelIndex = 0;
    return choices;
}

BackgroundDialog::BackgroundDialog(
    QWidget* parent, PictureChoice& transfer, std::function<void(int context)> help, int resourceId)
    : CentredDialog(parent, resourceId)
    , PictureList(Control<QListWidget>(PictureListId))
    , Transfer(transfer)
    , Help(std::move(help))
{
    SetCommand(HelpButtonId, [this] { CmHelp(); });
}

void BackgroundDialog::SetupWindow()
{
    CentredDialog::SetupWindow();
    PictureList->clear();
    QListWidgetItem* selected = nullptr;
    for (int i = 0; i < Transfer.Strings.size(); ++i) {
        // Added once complete, so the sorted insertion uses its own order.
        auto* item = new SortedListItem(Transfer.Strings[i]);
        PictureList->addItem(item);
        if (i == Transfer.SelIndex)
            selected = item;
    }
    // The sorted list has put the selected entry wherever its name belongs.
    if (selected)
        PictureList->setCurrentItem(selected);
    ShowWholeLines();
    PictureList->setFocus(Qt::TabFocusReason);
}

void BackgroundDialog::ShowWholeLines()
{
    // A list box shows no half line at its foot: it is cut to the last whole
    // line that fits its place.
    const int line = PictureList->sizeHintForRow(0);
    const int frame = 2 * PictureList->frameWidth();
    const int inside = PictureList->height() - frame;
    if (line <= 0 || inside < line)
        return;
    PictureList->setFixedHeight(inside / line * line + frame);
}

void BackgroundDialog::CmOk()
{
    Transfer.Strings.clear();
    Transfer.SelIndex = -1;
    for (int row = 0; row < PictureList->count(); ++row) {
        QListWidgetItem* item = PictureList->item(row);
        Transfer.AddString(item->text());
        if (item->isSelected())
            Transfer.SelIndex = row;
    }
    done(IdOk);
}

void BackgroundDialog::CmHelp()
{
    if (Help)
        Help(HelpContext);
}
