// TCheckBox runs OnClick once for every change of state, from code or from
// the user, with the new state already in place; TRadioButton groups by parent.

#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <vector>
#include "vcl/StdCtrls.h"

namespace {

// Records the box's state at each OnClick, so that comparing one list checks the number of calls,
// their order and that the new state was already in place.
class CheckBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QObject::connect(&Box, &TCheckBox::OnClick, [this](TObject* Sender) {
            EXPECT_EQ(Sender, &Box);
            Seen.push_back(Box.Checked);
            // Comes after the recording, so a call nested inside this one is listed behind it.
            if (WhileClicked) WhileClicked();
        });
        Box.setText(QStringLiteral("box"));
        // The fixed size puts the clicks at (8, 10) inside the box, at half its height.
        Box.resize(120, 20);
        Box.show();
    }

    TCheckBox Box;
    std::vector<bool> Seen;  // the state each OnClick found
    std::function<void()> WhileClicked;
};

// Set holds the values assigned in turn, Expected the states OnClick should find; an empty
// Expected means no call at all.
struct Assignments {
    const char* Name;
    std::vector<bool> Set;
    std::vector<bool> Expected;
};

TEST_F(CheckBoxTest, SettingCheckedFromCodeRunsOnClickOncePerChange)
{
    const std::vector<Assignments> rows = {
        {"tick", {true}, {true}},
        {"tick twice", {true, true}, {true}},
        {"untick an unticked box", {false}, {}},
        {"tick then untick", {true, false}, {true, false}},
        {"tick, untick, untick, tick", {true, false, false, true}, {true, false, true}},
    };
    for (const Assignments& row : rows) {
        SCOPED_TRACE(row.Name);
        // The reset comes before the clear because it can run OnClick itself: the "tick" row
        // leaves the box ticked, so the next row's reset records a false that must not count.
        Box.Checked = false;
        Seen.clear();
        // In the last row the second false changes nothing, so four assignments give three calls:
        // true, false, true.
        for (bool value : row.Set) Box.Checked = value;
        EXPECT_EQ(Seen, row.Expected);
    }
}

TEST_F(CheckBoxTest, TheUsersClicksAndKeysRunOnClickWithTheNewState)
{
    QTest::mouseClick(&Box, Qt::LeftButton, {}, QPoint(8, 10));
    QTest::mouseClick(&Box, Qt::LeftButton, {}, QPoint(8, 10));
    QTest::keyClick(&Box, Qt::Key_Space);
    // The box starts unticked, so two clicks and the space key toggle it to true, false and true.
    EXPECT_EQ(Seen, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(Box.Checked);
}

// The emptying's warning answered No: the handler unticks the box it was
// called for, which runs it once more and no further.
TEST_F(CheckBoxTest, AHandlerThatUnticksTheBoxRunsOnceMore)
{
    // The click records true, then the assignment runs OnClick again before the first call has
    // ended. That nested call records false, finds the box unticked and assigns nothing.
    WhileClicked = [this] {
        if (Box.Checked) Box.Checked = false;
    };
    QTest::mouseClick(&Box, Qt::LeftButton, {}, QPoint(8, 10));
    EXPECT_EQ(Seen, (std::vector<bool>{true, false}));
    EXPECT_FALSE(Box.Checked);
}

TEST(RadioButtonTest, TheButtonsOfOneParentFormOneGroup)
{
    TGroupBox first, second;
    TRadioButton a1(&first), a2(&first), a3(&first);
    TRadioButton b1(&second), b2(&second);
    for (TRadioButton* button : {&a1, &a2, &a3, &b1, &b2}) button->setText(QStringLiteral("radio"));
    // Only a2 is moved, giving it a place apart from the other buttons of its group.
    a2.move(0, 20);
    first.show();
    second.show();
    a1.Checked = true;
    b1.Checked = true;

    // a1 is selected at this point, so this must clear it, while b1 shows that the effect ends at
    // the parent.
    a3.Checked = true;
    EXPECT_FALSE(a1.Checked);
    EXPECT_FALSE(a2.Checked);
    EXPECT_TRUE(a3.Checked);
    EXPECT_TRUE(b1.Checked) << "another parent's group is not touched";

    QTest::mouseClick(&a2, Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_TRUE(a2.Checked);
    EXPECT_FALSE(a3.Checked);
    EXPECT_TRUE(b1.Checked);

    // Unlike a check box, a selected radio button is not toggled by a click; otherwise the group
    // would be left with none selected.
    QTest::mouseClick(&a2, Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_TRUE(a2.Checked) << "clicking the selected button keeps one selected";
}

}  // namespace
