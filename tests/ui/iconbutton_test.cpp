// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/templatedialog.h"
#include "ui/iconbutton.h"

#include <QAccessible>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// Checks an IconButton that replaces an owner-drawn control of a template dialog: its place, its
// label, its drawing and the command it sends. The fixture shows the dialog and waits until it is
// active, then the tests change label, focus or pressed state and read the result from the
// button's own values, from QAccessible or from the pixels of a grabbed picture. The drawing test
// runs once for each combination of pressed and focused, against lists of expected pixels.
const QRgb Black = qRgb(0, 0, 0);
const QRgb White = qRgb(255, 255, 255);
const QRgb Grey = qRgb(128, 128, 128);
const QRgb LightGrey = qRgb(192, 192, 192);
const QRgb Red = qRgb(255, 0, 0);
const QRgb Yellow = qRgb(0xff, 0xd9, 0x3b); // the faces of icons 7779 and 7780

// The rectangles are in dialog units, not pixels. Across, a unit comes to 1.75 pixels here: 20
// units give 35 pixels, and 63 give 110 after rounding.
const DialogTemplate ButtonDialog { 700, QStringLiteral("Knopf"), QRect(0, 0, 200, 60), 8,
    QStringLiteral("MS Sans Serif"), DialogStyle::Caption | DialogStyle::SystemMenu,
    {
        { 1, ControlKind::OwnerDrawButton, QStringLiteral("&Nochmal"), QRect(10, 10, 63, 31) },
        { 2, ControlKind::PushButton, QStringLiteral("Anderer"), QRect(100, 10, 50, 14) },
        { 3, ControlKind::OwnerDrawButton, QStringLiteral("OK"), QRect(100, 30, 20, 20) },
    } };

class IconButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        button = new IconButton(&dialog, 1, 7779);
        dialog.show();
        dialog.activateWindow();
        // A widget has the keyboard focus only while its window is active, so the focused cases
        // would fail without this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }
    QImage grab() { return button->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // The colours found inside the label's rectangle.
    std::set<QRgb> labelColours(const QImage& image)
    {
        // Measures the text as drawn, without a leading ampersand, so that the rectangle fits the
        // visible label. It follows textPos(), and so moves along when the label changes.
        const QFontMetrics metrics(button->font());
        const QRect label(button->textPos(),
            QSize(metrics.horizontalAdvance(IconButton::drawnLabel(button->text())), metrics.height()));
        // The alpha bits are set on each pixel because the constants made with qRgb() carry them;
        // otherwise a lookup with count() would find nothing.
        std::set<QRgb> colours;
        for (int y = label.top(); y <= label.bottom(); ++y) {
            for (int x = label.left(); x <= label.right(); ++x)
                colours.insert(image.pixel(x, y) | 0xff000000);
        }
        return colours;
    }

    TemplateDialog dialog { nullptr, ButtonDialog };
    IconButton* button = nullptr;
};

TEST_F(IconButtonTest, TakesThePlaceOfItsControl)
{
    EXPECT_EQ(dialog.control(1), button);
    EXPECT_EQ(button->objectName(), QStringLiteral("control1"));
    EXPECT_EQ(button->geometry(), QRect(18, 16, 110, 50));
    EXPECT_EQ(button->text(), QStringLiteral("&Nochmal"));
    EXPECT_EQ(button->iconPos(), QPoint(8, 9));
}

TEST_F(IconButtonTest, AssistiveToolsReadTheLabelAsItIsDrawn)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
    ASSERT_TRUE(accessible);
    EXPECT_EQ(accessible->role(), QAccessible::Button);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Nochmal")) << "the template's label";
    const struct {
        const char* label;
        const char* name;
    } cases[] = {
        { "&Nächste", "Nächste" },
        { "OK", "OK" },
        { "Lob & Witz", "Lob & Witz" }, // drawn with its '&', so read with it
        { "&&Abbruch", "&Abbruch" },
    };
    // The interface fetched before is used for all labels, so the name has to follow setLabel()
    // and not be kept from the first reading.
    for (const auto& c : cases) {
        button->setLabel(QString::fromUtf8(c.label));
        EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromUtf8(c.name)) << c.label;
    }
}

struct StateCase {
    const char* name;
    bool pressed;
    bool focused;
    // (x, y) measured from the right or bottom edge when negative
    std::vector<std::pair<QPoint, QRgb>> pixels;
    QRgb labelColour;
};
// GoogleTest finds this by the type of its argument, so it must stay in the namespace of
// StateCase. Failure messages then show the name of the case.
void PrintTo(const StateCase& c, std::ostream* os)
{
    *os << c.name;
}

// A black edge two pixels wide, then a bevel of two pixels, white at the left and top and grey at
// the right and bottom. The two meet in a diagonal: in the row at -3, x = 2 is still white and x =
// 3 already grey.
const std::vector<std::pair<QPoint, QRgb>> Raised {
    { { 0, 0 }, Black }, { { 1, 20 }, Black }, { { -1, 20 }, Black }, { { -2, -2 }, Black },
    { { 2, 2 }, White }, { { 3, 30 }, White }, { { 2, -3 }, White }, { { 3, -3 }, Grey }, // left edge
    { { 60, 2 }, White }, { { -4, 3 }, White }, { { -3, 3 }, Grey }, // top edge
    { { -3, 20 }, Grey }, { { -4, 20 }, Grey }, { { 60, -3 }, Grey }, { { 60, -4 }, Grey }, // shadows
    { { 5, 5 }, LightGrey }, { { -5, -5 }, LightGrey }, // face
};
// Pressed: the black edge stays, but the places of the bevel have the colour of the face.
const std::vector<std::pair<QPoint, QRgb>> Flat {
    { { 0, 0 }, Black },
    { { 1, 20 }, Black },
    { { -1, 20 }, Black },
    { { -2, -2 }, Black },
    { { 2, 2 }, LightGrey },
    { { 3, 30 }, LightGrey },
    { { 3, -3 }, LightGrey },
    { { 60, 3 }, LightGrey },
    { { -3, 20 }, LightGrey },
    { { -4, 20 }, LightGrey },
    { { 60, -3 }, LightGrey },
    { { 5, 5 }, LightGrey },
};

class IconButtonStates : public IconButtonTest, public ::testing::WithParamInterface<StateCase> { };

TEST_P(IconButtonStates, DrawsBevelIconAndLabel)
{
    const StateCase& c = GetParam();
    (c.focused ? static_cast<QWidget*>(button) : dialog.control(2))->setFocus();
    // Focus decides the label's colour and the dotted frame, so a wrong focus ends the test before
    // any pixel is compared.
    ASSERT_EQ(button->hasFocus(), c.focused);
    // Only sets the pressed look; a real click would finish the dialog.
    button->setDown(c.pressed);
    const QImage image = grab();
    for (const auto& [at, colour] : c.pixels) {
        // In a picture 110 pixels wide, x = -3 becomes 107.
        const QPoint p(
            at.x() < 0 ? image.width() + at.x() : at.x(), at.y() < 0 ? image.height() + at.y() : at.y());
        EXPECT_EQ(image.pixel(p) & 0xffffff, colour & 0xffffff) << p.x() << "," << p.y();
    }
    // The icon: transparent corner on the face, yellow in the middle.
    const QPoint icon = button->iconPos();
    EXPECT_EQ(image.pixel(icon) & 0xffffff, LightGrey & 0xffffff);
    EXPECT_EQ(image.pixel(icon + QPoint(16, 16)) & 0xffffff, Yellow & 0xffffff);
    // The label on its light grey ground.
    EXPECT_EQ(labelColours(image).count(c.labelColour), 1u);
    // The set tells only whether a colour occurs. The other label colour must be missing
    // altogether, so a label drawn twice in different colours would fail.
    EXPECT_EQ(labelColours(image).count(c.labelColour == Red ? Black : Red), 0u);
    EXPECT_EQ(labelColours(image).count(LightGrey), 1u);
    // Focus shows as a dotted frame on the face inside the bevel: every other
    // pixel of the inset outline black when focused, the whole outline face
    // grey when not.
    const QRect ring = image.rect().adjusted(IconButton::FocusFrameInset, IconButton::FocusFrameInset,
        -IconButton::FocusFrameInset, -IconButton::FocusFrameInset);
    for (int x = ring.left(); x <= ring.right(); ++x) {
        for (int y = ring.top(); y <= ring.bottom(); ++y) {
            if (x != ring.left() && x != ring.right() && y != ring.top() && y != ring.bottom())
                continue;
            // The dots are counted from the ring's top left corner, which is black itself; its
            // neighbours to the right and below are not.
            const bool dot = c.focused && (x + y - ring.left() - ring.top()) % 2 == 0;
            ASSERT_EQ(image.pixel(x, y) & 0xffffff, (dot ? Black : LightGrey) & 0xffffff) << x << "," << y;
        }
    }
}

// The last argument names the cases after StateCase::name, so the names must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(States, IconButtonStates,
    ::testing::Values(StateCase { "Released", false, false, Raised, Black },
        StateCase { "ReleasedFocused", false, true, Raised, Red },
        StateCase { "Pressed", true, false, Flat, Black },
        StateCase { "PressedFocused", true, true, Flat, Red }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IconButtonTest, RelabelCentresTheNewLabel)
{
    const QFontMetrics metrics(button->font());
    button->setLabel(QStringLiteral("&OK"));
    const int okX = button->textPos().x();
    button->setLabel(QStringLiteral("&Nächste"));
    const int nextX = button->textPos().x();
    EXPECT_EQ(button->text(), QStringLiteral("&Nächste"));
    const int okWidth = metrics.horizontalAdvance(QStringLiteral("OK"));
    const int nextWidth = metrics.horizontalAdvance(QStringLiteral("Nächste"));
    // The label is centred in the 70 pixels right of x = 40: a width of 20 gives (110 - 20 - 40) /
    // 2 + 40 = 65, and a width of 50 gives 50.
    EXPECT_EQ(okX, (110 - okWidth - 40) / 2 + 40);
    EXPECT_EQ(nextX, (110 - nextWidth - 40) / 2 + 40);
    EXPECT_EQ(button->textPos().y(), (50 - metrics.height()) / 2);

    // The new label is drawn from its own place on; the face left of it is bare.
    dialog.control(2)->setFocus();
    const QImage image = grab();
    // Looks along one row just above the baseline, where remains of a label drawn further left
    // would show.
    for (int x = 41; x < nextX; ++x)
        EXPECT_EQ(
            image.pixel(x, button->textPos().y() + metrics.ascent() - 2) & 0xffffff, LightGrey & 0xffffff)
            << x;
    EXPECT_EQ(labelColours(image).count(Black), 1u);
}

TEST(IconButtonLabel, OnlyALeadingAmpersandIsLeftOut)
{
    struct Case {
        const char* label;
        const char* drawn;
    };
    // One ampersand goes, and only from the front: "&&x" keeps its second, and "Ab&bruch" stays
    // whole.
    for (const Case& c : { Case { "OK", "OK" }, Case { "&OK", "OK" }, Case { "&Nächste", "Nächste" },
             Case { "Ab&bruch", "Ab&bruch" }, Case { "&&x", "&x" }, Case { "", "" } })
        EXPECT_EQ(IconButton::drawnLabel(QString::fromUtf8(c.label)), QString::fromUtf8(c.drawn)) << c.label;
}

TEST_F(IconButtonTest, NarrowButtonPutsTheLabelLeftOfTheIconEdge)
{
    auto* narrow = new IconButton(&dialog, 3, 7780);
    ASSERT_EQ(narrow->width(), 35);
    // With a label 16 pixels wide, (35 - 16 - 40) / 2 is -21 / 2 = -10, so the text starts at 30.
    // Rounding down would give 29.
    const int labelWidth = QFontMetrics(narrow->font()).horizontalAdvance(QStringLiteral("OK"));
    // (35 - w - 40) / 2 is negative and truncates toward zero.
    EXPECT_EQ(narrow->textPos().x(), 40 - (labelWidth + 5) / 2);
    EXPECT_LT(narrow->textPos().x(), 40);
    EXPECT_FALSE(narrow->grab().isNull());
}

TEST_F(IconButtonTest, ClickSendsTheControlsCommand)
{
    // Starts at 0 so that the 1 can only come from the finished signal, which carries the number
    // of the clicked control.
    int result = 0;
    QObject::connect(&dialog, &QDialog::finished, [&](int r) { result = r; });
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(result, 1);
}
}
