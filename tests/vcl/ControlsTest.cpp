// The speed button's presses and look, the popup menu, hints, the page
// control's pages and the progress bar.

#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>
#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/Menus.h"

namespace {

// One OnMouseDown call as the handler received it, kept so that the number of calls and their
// arguments can be checked afterwards.
struct Press {
    TMouseButton Button;
    TShiftState Shift;
    int X, Y;
};

// A press to send (Button, Modifiers) and the arguments the handler should get for it (Expected,
// Shift).
struct PressRow {
    const char* Name;
    Qt::MouseButton Button;
    Qt::KeyboardModifiers Modifiers;
    TMouseButton Expected;
    TShiftState Shift;
};

TEST(SpeedButtonTest, EveryMouseButtonsPressRunsOnMouseDownAtThePressPoint)
{
    // The expected shift state holds the pressed button itself besides the keys: a plain left
    // press gives {ssLeft}, the middle button with Ctrl gives {ssMiddle, ssCtrl}.
    const std::vector<PressRow> rows = {
        {"left", Qt::LeftButton, Qt::NoModifier, mbLeft, {ssLeft}},
        {"right", Qt::RightButton, Qt::NoModifier, mbRight, {ssRight}},
        {"middle with Ctrl", Qt::MiddleButton, Qt::ControlModifier, mbMiddle, {ssMiddle, ssCtrl}},
    };
    for (const PressRow& row : rows) {
        SCOPED_TRACE(row.Name);
        TSpeedButton button;
        button.resize(23, 22);
        button.show();
        std::vector<Press> presses;
        QObject::connect(&button, &TSpeedButton::OnMouseDown, [&](TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
            EXPECT_EQ(Sender, &button);
            presses.push_back({Button, Shift, X, Y});
        });
        QTest::mousePress(&button, row.Button, row.Modifiers, QPoint(5, 7));
        ASSERT_EQ(presses.size(), 1u) << "the press itself runs it, not the release";
        QTest::mouseRelease(&button, row.Button, row.Modifiers, QPoint(5, 7));
        // Still one call, so the release added none. Being an ASSERT, it also guards the reads of
        // presses[0] below.
        ASSERT_EQ(presses.size(), 1u);
        EXPECT_EQ(presses[0].Button, row.Expected);
        EXPECT_TRUE(presses[0].Shift == row.Shift);
        EXPECT_EQ(presses[0].X, 5);
        EXPECT_EQ(presses[0].Y, 7);
    }
}

TEST(SpeedButtonTest, ADisabledButtonTakesNoPressesAndNoButtonTakesTheFocus)
{
    TSpeedButton button;
    button.show();
    int presses = 0;
    // The handler takes no arguments, which Qt allows for a signal that has some; only the number
    // of calls matters here.
    QObject::connect(&button, &TSpeedButton::OnMouseDown, [&] { ++presses; });
    button.Enabled = false;
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(presses, 0);
    // The same click on the enabled button shows that the zero above came from the disabled state
    // and not from a click that missed.
    button.Enabled = true;
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(button.focusPolicy(), Qt::NoFocus);
}

TEST(SpeedButtonTest, TheHintShowsOnlyWhereShowHintAsksForIt)
{
    for (bool showHint : {true, false}) {
        TSpeedButton button;
        button.setProperty("Hint", QStringLiteral("立即清空"));
        button.setProperty("ShowHint", showHint);
        // Both properties are set before Loaded, after which the tool tip must reflect them.
        // Without ShowHint it stays empty although there is a Hint.
        button.Loaded();
        EXPECT_EQ(button.toolTip(), showHint ? QStringLiteral("立即清空") : QString());
    }
}

// A speed button that is not flat shows a button frame also while the pointer
// is elsewhere, so that the user sees it can be pressed: its edge differs from
// the group it is drawn on.
TEST(SpeedButtonTest, IsDrawnWithAButtonFrame)
{
    QWidget group;
    group.resize(60, 40);
    auto* button = new TSpeedButton(&group);
    button->Caption = "...";
    button->setGeometry(20, 10, 23, 22);
    group.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&group));
    const QImage image = group.grab().toImage();
    // The button starts at (20, 10), so the pixel at (5, 5) is bare group background.
    const QRgb background = image.pixel(5, 5);
    int framed = 0;
    int edge = 0;
    // The button covers x 20 to 42 and y 10 to 31. The first loop visits its top and bottom rows
    // (2 * 23 = 46 pixels), the second its left and right columns (2 * 22 = 44), so edge ends at
    // 90 with each corner counted twice.
    for (int x = 20; x < 43; ++x)
        for (int y : {10, 31}) framed += image.pixel(x, y) != background, ++edge;
    for (int y = 10; y < 32; ++y)
        for (int x : {20, 42}) framed += image.pixel(x, y) != background, ++edge;
    // 90 * 3 / 4 is 67 in whole numbers, so at least 68 edge pixels must differ; the rest may
    // match the background, as at rounded corners.
    EXPECT_GT(framed, edge * 3 / 4) << framed << " of " << edge << " edge pixels show a frame";
}

// The tab row takes the same height whatever the font, so the pages of a
// control at its design size keep their designed size.
TEST(PageControlTest, ThePagesKeepTheirSizeWhateverTheFont)
{
    for (int points : {9, 16}) {
        SCOPED_TRACE(points);
        TPageControl pages;
        QFont font = pages.font();
        font.setPointSize(points);
        pages.setFont(font);
        auto* first = new TTabSheet;
        auto* second = new TTabSheet;
        pages.addTab(first, QStringLiteral("开始使用"));
        pages.addTab(second, QStringLiteral("帮助及使用技巧"));
        pages.resize(752, 543);
        pages.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&pages));
        // The page's place is taken in the page control's coordinates. Of 752 x 543, 4 pixels go
        // at the left, right and bottom and 27 at the top: 752 - 8 = 744 and 543 - 27 - 4 = 512.
        EXPECT_EQ(QRect(first->mapTo(&pages, QPoint()), first->size()), QRect(4, 27, 744, 512));
        // The second page is measured only once it is the active one and pending events have run,
        // so that its layout is up to date.
        pages.ActivePageIndex = 1;
        QApplication::processEvents();
        EXPECT_EQ(QRect(second->mapTo(&pages, QPoint()), second->size()), QRect(4, 27, 744, 512));
    }
}

TEST(PopupMenuTest, PopupOpensWithItsTopLeftCornerAtThePointAndAnItemRunsOnClick)
{
    TPopupMenu menu;
    auto* item = new TMenuItem(&menu);
    item->setText(QStringLiteral("立即清空"));
    int clicks = 0;
    QObject::connect(item, &TMenuItem::OnClick, [&](TObject* Sender) {
        EXPECT_EQ(Sender, item);
        ++clicks;
    });
    // Nothing here adds the item to the menu explicitly: constructing it with the menu as parent
    // has to be enough.
    ASSERT_EQ(menu.actions().size(), 1);

    menu.Popup(100, 80);
    // The menu must be on screen before the click, which is aimed at the item's centre in the
    // menu's own coordinates.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    EXPECT_EQ(menu.pos(), QPoint(100, 80));
    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(item).center());
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(menu.isVisible());
}

TEST(ProgressBarTest, PositionStaysWithinZeroToHundredAndNoTextShows)
{
    TProgressBar bar;
    EXPECT_EQ(bar.Position, 0);
    EXPECT_FALSE(bar.isTextVisible());
    // Each pair is the value set and the value read back. One bar serves all rows, so -5 comes
    // after 100 and 400 after 0: a bar that merely ignored values out of range would keep the old
    // position and fail both.
    const std::vector<std::pair<int, int>> rows = {{50, 50}, {100, 100}, {-5, 0}, {400, 100}, {0, 0}};
    for (auto [set, expected] : rows) {
        bar.Position = set;
        EXPECT_EQ(bar.Position, expected) << "set to " << set;
    }
}

}  // namespace
