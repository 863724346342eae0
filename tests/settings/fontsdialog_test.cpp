// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogending.h"
#include "modalrun.h"
#include "rewardfixture.h"
#include "settings/fontsdialog.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace {
class FontsDialogTest : public RewardFixture {
protected:
    Settings settings;

    static QString stored(const char* key)
    {
        return IniFile::readText(QStringLiteral("Fonts"), QString::fromLatin1(key),
            QStringLiteral("<missing>"), 200, QStringLiteral("zumo.ini"));
    }
    QByteArray iniBytes() const
    {
        QFile file(IniFile::pathFor(QStringLiteral("zumo.ini")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
    }
    static QListWidget* list(FontsDialog& d) { return d.control<QListWidget>(101); }
    static QComboBox* combo(FontsDialog& d) { return d.control<QComboBox>(102); }
    static QString edit(FontsDialog& d) { return d.control<QLineEdit>(103)->text(); }
    static void press(FontsDialog& d, int id)
    {
        QTest::mouseClick(d.control<QPushButton>(id), Qt::LeftButton);
    }
    // Chooses the use with the arrow keys, as on a closed drop-down list.
    static void target(FontsDialog& d, int index)
    {
        QComboBox* box = combo(d);
        box->setFocus();
        while (box->currentIndex() < index)
            QTest::keyClick(box, Qt::Key_Down);
        while (box->currentIndex() > index)
            QTest::keyClick(box, Qt::Key_Up);
    }
    static QListWidgetItem* face(FontsDialog& d, const QString& name)
    {
        const QList<QListWidgetItem*> found = list(d)->findItems(name, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.front();
    }
    static void click(FontsDialog& d, const QString& name, bool twice = false)
    {
        QListWidgetItem* item = face(d, name);
        ASSERT_NE(item, nullptr) << name.toStdString();
        list(d)->scrollToItem(item);
        const QPoint at = list(d)->visualItemRect(item).center();
        QTest::mouseClick(list(d)->viewport(), Qt::LeftButton, {}, at);
        if (twice)
            QTest::mouseDClick(list(d)->viewport(), Qt::LeftButton, {}, at);
    }
};

// The dialog over a fixed list of families instead of the installed ones.
class FakeFamiliesFonts : public FontsDialog {
public:
    FakeFamiliesFonts(Settings& settings, QStringList families)
        : FontsDialog(nullptr, settings)
        , families(std::move(families))
    {
    }

protected:
    QStringList installedFamilies() const override { return families; }

private:
    QStringList families;
};

QStringList listedFaces(FontsDialog& dialog)
{
    QStringList faces;
    const auto* list = dialog.control<QListWidget>(101);
    for (int i = 0; i < list->count(); ++i)
        faces.append(list->item(i)->text());
    return faces;
}

TEST_F(FontsDialogTest, FreshSettingsShowArialForTheTaskAndSelectTheFaceItIsDrawnIn)
{
    FontsDialog dialog(nullptr, settings);
    const int result = runModal(dialog, [&] {
        EXPECT_EQ(edit(dialog), QStringLiteral("Arial"));
        EXPECT_EQ(combo(dialog)->currentText(), QStringLiteral("Aufgabe"));
        const QStringList targets
            = { combo(dialog)->itemText(0), combo(dialog)->itemText(1), combo(dialog)->itemText(2) };
        EXPECT_EQ(targets, QStringList({ "Aufgabe", "Lob", "Witze" }));
        QListWidget* faces = list(dialog);
        ASSERT_GT(faces->count(), 1);
        ASSERT_TRUE(faces->currentItem());
        EXPECT_EQ(faces->currentItem()->text(), QStringLiteral("Liberation Sans")) << "Arial is drawn in it";
        EXPECT_TRUE(faces->currentItem()->isSelected());
        for (int i = 1; i < faces->count(); ++i)
            EXPECT_LE(faces->item(i - 1)->text().compare(faces->item(i)->text(), Qt::CaseInsensitive), 0)
                << "sorted";
        EXPECT_NE(face(dialog, QStringLiteral("DejaVu Sans")), nullptr);
        EXPECT_NE(face(dialog, QStringLiteral("Liberation Sans")), nullptr);
        press(dialog, 1);
    });
    EXPECT_EQ(result, TemplateDialog::IdOk);
    EXPECT_EQ(stored("ExerciseFont"), "Arial") << "OK writes all three keys";
    EXPECT_EQ(stored("PraiseFont"), "Arial");
    EXPECT_EQ(stored("JokeFont"), "Arial");
}

TEST_F(FontsDialogTest, OnlyInstalledFacesAreListedNotTheGenericNames)
{
    FontsDialog dialog(nullptr, settings);
    runModal(dialog, [&] {
        const QStringList faces = listedFaces(dialog);
        for (const char* generic : { "Sans Serif", "Serif", "Monospace", "sans-serif" })
            EXPECT_FALSE(faces.contains(QString::fromLatin1(generic), Qt::CaseInsensitive)) << generic;
        for (const char* installed : { "DejaVu Sans", "DejaVu Serif", "Liberation Mono", "Liberation Serif" })
            EXPECT_TRUE(faces.contains(QString::fromLatin1(installed))) << installed;
    });
}

TEST_F(FontsDialogTest, TheListSortsWithoutRegardToCase)
{
    FakeFamiliesFonts dialog(settings, { "Zeta", "alpha", "Gamma", "beta Sans", "Beta" });
    runModal(dialog, [&] {
        EXPECT_EQ(listedFaces(dialog), QStringList({ "alpha", "Beta", "beta Sans", "Gamma", "Zeta" }));
        ASSERT_TRUE(list(dialog)->currentItem());
        EXPECT_EQ(list(dialog)->currentItem()->text(), QStringLiteral("alpha"))
            << "Arial is drawn in no listed face: the first is selected";
    });
}

TEST_F(FontsDialogTest, TheStoredTaskFaceIsSelected)
{
    const struct {
        const char* stored;
        const char* selected;
    } cases[] = {
        { "DejaVu Serif", "DejaVu Serif" },
        { "liberation mono", "Liberation Mono" },
        { "Times New Roman", "Liberation Serif" },
        { "Arial", "Liberation Sans" },
    };
    for (const auto& c : cases) {
        writeIni("zumo.ini", "Fonts", "ExerciseFont", c.stored);
        writeIni("zumo.ini", "Fonts", "PraiseFont", "DejaVu Sans Mono");
        FontsDialog dialog(nullptr, settings);
        runModal(dialog, [&] {
            EXPECT_EQ(edit(dialog), QString::fromLatin1(c.stored));
            ASSERT_TRUE(list(dialog)->currentItem()) << c.stored;
            EXPECT_EQ(list(dialog)->currentItem()->text(), QString::fromLatin1(c.selected)) << c.stored;
            EXPECT_TRUE(list(dialog)->currentItem()->isSelected()) << c.stored;
        });
    }
    // A listed face that differs only in case from the stored one.
    writeIni("zumo.ini", "Fonts", "ExerciseFont", "GAMMA");
    FakeFamiliesFonts fake(settings, { "alpha", "Gamma", "beta" });
    runModal(fake, [&] { EXPECT_EQ(list(fake)->currentItem()->text(), QStringLiteral("Gamma")); });
}

// A face stored with its foundry, as the list once offered it, is still
// shown as stored, and its family is selected.
TEST_F(FontsDialogTest, AFaceStoredWithItsFoundrySelectsItsFamily)
{
    writeIni("zumo.ini", "Fonts", "ExerciseFont", "C059 [urw]");
    FakeFamiliesFonts fake(settings, { "C059 [UKWN]", "C059 [urw]", "Zeta" });
    runModal(fake, [&] {
        EXPECT_EQ(listedFaces(fake), QStringList({ "C059", "Zeta" }));
        EXPECT_EQ(edit(fake), QStringLiteral("C059 [urw]"));
        ASSERT_TRUE(list(fake)->currentItem());
        EXPECT_EQ(list(fake)->currentItem()->text(), QStringLiteral("C059"));
        press(fake, 2);
    });
    EXPECT_EQ(settings.fontFace(Settings::Face::Exercise), QStringLiteral("C059 [urw]"))
        << "nothing changed unless chosen";
}

TEST_F(FontsDialogTest, TheFaceListShowsItsScrollBarEvenWhenAllFacesFit)
{
    FontsDialog dialog(nullptr, settings);
    runModal(dialog, [&] {
        QListWidget* faces = list(dialog);
        while (faces->count() > 1)
            delete faces->takeItem(faces->count() - 1);
        QApplication::processEvents();
        EXPECT_TRUE(faces->verticalScrollBar()->isVisible());
    });
}

TEST_F(FontsDialogTest, SetzenAndDoubleClickAssignOnlyTheChosenUse)
{
    writeIni("zumo.ini", "Fonts", "ExerciseFont", "Liberation Serif");
    FontsDialog dialog(nullptr, settings);
    runModal(dialog, [&] {
        EXPECT_EQ(edit(dialog), QStringLiteral("Liberation Serif"));
        target(dialog, 1);
        EXPECT_EQ(edit(dialog), QStringLiteral("Arial")) << "the praise face";
        click(dialog, QStringLiteral("DejaVu Serif"));
        EXPECT_EQ(edit(dialog), QStringLiteral("Arial")) << "selecting alone assigns nothing";
        press(dialog, 106);
        EXPECT_EQ(edit(dialog), QStringLiteral("DejaVu Serif"));
        target(dialog, 0);
        EXPECT_EQ(edit(dialog), QStringLiteral("Liberation Serif")) << "the task face is unchanged";
        EXPECT_EQ(list(dialog)->currentItem()->text(), QStringLiteral("DejaVu Serif"))
            << "changing the use leaves the list alone";
        target(dialog, 2);
        click(dialog, QStringLiteral("Liberation Mono"), true);
        EXPECT_EQ(edit(dialog), QStringLiteral("Liberation Mono"));
        press(dialog, 1);
    });
    EXPECT_EQ(stored("ExerciseFont"), "Liberation Serif");
    EXPECT_EQ(stored("PraiseFont"), "DejaVu Serif");
    EXPECT_EQ(stored("JokeFont"), "Liberation Mono");
}

TEST_F(FontsDialogTest, SetzenRightAfterChangingTheUseAssignsTheFaceStillSelected)
{
    FontsDialog dialog(nullptr, settings);
    runModal(dialog, [&] {
        click(dialog, QStringLiteral("DejaVu Sans Mono"));
        press(dialog, 106);
        target(dialog, 2);
        press(dialog, 106);
        press(dialog, 1);
    });
    EXPECT_EQ(stored("ExerciseFont"), "DejaVu Sans Mono");
    EXPECT_EQ(stored("PraiseFont"), "Arial");
    EXPECT_EQ(stored("JokeFont"), "DejaVu Sans Mono");
}

TEST_F(FontsDialogTest, CancelAfterSeveralAssignmentsWritesNothing)
{
    for (const bool fileExists : { false, true }) {
        if (fileExists)
            writeIni("zumo.ini", "Fonts", "JokeFont", "DejaVu Serif");
        const QByteArray before = iniBytes();
        for (const Ending ending : { Ending::CancelButton, Ending::Escape }) {
            FontsDialog dialog(nullptr, settings);
            const int result = runModal(dialog, [&] {
                click(dialog, QStringLiteral("DejaVu Sans"));
                press(dialog, 106);
                target(dialog, 2);
                click(dialog, QStringLiteral("Liberation Sans"), true);
                endDialog(dialog, list(dialog), ending);
                EXPECT_FALSE(dialog.isVisible()) << int(ending);
            });
            EXPECT_EQ(result, TemplateDialog::IdCancel) << int(ending);
            EXPECT_EQ(iniBytes(), before) << int(ending) << (fileExists ? " with a file" : " without a file");
        }
    }
}

TEST_F(FontsDialogTest, StoredNamesAreReadUpTo59CharactersAndWrittenBackSo)
{
    const QString long70
        = QStringLiteral("Ein Zeichensatz mit einem sehr langen Namen, ") + QString(25, QLatin1Char('x'));
    ASSERT_EQ(long70.size(), 70);
    writeIni("zumo.ini", "Fonts", "ExerciseFont", long70);
    FontsDialog dialog(nullptr, settings);
    runModal(dialog, [&] {
        EXPECT_EQ(edit(dialog), long70.left(59));
        press(dialog, 1);
    });
    EXPECT_EQ(stored("ExerciseFont"), long70.left(59));
}

TEST_F(FontsDialogTest, CollectedNamesAreCutTo31CharactersAndEndAfter1000)
{
    const QString name40 = QString(40, QLatin1Char('n'));
    QStringList many;
    for (int i = 0; i < 1200; ++i)
        many.append(QStringLiteral("Face %1").arg(i));
    const struct {
        const char* name;
        QStringList families;
        QStringList expected;
    } cases[] = {
        { "kept as they are", { "Zeta", "Alpha", "" }, { "Zeta", "Alpha", "" } },
        { "long names cut", { name40, QString(31, QLatin1Char('k')) },
            { name40.left(31), QString(31, QLatin1Char('k')) } },
        { "first thousand only", many, many.mid(0, 1000) },
        { "a family of two foundries once", { "C059 [UKWN]", "Zeta", "C059 [urw]", "Face [1] Sans" },
            { "C059", "Zeta", "Face [1] Sans" } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(FontsDialog::collectFontNames(c.families), c.expected) << c.name;
}

TEST_F(FontsDialogTest, HelpAsksForContext6)
{
    std::vector<int> asked;
    FontsDialog dialog(
        nullptr, settings, [&](int context) { asked.push_back(context); }, 3098);
    runModal(dialog, [&] { press(dialog, 998); });
    EXPECT_EQ(asked, std::vector<int>({ 6 }));
}
}
