// SPDX-License-Identifier: GPL-3.0-or-later
#include "menus.h"

#include <QHash>

namespace {
MenuEntry item(const QString& text, int command)
{
    return MenuEntry { text, command, {} };
}
MenuEntry checkableItem(const QString& text, int command)
{
    return MenuEntry { text, command, {}, true };
}
MenuEntry separator()
{
    return MenuEntry {};
}
MenuEntry popup(const QString& text, QList<MenuEntry> items)
{
    return MenuEntry { text, 0, std::move(items) };
}

QString rowText(int row)
{
    return QStringLiteral(" %1-er Reihe").arg(row);
}

QList<MenuEntry> buildMainMenu()
{
    QList<MenuEntry> small;
    for (int row = 1; row <= 10; ++row)
        small << item(rowText(row), 1009 + row);
    small << separator() << item(QStringLiteral("&Beenden\tAlt+F4"), CmExit);

    QList<MenuEntry> large;
    for (int row = 11; row <= 20; ++row)
        large << item(rowText(row), 1009 + row);
    large << separator() << item(QStringLiteral("Be&liebige Reihe"), 1040);

    QList<MenuEntry> division;
    for (int row = 1; row <= 10; ++row)
        division << item(rowText(row), 1029 + row);
    division << separator() << item(QStringLiteral("Bel&iebige Reihe"), 1041);

    return {
        popup(QStringLiteral("="),
            { item(QStringLiteral("&Uhr\tAlt+F5"), 114),
                item(QStringLiteral("&Taschenrechner\tAlt+F6"), 115) }),
        popup(QStringLiteral("&Kleines 1x1"), small),
        popup(QStringLiteral("&Großes 1x1"), large),
        popup(QStringLiteral("D&ivision"), division),
        popup(QStringLiteral("&Spezial"),
            {
                popup(QStringLiteral("&1X1"),
                    { item(QStringLiteral("100-er-Reihe"), 1042), item(QStringLiteral("1000-er Reihe"), 1043),
                        item(QStringLiteral("Memory"), 1044) }),
                popup(QStringLiteral("&Division"),
                    { item(QStringLiteral("&100-er Reihe"), 1045),
                        item(QStringLiteral("1000-er Reihe"), 1046), item(QStringLiteral("Memory"), 1047) }),
                separator(),
                item(QStringLiteral("&Fortschritt ..."), CmProgress),
                item(QStringLiteral("&Schwache Aufgaben üben"), CmWeakFacts),
                item(QStringLiteral("&Gemischte Reihen ..."), CmMixedRows),
            }),
        popup(QStringLiteral("&Einstellungen"),
            {
                item(QStringLiteral("&Zeichensätze"), 6),
                item(QStringLiteral("&Aufgabenfarbe ändern"), 7),
                separator(),
                item(QStringLiteral("&Aufgabenanzahl\tF4"), 9006),
                item(QStringLiteral("&Witzeanzahl"), 116),
                item(QStringLiteral("&Hintergrundbild"), 113),
                item(QStringLiteral("&Sound"), 117),
                item(QStringLiteral("&Belohnungsart"), 107),
                item(QStringLiteral("&Eigene Lobe"), 108),
                separator(),
                item(QStringLiteral("W&itze eingeben"), 2),
                separator(),
                item(QStringLiteral("&Kinder ..."), CmChildren),
                checkableItem(QStringLiteral("Fortschritt &merken"), CmRecordProgress),
            }),
        popup(QStringLiteral("&Hilfe"),
            {
                item(QStringLiteral("&Anleitung\tF2"), 1),
                separator(),
                item(QStringLiteral("&Inhalt\tF1"), 2001),
                item(QStringLiteral("&Hilfe verwenden"), 2002),
                separator(),
                item(QStringLiteral("&Katalog"), 3000),
                item(QStringLiteral("&Fragen und Probleme ..."), 3),
                item(QStringLiteral("&Info über..."), 2009),
            }),
    };
}

QHash<int, QString> buildHints()
{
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
        { CmExit, QStringLiteral("ZUMO beenden") },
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
        { CmChildren, QStringLiteral("Kinder anlegen und auswählen") },
        { CmRecordProgress, QStringLiteral("Antworten für den Fortschritt aufzeichnen") },
        { CmProgress, QStringLiteral("Zeigt, welche Aufgaben schon sicher sitzen") },
        { CmWeakFacts, QStringLiteral("Übt die Aufgaben, die noch nicht sicher sitzen") },
        { CmMixedRows, QStringLiteral("Mehrere Reihen gemischt üben") },
        // The entries of the system menu.
        { 61456, QStringLiteral("Fenster an eine andere Position verschieben") },
        { 61472, QStringLiteral("Fenster zu Symbolen wandeln") },
        { 61536, QStringLiteral("Fenster schließen") },
        { 61744, QStringLiteral("Tast-Liste öffnen") },
    };
    for (int row = 11; row <= 20; ++row)
        hints.insert(1009 + row, QStringLiteral("Beispiel: 2 x %1 = %2").arg(row).arg(2 * row));
    for (int row = 1; row <= 10; ++row)
        hints.insert(1029 + row, QStringLiteral("Beispiel: %1 : %2 = 2").arg(2 * row).arg(row));
    return hints;
}
}

const QList<MenuEntry>& mainMenu()
{
    static const QList<MenuEntry> Menu = buildMainMenu();
    return Menu;
}

const QList<Accelerator>& mainAccelerators()
{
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
    return Hints.value(command).left(127);
}
