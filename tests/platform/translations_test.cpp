// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/translations.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {
// Installs the German translations on the running application and checks the texts of standard
// buttons. The button box must be created afterwards, because the buttons take their texts when
// they are made.
TEST(Translations, StandardButtonsSpeakGerman)
{
    ASSERT_TRUE(installGermanTranslations(*QCoreApplication::instance()));
    QDialogButtonBox box(QDialogButtonBox::Cancel | QDialogButtonBox::Yes | QDialogButtonBox::No);
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
    EXPECT_EQ(box.button(QDialogButtonBox::Yes)->text(), QStringLiteral("&Ja"));
    EXPECT_EQ(box.button(QDialogButtonBox::No)->text(), QStringLiteral("&Nein"));
}
}
