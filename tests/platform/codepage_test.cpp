// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/codepage.h"

#include <gtest/gtest.h>

namespace {

// Checks the conversion between QString and the bytes of the two code pages, and the message
// naming characters a page lacks. Encoding puts one question mark for each missing character,
// decoding must be its exact inverse over all 256 bytes, and missingCharacters lists what encoding
// would lose. Most checks run through tables whose name field tells which case failed.
struct EncodeCase {
    const char* name;
    QString text;
    CodePage cp;
    QByteArray bytes;
};

TEST(CodePage, EncodesAndMarksMissingCharacters)
{
    // An emoji is two UTF-16 units but gives one question mark, as does a lone surrogate. The byte
    // 0x1A is a real character here and must not be taken for a mark of failure. The polish
    // literal is split because the d would otherwise belong to the hex escape.
    const EncodeCase cases[] = {
        { "ascii", QStringLiteral("Witz 1"), CodePage::Windows1252, "Witz 1" },
        { "umlauts1252", QString::fromUtf8("äöüÄÖÜß"), CodePage::Windows1252,
            "\xE4\xF6\xFC\xC4\xD6\xDC\xDF" },
        { "umlauts850", QString::fromUtf8("äöüÄÖÜß"), CodePage::Ibm850, "\x84\x94\x81\x8E\x99\x9A\xE1" },
        { "euro1252", QString::fromUtf8("5€"), CodePage::Windows1252, "5\x80" },
        { "euroMissing850", QString::fromUtf8("5€!"), CodePage::Ibm850, "5?!" },
        { "polishL", QString::fromUtf8("Łódź"), CodePage::Windows1252,
            "?\xF3"
            "d?" },
        { "emojiIsOneChar", QString::fromUtf8("a😀b"), CodePage::Windows1252, "a?b" },
        { "loneSurrogate", QString(QChar(0xD800)) + QLatin1Char('x'), CodePage::Windows1252, "?x" },
        { "realSubstituteByteKept", QString(QChar(0x1A)), CodePage::Windows1252, QByteArray(1, '\x1A') },
        { "empty", QString(), CodePage::Ibm850, QByteArray() },
    };
    for (const auto& c : cases)
        EXPECT_EQ(encodeText(c.text, c.cp), c.bytes) << c.name;
}

TEST(CodePage, DecodesEveryByteAndRoundTrips)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    for (CodePage cp : { CodePage::Windows1252, CodePage::Ibm850 }) {
        QString text = decodeText(all, cp);
        // One UTF-16 unit for each byte. The round trip then shows that no two bytes share a
        // character.
        ASSERT_EQ(text.size(), 256);
        EXPECT_EQ(encodeText(text, cp), all) << int(cp);
    }
    // A wrong table could still round-trip, so a few known characters are checked by value.
    EXPECT_EQ(decodeText("\xE4\x80", CodePage::Windows1252), QString::fromUtf8("ä€"));
    EXPECT_EQ(decodeText("\x84\xE1", CodePage::Ibm850), QString::fromUtf8("äß"));
}

TEST(CodePage, NamesTheCharactersAFileCannotHold)
{
    // Missing characters come once each, in order of first appearance: of "şaşı ş" only ş and ı
    // are listed, as a is held.
    const struct {
        const char* name;
        QString text;
        CodePage cp;
        QStringList missing;
    } cases[] = {
        { "namesHeld1252", QString::fromUtf8("Zoë Müller, 5 €"), CodePage::Windows1252, {} },
        { "polishAndTick", QString::fromUtf8("Prima gemacht, Łukasz ✓"), CodePage::Windows1252,
            { QString::fromUtf8("Ł"), QString::fromUtf8("✓") } },
        { "eachOnceInOrder", QString::fromUtf8("şaşı ş"), CodePage::Windows1252,
            { QString::fromUtf8("ş"), QString::fromUtf8("ı") } },
        { "emojiWhole", QString::fromUtf8("a😀b"), CodePage::Windows1252, { QString::fromUtf8("😀") } },
        { "euroNotIn850", QString::fromUtf8("5 € für Zoë"), CodePage::Ibm850, { QString::fromUtf8("€") } },
        { "umlautsIn850", QString::fromUtf8("Grüße, Jürgen"), CodePage::Ibm850, {} },
        { "empty", QString(), CodePage::Ibm850, {} },
    };
    for (const auto& c : cases)
        EXPECT_EQ(missingCharacters(c.text, c.cp), c.missing) << c.name;

    // One character takes the singular, several the plural with „und“ before the last.
    EXPECT_EQ(missingCharactersMessage({ QString::fromUtf8("Ł") }, QStringLiteral("in einem Lob")),
        QString::fromUtf8("Das Zeichen „Ł“ kann in einem Lob nicht gespeichert werden."));
    EXPECT_EQ(missingCharactersMessage({ "a", "b", "c" }, QStringLiteral("hier")),
        QString::fromUtf8("Die Zeichen „a“, „b“ und „c“ können hier nicht gespeichert werden."));
}

} // namespace
