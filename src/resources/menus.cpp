// SPDX-License-Identifier: GPL-3.0-or-later
#include "menus.h"

#include <QHash>

namespace {
// Builds the main window's menu tree, its key bindings and its menu hints as constant tables.
// Small helpers make the four kinds of entry, buildMainMenu fills the submenus first and then
// nests them under the menu bar's popups, and buildHints maps command numbers to status texts. The
// public functions keep the finished tables in function-local statics, so each table is built on
// first use and then shared. The command number is the only link between a menu item, its key and
// its hint, so the three must agree on it.
MenuEntry item(const QString& text, Command command)
{
    return MenuEntry { text, commandNumber(command), {} };
}
// The fourth field is MenuEntry's checkable flag, which item() leaves at false. This entry only
// says that a check mark is possible; whether the setting is on is not stored here.
MenuEntry checkableItem(const QString& text, Command command)
{
    return MenuEntry { text, commandNumber(command), {}, true };
}
// The empty text is what isSeparator() tests, so an entry without text counts as a separator
// whatever else it holds.
MenuEntry separator()
{
    return MenuEntry {};
}
// Command 0 together with a text is how isPopup() knows a submenu, so a real command must not be
// numbered 0. The items are taken by value and moved in; a list passed by name, such as `small`,
// stays usable by the caller.
MenuEntry popup(const QString& text, QList<MenuEntry> items)
{
    return MenuEntry { text, 0, std::move(items) };
}

// Gives " 7-er Reihe" for 7, with a leading blank and no "&", so the row entries have no mnemonic
// letter.
QString rowText(int row)
{
    return QStringLiteral(" %1-er Reihe").arg(row);
}

// The order in which entries are appended is the order in the menu. The variant changes nothing
// but the end of the Spezial popup.
QList<MenuEntry> buildMainMenu(MenuVariant variant)
{
    // Rows 1 to 10, each with the command multiplicationRow() gives for it, then the entry that
    // ends the program.
    QList<MenuEntry> small;
    for (int row = 1; row <= 10; ++row)
        small << item(rowText(row), multiplicationRow(row));
    small << separator() << item(QStringLiteral("&Beenden\tAlt+F4"), Command::Exit);

    // Continues with rows 11 to 20 through the same multiplicationRow(), so the two popups
    // together cover 1 to 20 without a gap or an overlap.
    QList<MenuEntry> large;
    for (int row = 11; row <= 20; ++row)
        large << item(rowText(row), multiplicationRow(row));
    large << separator() << item(QStringLiteral("Be&liebige Reihe"), Command::AnyMultiplicationRow);

    // The texts are the same as in the small table, since rowText() knows only the number. What
    // sets the entries apart is the command from divisionRow().
    QList<MenuEntry> division;
    for (int row = 1; row <= 10; ++row)
        division << item(rowText(row), divisionRow(row));
    division << separator() << item(QStringLiteral("Bel&iebige Reihe"), Command::AnyDivisionRow);

    // The two inner popups repeat texts such as "Memory" but carry different commands, so an entry
    // has to be identified by its command and not by its text. The class entry is appended last,
    // which leaves the positions of the others the same in both variants.
    QList<MenuEntry> special {
        popup(QStringLiteral("&1X1"),
            { item(QStringLiteral("100-er-Reihe"), Command::MultiplicationRow100),
                item(QStringLiteral("1000-er Reihe"), Command::MultiplicationRow1000),
                item(QStringLiteral("Memory"), Command::MultiplicationMemory) }),
        popup(QStringLiteral("&Division"),
            { item(QStringLiteral("&100-er Reihe"), Command::DivisionRow100),
                item(QStringLiteral("1000-er Reihe"), Command::DivisionRow1000),
                item(QStringLiteral("Memory"), Command::DivisionMemory) }),
        separator(),
        item(QStringLiteral("&Fortschritt ..."), Command::Progress),
        item(QStringLiteral("&Heute üben"), Command::TodaysPractice),
        item(QStringLiteral("&Gemischte Reihen ..."), Command::MixedRows),
    };
    // The teacher's view, on a computer of a class only.
    if (variant == MenuVariant::WithClass)
        special << item(QStringLiteral("&Klasse ..."), Command::ClassOverview);
    // A key name after "\t" is only a label. The bindings stand in mainAccelerators(), so changing
    // a key such as F4 for the number of tasks means changing both places.
    return {
        popup(QStringLiteral("="),
            { item(QStringLiteral("&Uhr\tAlt+F5"), Command::Clock),
                item(QStringLiteral("&Taschenrechner\tAlt+F6"), Command::Calculator) }),
        popup(QStringLiteral("&Kleines 1x1"), small),
        popup(QStringLiteral("&Großes 1x1"), large),
        popup(QStringLiteral("D&ivision"), division),
        popup(QStringLiteral("&Spezial"), special),
        popup(QStringLiteral("&Einstellungen"),
            {
                item(QStringLiteral("&Zeichensätze"), Command::Fonts),
                item(QStringLiteral("&Aufgabenfarbe ändern"), Command::TaskColour),
                separator(),
                item(QStringLiteral("&Aufgabenanzahl\tF4"), Command::TaskCount),
                item(QStringLiteral("&Witzeanzahl"), Command::JokeCount),
                item(QStringLiteral("&Hintergrundbild"), Command::Background),
                item(QStringLiteral("&Sound"), Command::Sound),
                item(QStringLiteral("&Belohnungsart"), Command::RewardKind),
                item(QStringLiteral("&Eigene Lobe"), Command::PraiseList),
                separator(),
                item(QStringLiteral("W&itze eingeben"), Command::EnterJoke),
                separator(),
                item(QStringLiteral("&Kinder ..."), Command::Children),
                checkableItem(QStringLiteral("Fortschritt &merken"), Command::RecordProgress),
            }),
        popup(QStringLiteral("&Hilfe"),
            {
                item(QStringLiteral("&Anleitung\tF2"), Command::Manual),
                separator(),
                item(QStringLiteral("&Inhalt\tF1"), Command::HelpIndex),
                item(QStringLiteral("&Hilfe verwenden"), Command::HelpOnHelp),
                separator(),
                item(QStringLiteral("&Katalog"), Command::Catalogue),
                item(QStringLiteral("&Fragen und Probleme ..."), Command::Contact),
                item(QStringLiteral("&Info über..."), Command::About),
            }),
    };
}

// Collects the hints in two steps: the irregular texts as a literal list, then the regular row
// examples computed in loops.
QHash<int, QString> buildHints()
{
    // Keys are command numbers, partly written out and partly taken from commandNumber(). The
    // range 1020 to 1039 is left out here because the loops below fill it.
    QHash<int, QString> hints {
        { 114, QStringLiteral("Programm Uhr starten") },
        { 115, QStringLiteral("Programm Taschenrechner starten") },
        // Four of the small-table hints have a blank before the colon.
        { 1010, QStringLiteral("Beispiel : 2 x 1 = 2") },
        { 1011, QStringLiteral("Beispiel : 2 x 2 = 4") },
        { 1012, QStringLiteral("Beispiel : 2 x 3 = 6") },
        { 1013, QStringLiteral("Beispiel: 2 x 4 = 8") },
        { 1014, QStringLiteral("Beispiel : 2 x 5 = 10") },
        { 1015, QStringLiteral("Beispiel: 2 x 6 = 12") },
        { 1016, QStringLiteral("Beispiel: 2 x 7 = 14") },
        { 1017, QStringLiteral("Beispiel: 2 x 8 = 16") },
        { 1018, QStringLiteral("Beispiel: 2 x 9 = 18") },
        { 1019, QStringLiteral("Beispiel: 2 x 10 = 20") },
        { commandNumber(Command::Exit), QStringLiteral("ZUMO beenden") },
        { 1040, QStringLiteral("Üben einer Reihe größer 20") },
        { 1041, QStringLiteral("Üben von Reihen größer 10") },
        { 1042, QStringLiteral("Beispiel: 2 x 100 = 200") },
        { 1043, QStringLiteral("Beispiel: 2 x 1000 = 2000") },
        { 1044, QStringLiteral("Zahlenmemory 1x1") },
        { 1045, QStringLiteral("Beispiel: 200 : 100 = 2") },
        { 1046, QStringLiteral("Beispiel: 2000 : 1000 = 2") },
        { 1047, QStringLiteral("Zahlenmemory Division") },
        { 6, QStringLiteral("Zeichensätze konfigurieren") },
        { 9006, QStringLiteral("Anzahl der Aufgaben pro Übung festlegen") },
        { 116, QStringLiteral("Anzahl der vorhandenen Witze abfragen") },
        { 113, QStringLiteral("Anderes Hintergrundbild anzeigen") },
        { 117, QStringLiteral("Soundausgabe ein- bzw. ausschalten") },
        { 107, QStringLiteral("Belohnungsart wählen") },
        { 108, QStringLiteral("Eigene Lobe eingeben") },
        { 2, QStringLiteral("Eigene Witze eingeben") },
        { 1, QStringLiteral("Anleitung anzeigen") },
        { 2001, QStringLiteral("Index der Hilfe aufrufen") },
        { 2002, QStringLiteral("Bedienungsanleitung für das Hilfesystem aufrufen") },
        { 3, QStringLiteral("Ansprechpartner bei Problemen") },
        { 2009, QStringLiteral("Info über die Anwendung Zumo") },
        { commandNumber(Command::Children), QStringLiteral("Kinder anlegen und auswählen") },
        { commandNumber(Command::RecordProgress),
            QStringLiteral("Antworten für den Fortschritt aufzeichnen") },
        { commandNumber(Command::Progress), QStringLiteral("Zeigt, welche Aufgaben schon sicher sitzen") },
        { commandNumber(Command::TodaysPractice), QStringLiteral("Übt die Aufgaben, die heute dran sind") },
        { commandNumber(Command::MixedRows), QStringLiteral("Mehrere Reihen gemischt üben") },
        { commandNumber(Command::ClassOverview),
            QStringLiteral("Den Stand der Klasse ansehen und ihre Kinder verwalten") },
        // The entries of the system menu.
        { 61456, QStringLiteral("Fenster an eine andere Position verschieben") },
        { 61472, QStringLiteral("Fenster zu Symbolen wandeln") },
        { 61536, QStringLiteral("Fenster schließen") },
        { 61744, QStringLiteral("Tast-Liste öffnen") },
    };
    // Continues the literal keys 1010 to 1019 of rows 1 to 10 with the same offset: row 11 gets
    // key 1020 and "Beispiel: 2 x 11 = 22", row 20 gets key 1029.
    for (int row = 11; row <= 20; ++row)
        hints.insert(1009 + row, QStringLiteral("Beispiel: 2 x %1 = %2").arg(row).arg(2 * row));
    // Division follows directly at 1030, so its keys do not meet those of row 20. The dividend is
    // twice the row, which makes the result 2 each time: row 7 gets key 1036 and "Beispiel: 14 : 7
    // = 2".
    for (int row = 1; row <= 10; ++row)
        hints.insert(1029 + row, QStringLiteral("Beispiel: %1 : %2 = 2").arg(2 * row).arg(row));
    return hints;
}
}

const QList<MenuEntry>& mainMenu(MenuVariant variant)
{
    // The first call builds both variants, whichever is asked for. The statics last until the
    // program ends, so callers may keep the returned reference, and a later call with the other
    // variant does not disturb it.
    static const QList<MenuEntry> Home = buildMainMenu(MenuVariant::Home);
    static const QList<MenuEntry> WithClass = buildMainMenu(MenuVariant::WithClass);
    return variant == MenuVariant::WithClass ? WithClass : Home;
}

const QList<Accelerator>& mainAccelerators()
{
    // The modifier is part of the combination, so plain F4 matches its row while Alt+F4 does not.
    // The numbers are those the hints use too: 114 starts the clock, 9006 sets the number of
    // tasks.
    static const QList<Accelerator> Table {
        { QKeyCombination(Qt::Key_F2), 1 },
        { QKeyCombination(Qt::Key_F4), 9006 },
        { QKeyCombination(Qt::AltModifier, Qt::Key_F5), 114 },
        { QKeyCombination(Qt::AltModifier, Qt::Key_F6), 115 },
        // The standard edit commands; the main window has no handler for them.
        { QKeyCombination(Qt::ShiftModifier, Qt::Key_Delete), 24322 },
        { QKeyCombination(Qt::ControlModifier, Qt::Key_Insert), 24323 },
        { QKeyCombination(Qt::ShiftModifier, Qt::Key_Insert), 24324 },
        { QKeyCombination(Qt::ControlModifier, Qt::Key_Delete), 24326 },
        { QKeyCombination(Qt::AltModifier, Qt::Key_Backspace), 24321 },
        { QKeyCombination(Qt::Key_F3), 24353 },
    };
    return Table;
}

QString menuHint(int command)
{
    static const QHash<int, QString> Hints = buildHints();
    // value() yields an empty string for an unknown number and adds nothing to the table; left()
    // returns texts of up to 127 characters whole.
    return Hints.value(command).left(127);
}
