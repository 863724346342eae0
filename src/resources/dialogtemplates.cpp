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
