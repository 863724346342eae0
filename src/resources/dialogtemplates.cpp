// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogtemplates.h"

#include "platform/errors.h"

#include <map>

namespace {
// Without the system menu there is no close box in the title bar. The wrong-answer dialog and the
// typeface dialog build on this frame.
constexpr DialogStyles ModalFrame = DialogStyle::Caption | DialogStyle::ModalFrame;
// The usual frame of the other dialogs. Only the joke display and the picture reward spell out
// their own styles, one for a sizing border, the other for having no title bar.
constexpr DialogStyles ModalFrameWithMenu = ModalFrame | DialogStyle::SystemMenu;

// All templates share this typeface name. It is set up during static initialisation, so
// dialogTemplateById should not be called from a static initialiser in another source file, which
// might run before this one.
const QString SansSerif = QStringLiteral("MS Sans Serif");

// Each entry gives the dialog's number, caption, place, font size and typeface, styles and
// controls; a control gives its id, kind, text, place and, where needed, options. Control ids
// count only within their own template: 101 is a list box in the praise list but the check box of
// row 1 in the mixed rows. The id -1 repeats within a template, so it cannot single out a control.
// Keep ids stable when moving controls about, as they are what tells one control from another.
std::map<int, DialogTemplate> makeTemplates()
{
    // Keyed by the dialog number, so the order of the blocks below has no effect on the lookup.
    // The order of the controls inside a block is a different matter, as the typeface dialog
    // shows.
    std::map<int, DialogTemplate> all;
    // The number is read from the template before its contents move into the map, so it need not
    // be given twice. emplace keeps what is already there: a second template with a number in use
    // would be dropped without a word, so every new template needs a number of its own.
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

    // The praise list: the list box holds the working copy until OK.
    add({ 1, QStringLiteral("Eigene Lobe eingeben"), QRect(10, 20, 263, 121), 8, SansSerif,
        ModalFrameWithMenu,
        {
            { 101, ControlKind::ListBox, QString(), QRect(8, 8, 160, 74),
                ControlOption::Border | ControlOption::VerticalScroll },
            { 102, ControlKind::GroupBox, QStringLiteral("Neues Lob"), QRect(8, 87, 160, 27) },
            { 103, ControlKind::Edit, QString(), QRect(14, 98, 148, 12), ControlOption::Border },
            { 1, ControlKind::DefaultPushButton, QStringLiteral("OK"), QRect(180, 8, 75, 14) },
            { 105, ControlKind::DefaultPushButton, QStringLiteral("Löschen"), QRect(180, 48, 75, 14) },
            { 104, ControlKind::DefaultPushButton, QStringLiteral("Hinzufügen"), QRect(180, 28, 75, 14) },
            { 2, ControlKind::PushButton, QStringLiteral("Abbruch"), QRect(180, 78, 75, 14) },
            { 998, ControlKind::PushButton, QStringLiteral("Hilfe"), QRect(180, 98, 75, 14) },
        } });

    // A new joke: the editor shows the rows as they will be saved.
    add({ 7838, QStringLiteral("Neuer Witz"), QRect(20, 20, 196, 137), 8, SansSerif, ModalFrameWithMenu,
        {
            { 99, ControlKind::MultiLineEdit, QString(), QRect(6, 6, 184, 104),
                ControlOption::Border | ControlOption::WantReturn | ControlOption::NoScroll },
            { 1, ControlKind::DefaultPushButton, QStringLiteral("&Speichern"), QRect(30, 116, 55, 14) },
            { 2, ControlKind::PushButton, QStringLiteral("&Abbruch"), QRect(111, 116, 55, 14) },
        } });

    // The typefaces for the task line, the praise line and the jokes.
    add({ 3098, QStringLiteral("Zeichensätze einstellen"), QRect(5, 33, 265, 171), 8, SansSerif, ModalFrame,
        {
            { 1, ControlKind::DefaultPushButton, QStringLiteral("OK"), QRect(10, 150, 50, 14) },
            { 106, ControlKind::DefaultPushButton, QStringLiteral("Setzen"), QRect(73, 150, 50, 14) },
            { 998, ControlKind::PushButton, QStringLiteral("Hilfe"), QRect(138, 150, 50, 14) },
            { 2, ControlKind::PushButton, QStringLiteral("Abbruch"), QRect(203, 150, 50, 14) },
            { 101, ControlKind::SortedListBox, QString(), QRect(137, 32, 115, 110),
                ControlOption::Border | ControlOption::VerticalScroll },
            { 102, ControlKind::DropDownList, QString(), QRect(14, 75, 104, 57) },
            { 103, ControlKind::Edit, QString(), QRect(14, 32, 104, 13),
                ControlOption::Border | ControlOption::Disabled },
            // The white rectangles come first so that the captions stand on them.
            { -1, ControlKind::WhiteRectangle, QString(), QRect(8, 9, 120, 16) },
            { -1, ControlKind::WhiteRectangle, QString(), QRect(8, 53, 120, 16) },
            { -1, ControlKind::WhiteRectangle, QString(), QRect(137, 9, 120, 16) },
            { -1, ControlKind::StaticCentred, QStringLiteral("Zeichensatz"), QRect(29, 13, 81, 10) },
            { -1, ControlKind::StaticCentred, QStringLiteral("Installierte Zeichensätze"),
                QRect(147, 13, 98, 9) },
            { -1, ControlKind::StaticCentred, QStringLiteral("Eingestellt für"), QRect(22, 58, 89, 8) },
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

    // Questions and problems: whom to ask, inside a black frame.
    add({ 7800, QStringLiteral("Fragen und Probleme ?"), QRect(11, 26, 168, 167), 8, SansSerif,
        ModalFrameWithMenu,
        {
            { -1, ControlKind::BlackFrame, QString(), QRect(8, 7, 152, 128) },
            { -1, ControlKind::StaticCentred, QStringLiteral("Bei Fragen und Problemen"),
                QRect(12, 13, 144, 8) },
            { -1, ControlKind::StaticCentred, QStringLiteral("hilft dir gern:"), QRect(12, 23, 144, 8) },
            { -1, ControlKind::StaticCentred, QStringLiteral("Zumo-Team"), QRect(12, 39, 144, 8) },
            { -1, ControlKind::StaticCentred, QStringLiteral("Lernwerkstatt am Rechenweg"),
                QRect(12, 49, 144, 8) },
            { -1, ControlKind::StaticCentred, QStringLiteral("Rechenweg 7"), QRect(12, 59, 144, 8) },
            { -1, ControlKind::StaticCentred, QStringLiteral("12345 Zahlenhausen"), QRect(12, 69, 144, 8) },
            { -1, ControlKind::StaticCentred, QStringLiteral("Telefon: 01234 / 56 78 90"),
                QRect(12, 85, 144, 8) },
            { -1, ControlKind::StaticCentred, QStringLiteral("Fax: 01234 / 56 78 91"),
                QRect(12, 95, 144, 8) },
            { -1, ControlKind::StaticCentred, QStringLiteral("E-Mail: hilfe@zumo.example"),
                QRect(12, 111, 144, 8) },
            { -1, ControlKind::StaticCentred, QStringLiteral("Internet: www.zumo.example"),
                QRect(12, 121, 144, 8) },
            { 1, ControlKind::DefaultPushButton, QStringLiteral("OK"), QRect(55, 143, 50, 14) },
        } });

    // The about box.
    add({ 22000, QStringLiteral("Info über Zumo"), QRect(12, 17, 203, 71), 8, SansSerif, ModalFrameWithMenu,
        {
            { -1, ControlKind::Icon, QStringLiteral("1001"), QRect(2, 2, 18, 20) },
            { -1, ControlKind::StaticCentred, QStringLiteral("Zumo für Windows"), QRect(2, 4, 200, 8) },
            { 22001, ControlKind::StaticCentred, QStringLiteral("Version 1.75"), QRect(2, 14, 200, 8) },
            { 22002, ControlKind::StaticCentred, QStringLiteral("© Zumo-Team · Rechnen üben mit Spaß"),
                QRect(1, 27, 201, 10) },
            { 1, ControlKind::DefaultPushButton, QStringLiteral("OK"), QRect(81, 49, 40, 14) },
        } });

    // The solution table: the lines and the picture are painted.
    add({ 6782, QStringLiteral("Hilfe"), QRect(6, 15, 135, 216), 8, SansSerif, ModalFrameWithMenu,
        {
            { 1, ControlKind::OwnerDrawButton, QStringLiteral("OK"), QRect(40, 182, 51, 29) },
        } });

    // The number memory game: thin sunken lines frame the 5 x 4 cells of the
    // board, which the dialog paints.
    {
        // Starts with no controls because the frame lines are computed and added one at a time. In
        // the end the list holds 11 lines and two buttons.
        DialogTemplate memory { 5647, QStringLiteral("Zahlenmemory"), QRect(6, 15, 342, 205), 8, SansSerif,
            ModalFrameWithMenu | DialogStyle::SystemModal, {} };
        // Adds one frame line, which has no text and no id of its own, as nothing needs to address
        // it. The lambda refers to `memory` itself, so it may only be used before the template is
        // moved into the map.
        const auto line = [&memory](ControlKind kind, QRect place) {
            memory.controls.push_back({ -1, kind, QString(), place });
        };
        // The left edge is one unit taller than the other upright lines: from y 6 it runs through
        // 199 and so covers the full thickness of the bottom line, which lies at 198 and 199.
        line(ControlKind::VerticalLine, QRect(10, 6, 1, 194));
        // With the left edge at 10 these make six upright lines around five columns. They are
        // listed rather than computed because the distances differ slightly: 48, 47, 49, 48 and
        // 48. The last one, at 250, is the right edge of the board.
        for (int x : { 58, 105, 154, 202, 250 })
            line(ControlKind::VerticalLine, QRect(x, 6, 1, 193));
        // The top edge begins at 11 because the left edge already fills x 10. It ends at 251, one
        // unit past the right upright line.
        line(ControlKind::HorizontalLine, QRect(11, 6, 241, 1));
        for (int y : { 54, 102, 150 })
            line(ControlKind::HorizontalLine, QRect(10, y, 241, 1));
        // The bottom edge is two units thick and 242 wide, so it runs from the left edge at 10 to
        // 251, level with the end of the top edge.
        line(ControlKind::HorizontalLine, QRect(10, 198, 242, 2));
        // Both buttons stand to the right of the board, which ends at 251, and have the same size.
        // They are owner-drawn, so the dialog has to paint their faces.
        memory.controls.push_back(
            { 1, ControlKind::OwnerDrawButton, QStringLiteral("OK"), QRect(269, 106, 63, 31) });
        // The help button keeps the id 998 it has in the other templates with a help button,
        // though there it is an ordinary push button.
        memory.controls.push_back(
            { 998, ControlKind::OwnerDrawButton, QStringLiteral("Hilfe"), QRect(269, 158, 63, 31) });
        // Moving hands over the control list without copying it and leaves `memory` without
        // dependable contents. All controls must therefore be added before this point; the block
        // ends here so that nothing can use it later.
        add(std::move(memory));
    }

    // Task count and joke count: one dialog, the caller sets the caption.
    add({ 3032, QStringLiteral("Aufgabenanzahl"), QRect(18, 39, 159, 54), 8, SansSerif, ModalFrameWithMenu,
        {
            { -1, ControlKind::StaticCentred, QStringLiteral("Geben Sie bitte den neuen Wert ein : "),
                QRect(5, 10, 125, 11) },
            { 9001, ControlKind::Edit, QString(), QRect(132, 10, 20, 11), ControlOption::Border },
            { 1, ControlKind::DefaultPushButton, QStringLiteral("OK"), QRect(23, 29, 50, 14) },
            { 2, ControlKind::PushButton, QStringLiteral("Abbruch"), QRect(88, 29, 50, 14) },
        } });

    // Background picture: Enter installs the chosen picture, so "&Hilfe" is
    // an ordinary button here.
    add({ 2200, QStringLiteral("Wähle Hintergrundbild"), QRect(6, 15, 173, 72), 8, SansSerif,
        ModalFrameWithMenu,
        {
            { 9003, ControlKind::SortedListBox, QString(), QRect(12, 11, 83, 53),
                ControlOption::Border | ControlOption::VerticalScroll },
            { 2, ControlKind::PushButton, QStringLiteral("Abbruch"), QRect(111, 9, 50, 14) },
            { 998, ControlKind::PushButton, QStringLiteral("&Hilfe"), QRect(111, 29, 50, 14) },
            { 1, ControlKind::DefaultPushButton, QStringLiteral("&Installieren"), QRect(111, 48, 50, 14) },
        } });

    // Sound on or off.
    add({ 8500, QStringLiteral("Sound"), QRect(41, 69, 149, 56), 8, SansSerif, ModalFrameWithMenu,
        {
            { 1, ControlKind::DefaultPushButton, QStringLiteral("OK"), QRect(13, 34, 50, 14) },
            { 2, ControlKind::PushButton, QStringLiteral("Abbruch"), QRect(86, 33, 50, 14) },
            { 200, ControlKind::CheckBox, QStringLiteral("Einschalten/Ausschalten"), QRect(17, 6, 116, 21) },
        } });

    // Reward kind: four radio buttons in a group, the program's icon in a
    // black frame beside them, the buttons in a row below; OK is the one
    // default button, as Enter chooses it.
    add({ 4567, QStringLiteral("Belohnungsart"), QRect(20, 20, 185, 137), 8, SansSerif, ModalFrameWithMenu,
        {
            { 1, ControlKind::DefaultPushButton, QStringLiteral("OK"), QRect(10, 112, 50, 14) },
            { 2, ControlKind::PushButton, QStringLiteral("Abbruch"), QRect(68, 112, 50, 14) },
            { 101, ControlKind::GroupBox, QStringLiteral("Wähle Belohnungsart"), QRect(10, 8, 112, 90) },
            { 102, ControlKind::RadioButton, QStringLiteral("Bilder"), QRect(24, 24, 80, 12) },
            { 202, ControlKind::RadioButton, QStringLiteral("Witze"), QRect(24, 42, 80, 12) },
            { 104, ControlKind::RadioButton, QStringLiteral("Zufällig"), QRect(24, 60, 80, 12) },
            { 105, ControlKind::RadioButton, QStringLiteral("Keine"), QRect(24, 78, 80, 12) },
            { 7778, ControlKind::Icon, QStringLiteral("7778"), QRect(144, 20, 18, 20) },
            { -1, ControlKind::BlackFrame, QString(), QRect(139, 15, 28, 30) },
            { 998, ControlKind::PushButton, QStringLiteral("&Hilfe"), QRect(126, 112, 50, 14) },
        } });

    // The rows and operations of a mixed practice run: ids 101..120 are the
    // rows 1..20, 121 and 122 the operations.
    {
        // The controls are gathered in a vector of their own first, as the twenty row boxes are
        // computed. The group box spans x 6 to 245 and y 4 to 53, which encloses both lines of
        // check boxes.
        std::vector<ControlTemplate> controls {
            { -1, ControlKind::GroupBox, QStringLiteral("Reihen"), QRect(6, 4, 240, 50) },
        };
        // Two lines of ten boxes: the remainder of (row - 1) by 10 gives the column, the quotient
        // the line. Row 13 has remainder 2 and quotient 1, so it stands at x 14 + 2 * 23 = 60 and
        // y 17 + 1 * 17 = 34. A box is 21 wide at a step of 23, which leaves 2 units between
        // neighbours. The id minus 100 gives the row back; more than twenty rows would run into
        // the ids 121 and 122 of the operations.
        for (int row = 1; row <= 20; ++row)
            controls.push_back({ 100 + row, ControlKind::CheckBox, QString::number(row),
                QRect(14 + (row - 1) % 10 * 23, 17 + (row - 1) / 10 * 17, 21, 12) });
        // Added after the rows, so the controls stand in the order in which the dialog reads from
        // top to bottom. The second group box covers y 58 to 83 around the two operations, and the
        // buttons follow below it at 90. The "&" marks M and T as access keys; the row boxes have
        // only their numbers as text.
        controls.insert(controls.end(),
            {
                { -1, ControlKind::GroupBox, QStringLiteral("Rechenart"), QRect(6, 58, 240, 26) },
                { 121, ControlKind::CheckBox, QStringLiteral("&Malnehmen"), QRect(14, 69, 80, 12) },
                { 122, ControlKind::CheckBox, QStringLiteral("&Teilen"), QRect(106, 69, 80, 12) },
                { 1, ControlKind::DefaultPushButton, QStringLiteral("OK"), QRect(48, 90, 50, 14) },
                { 2, ControlKind::PushButton, QStringLiteral("Abbruch"), QRect(154, 90, 50, 14) },
            });
        // The finished list, 26 controls in all, moves into the template, so `controls` must not
        // be used after this. A further control belongs in the list above.
        add({ 22200, QStringLiteral("Gemischte Reihen"), QRect(20, 20, 252, 110), 8, SansSerif,
            ModalFrameWithMenu, std::move(controls) });
    }

    // From here on the templates are no longer changed: the only holder of this map is a constant
    // in dialogTemplateById.
    return all;
}
}

// Gives the one shared description of a dialog, not a copy. It is constant, so a caller that needs
// another caption, as for the joke count, has to set it on its own dialog or on a copy. The
// reference stays good until the program ends its static objects, so it may be kept while a dialog
// is open.
const DialogTemplate& dialogTemplateById(int id)
{
    // All templates are built at the first call, whichever dialog it asks for; later calls only
    // search. The language makes sure that this happens once, even if two threads arrive together.
    static const std::map<int, DialogTemplate> Templates = makeTemplates();
    const auto found = Templates.find(id);
    // An unknown number raises an error instead of returning an empty template, so callers need no
    // check of the result but must let the exception pass or catch it. The message does not say
    // which number was asked for.
    if (found == Templates.end())
        throw PlatformError("Dialogvorlage nicht gefunden");
    return found->second;
}
