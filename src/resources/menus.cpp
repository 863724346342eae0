// SPDX-License-Identifier: GPL-3.0-or-later
#include "menus.h"

#include <QHash>

namespace {
MenuEntry Item(const QString& text, int command)
{
    return MenuEntry { text, command, {} };
}
MenuEntry CheckableItem(const QString& text, int command)
{
    return MenuEntry { text, command, {}, true };
}
MenuEntry Separator()
{
    return MenuEntry {};
}
MenuEntry Popup(const QString& text, QList<MenuEntry> items)
{
    return MenuEntry { text, 0, std::move(items) };
}

QString RowText(int row)
{
    return QStringLiteral(" %1-er Reihe").arg(row);
}

QList<MenuEntry> BuildMainMenu()
{
    QList<MenuEntry> small;
    for (int row = 1; row <= 10; ++row)
        small << Item(RowText(row), 1009 + row);
    small << Separator() << Item(QStringLiteral("&Beenden\tAlt+F4"), CmExit);

    QList<MenuEntry> large;
    for (int row = 11; row <= 20; ++row)
        large << Item(RowText(row), 1009 + row);
    large << Separator() << Item(QStringLiteral("Be&liebige Reihe"), 1040);

    QList<MenuEntry> division;
    for (int row = 1; row <= 10; ++row)
        division << Item(RowText(row), 1029 + row);
    division << Separator() << Item(QStringLiteral("Bel&iebige Reihe"), 1041);

    return {
        Popup(QStringLiteral("="),
            { Item(QStringLiteral("&Uhr\tAlt+F5"), 114),
                Item(QStringLiteral("&Taschenrechner\tAlt+F6"), 115) }),
        Popup(QStringLiteral("&Kleines 1x1"), small),
        Popup(QStringLiteral("&Großes 1x1"), large),
        Popup(QStringLiteral("D&ivision"), division),
        Popup(QStringLiteral("&Spezial"),
            {
                Popup(QStringLiteral("&1X1"),
                    { Item(QStringLiteral("100-er-Reihe"), 1042), Item(QStringLiteral("1000-er Reihe"), 1043),
                        Item(QStringLiteral("Memory"), 1044) }),
                Popup(QStringLiteral("&Division"),
                    { Item(QStringLiteral("&100-er Reihe"), 1045),
                        Item(QStringLiteral("1000-er Reihe"), 1046), Item(QStringLiteral("Memory"), 1047) }),
                Separator(),
                Item(QStringLiteral("&Fortschritt ..."), CmProgress),
                Item(QStringLiteral("&Schwache Aufgaben üben"), CmWeakFacts),
                Item(QStringLiteral("&Gemischte Reihen ..."), CmMixedRows),
            }),
        Popup(QStringLiteral("&Einstellungen"),
            {
                Item(QStringLiteral("&Zeichensätze"), 6),
                Item(QStringLiteral("&Aufgabenfarbe ändern"), 7),
                Separator(),
                Item(QStringLiteral("&Aufgabenanzahl\tF4"), 9006),
                Item(QStringLiteral("&Witzeanzahl"), 116),
                Item(QStringLiteral("&Hintergrundbild"), 113),
                Item(QStringLiteral("&Sound"), 117),
                Item(QStringLiteral("&Belohnungsart"), 107),
                Item(QStringLiteral("&Eigene Lobe"), 108),
                Separator(),
                Item(QStringLiteral("W&itze eingeben"), 2),
                Separator(),
                Item(QStringLiteral("&Kinder ..."), CmChildren),
                CheckableItem(QStringLiteral("Fortschritt &merken"), CmRecordProgress),
            }),
        Popup(QStringLiteral("&Hilfe"),
            {
                Item(QStringLiteral("&Anleitung\tF2"), 1),
                Separator(),
                Item(QStringLiteral("&Inhalt\tF1"), 2001),
                Item(QStringLiteral("&Hilfe verwenden"), 2002),
                Separator(),
                Item(QStringLiteral("&Katalog"), 3000),
                Item(QStringLiteral("&Fragen und Probleme ..."), 3),
                Item(QStringLiteral("&Info über..."), 2009),
            }),
    };
}

QHash<int, QString> BuildHints()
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

const QList<MenuEntry>& MainMenu()
{
    static const QList<MenuEntry> menu = BuildMainMenu();
    return menu;
}

const QList<Accelerator>& MainAccelerators()
{
    static const QList<Accelerator> table {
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
    return table;
}

QString MenuHint(int command)
{
    static const QHash<int, QString> hints = BuildHints();
    return hints.value(command).left(127);
}
