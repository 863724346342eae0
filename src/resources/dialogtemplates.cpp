#include "dialogtemplates.h"

#include "platform/errors.h"

#include <map>

namespace {
constexpr DialogStyles ModalFrame = DialogStyle::Caption | DialogStyle::ModalFrame;
constexpr DialogStyles ModalFrameWithMenu = ModalFrame | DialogStyle::SystemMenu;

const QString SansSerif = QStringLiteral("MS Sans Serif");

std::map<int, DialogTemplate> MakeTemplates()
{
    std::map<int, DialogTemplate> all;
    const auto add = [&all](DialogTemplate t) { all.emplace(t.id, std::move(t)); };

    // Wrong answer: no close box, only the two buttons lead out.
    add({ 3033, QStringLiteral("OH !"), QRect(8, 35, 234, 106), 8, SansSerif,
        ModalFrame | DialogStyle::SystemModal,
        {
            { -1, ControlKind::StaticCentred, QStringLiteral("Das ist leider nicht ganz richtig."),
                QRect(46, 5, 174, 8) },
            { -1, ControlKind::StaticCentred,
                QStringLiteral("Drücke bitte die ZURÜCK-Taste um das Ergebnis zu verbessern."),
                QRect(51, 16, 173, 17) },
            { -1, ControlKind::StaticCentred, QStringLiteral("Willst du es nochmals versuchen "),
                QRect(60, 36, 155, 8) },
            { -1, ControlKind::StaticCentred, QStringLiteral("oder soll ich auflösen ?"),
                QRect(71, 48, 135, 11) },
            { 1, ControlKind::OwnerDrawButton, QStringLiteral("&Nochmal"), QRect(38, 64, 63, 31) },
            { 2, ControlKind::OwnerDrawButton, QStringLiteral("&Lösen"), QRect(137, 64, 63, 31) },
        } });

    // A row of the child's choice.
    add({ 3100, QStringLiteral("Eingabe der Reihe"), QRect(6, 15, 129, 52), 8, SansSerif, ModalFrameWithMenu,
        {
            { -1, ControlKind::StaticLeft, QStringLiteral("Gib bitte die Reihe ein :"),
                QRect(10, 11, 79, 11) },
            { 9000, ControlKind::Edit, QString(), QRect(94, 10, 21, 12) },
            { 1, ControlKind::DefaultPushButton, QStringLiteral("OK"), QRect(10, 29, 50, 14) },
            { 2, ControlKind::PushButton, QStringLiteral("Abbruch"), QRect(68, 29, 50, 14) },
        } });

    // The exercise dialog: the hidden buttons turn the digit keys and
    // Backspace into commands; the task line is drawn, not a control.
    add({ 3030, QStringLiteral("Dies ist ein Test"), QRect(20, 30, 355, 214), 8, SansSerif,
        ModalFrameWithMenu | DialogStyle::SystemModal,
        {
            { 9050, ControlKind::HiddenButton, QStringLiteral("&0"), QRect(20, 166, 11, 13) },
            { 9040, ControlKind::HiddenButton, QStringLiteral("&1"), QRect(34, 166, 11, 13) },
            { 9030, ControlKind::HiddenButton, QStringLiteral("&2"), QRect(47, 166, 11, 13) },
            { 9020, ControlKind::HiddenButton, QStringLiteral("&3"), QRect(60, 166, 11, 13) },
            { 9010, ControlKind::HiddenButton, QStringLiteral("&4"), QRect(72, 166, 11, 13) },
            { 10006, ControlKind::HiddenButton, QStringLiteral("&5"), QRect(85, 166, 11, 13) },
            { 10007, ControlKind::HiddenButton, QStringLiteral("&6"), QRect(98, 166, 11, 13) },
            { 10008, ControlKind::HiddenButton, QStringLiteral("&7"), QRect(112, 166, 11, 13) },
            { 10009, ControlKind::HiddenButton, QStringLiteral("&8"), QRect(127, 166, 11, 13) },
            { 10010, ControlKind::HiddenButton, QStringLiteral("&9"), QRect(141, 166, 11, 13) },
            { 10011, ControlKind::HiddenButton, QStringLiteral("&9"), QRect(155, 166, 11, 13) },
            { 1, ControlKind::OwnerDrawButton, QStringLiteral("OK"), QRect(89, 175, 63, 31) },
            { 2, ControlKind::OwnerDrawButton, QStringLiteral("Abbruch"), QRect(202, 175, 63, 31) },
            { 23000, ControlKind::StaticCentred, QString(), QRect(27, 113, 301, 14) },
        } });

    // The joke display: everything but the button is painted by the dialog.
    add({ 1009, QStringLiteral("Ich erzähl dir einen Witz"), QRect(0, 0, 335, 203), 8, SansSerif,
        DialogStyle::Caption | DialogStyle::SystemMenu | DialogStyle::SizingBorder | DialogStyle::SystemModal,
        {
            { 1, ControlKind::DefaultPushButton, QStringLiteral("OK"), QRect(142, 187, 50, 14) },
        } });

    // The picture reward: a frame without a title bar.
    add({ 3031, QString(), QRect(0, 0, 354, 239), 8, SansSerif,
        DialogStyle::ModalFrame | DialogStyle::NoTitleBar | DialogStyle::SystemModal,
        {
            { 1, ControlKind::DefaultPushButton, QStringLiteral("OK"), QRect(152, 220, 50, 14) },
        } });

    // The solution table: the lines and the picture are painted.
    add({ 6782, QStringLiteral("Hilfe"), QRect(6, 15, 135, 216), 8, SansSerif, ModalFrameWithMenu,
        {
            { 1, ControlKind::OwnerDrawButton, QStringLiteral("OK"), QRect(40, 182, 51, 29) },
        } });

    // The number memory game: thin sunken lines frame the 5 x 4 cells of the
    // board, which the dialog paints.
    {
        DialogTemplate memory { 5647, QStringLiteral("Zahlenmemory"), QRect(6, 15, 342, 205), 8, SansSerif,
            ModalFrameWithMenu | DialogStyle::SystemModal, {} };
        const auto line = [&memory](ControlKind kind, QRect place) {
            memory.controls.push_back({ -1, kind, QString(), place });
        };
        line(ControlKind::VerticalLine, QRect(10, 6, 1, 194));
        for (int x : { 58, 105, 154, 202, 250 })
            line(ControlKind::VerticalLine, QRect(x, 6, 1, 193));
        line(ControlKind::HorizontalLine, QRect(11, 6, 241, 1));
        for (int y : { 54, 102, 150 })
            line(ControlKind::HorizontalLine, QRect(10, y, 241, 1));
        line(ControlKind::HorizontalLine, QRect(10, 198, 242, 2));
        memory.controls.push_back(
            { 1, ControlKind::OwnerDrawButton, QStringLiteral("OK"), QRect(269, 106, 63, 31) });
        memory.controls.push_back(
            { 998, ControlKind::OwnerDrawButton, QStringLiteral("Hilfe"), QRect(269, 158, 63, 31) });
        add(std::move(memory));
    }

    return all;
}
}

const DialogTemplate& DialogTemplateById(int id)
{
    static const std::map<int, DialogTemplate> templates = MakeTemplates();
    const auto found = templates.find(id);
    if (found == templates.end())
        throw PlatformError("Dialogvorlage nicht gefunden");
    return found->second;
}
