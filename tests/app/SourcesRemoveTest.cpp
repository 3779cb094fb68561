// Removing sources: the selected line by Button2 or the Delete key (whatever
// modifiers are held), nothing when none is selected; clearing the list
// without a question.

#include "SourcesFixture.h"

namespace {

// Drives the removal handlers of the source list with real key and mouse events, and once by
// calling the key handler directly. The table tests refill ListBox1 and set its selection for each
// row, then compare the whole list, so no row depends on the one before it. The paths serve as
// plain list text and need not exist on disk.
const std::vector<std::string> ThreeLines = {"/a", "/b", "/c"};

struct KeyRow {
    const char* Name;
    // An ItemIndex: 0 is "/a", 2 is "/c", and -1 means that no line is selected.
    int Selected;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    // Two presses from index 1 show that the selection is gone after a removal: the first takes
    // "/b", and the second must not go on to "/c".
    int Presses;
    std::vector<std::string> Expected;
};

TEST_F(SourcesTest, TheDeleteKeyRemovesTheSelectedLineWhateverModifiersAreHeld)
{
    const std::vector<KeyRow> rows = {
        {"Delete", 1, Qt::Key_Delete, Qt::NoModifier, 1, {"/a", "/c"}},
        {"Ctrl+Delete", 1, Qt::Key_Delete, Qt::ControlModifier, 1, {"/a", "/c"}},
        {"Shift+Delete", 0, Qt::Key_Delete, Qt::ShiftModifier, 1, {"/b", "/c"}},
        {"Alt+Delete", 2, Qt::Key_Delete, Qt::AltModifier, 1, {"/a", "/b"}},
        {"Delete twice removes one line: none is selected after it", 1, Qt::Key_Delete, Qt::NoModifier, 2,
         {"/a", "/c"}},
        {"Delete with nothing selected", -1, Qt::Key_Delete, Qt::NoModifier, 1, ThreeLines},
        {"another key", 1, Qt::Key_Backspace, Qt::NoModifier, 1, ThreeLines},
    };
    for (const KeyRow& row : rows) {
        SCOPED_TRACE(row.Name);
        SetLines(*Form1->ListBox1, ThreeLines);
        Form1->ListBox1->ItemIndex = row.Selected;
        // Without this check, a selection that did not take would let the nothing-selected row
        // pass for the wrong reason.
        ASSERT_EQ(Form1->ListBox1->ItemIndex, row.Selected);

        for (int i = 0; i < row.Presses; ++i) QTest::keyClick(Form1->ListBox1, row.Key, row.Modifiers);

        EXPECT_EQ(Sources(), row.Expected);
        EXPECT_TRUE(Boxes.Shown.empty());
    }
}

// The key goes on to the list unchanged.
TEST_F(SourcesTest, TheDeleteKeyIsLeftAsItCame)
{
    SetLines(*Form1->ListBox1, ThreeLines);
    Form1->ListBox1->ItemIndex = 0;
    // A VCL key handler gets the key by reference and swallows it by setting it to 0, so the
    // handler is called directly with a variable that can be read afterwards.
    WORD key = VK_DELETE;

    Form1->ListBox1KeyDown(Form1->ListBox1, key, TShiftState{ssCtrl});

    EXPECT_EQ(key, VK_DELETE);
    EXPECT_EQ(Sources(), (std::vector<std::string>{"/b", "/c"}));
}

struct ButtonRow {
    const char* Name;
    int Selected;
    std::vector<std::string> Expected;
};

TEST_F(SourcesTest, Button2RemovesTheSelectedLineOnlyAndAsksNothing)
{
    const std::vector<ButtonRow> rows = {
        {"the first selected", 0, {"/b", "/c"}},
        {"the last selected", 2, {"/a", "/b"}},
        {"nothing selected", -1, ThreeLines},
    };
    for (const ButtonRow& row : rows) {
        SCOPED_TRACE(row.Name);
        SetLines(*Form1->ListBox1, ThreeLines);
        Form1->ListBox1->ItemIndex = row.Selected;

        QTest::mouseClick(Form1->Button2, Qt::LeftButton);

        EXPECT_EQ(Sources(), row.Expected);
        // Holds after a removal too: no neighbouring line becomes selected, so a second click has
        // nothing to remove.
        EXPECT_EQ(Form1->ListBox1->ItemIndex, -1);
        EXPECT_TRUE(Boxes.Shown.empty());
    }
}

// Clearing empties the source list at once and touches neither the staging
// list nor the destination list.
TEST_F(SourcesTest, Button6ClearsTheSourceListAloneWithoutAQuestion)
{
    // The second case clears a list that is already empty, which must be just as silent.
    const std::vector<std::vector<std::string>> befores = {ThreeLines, {}};
    for (const std::vector<std::string>& before : befores) {
        SCOPED_TRACE(before.size());
        SetLines(*Form1->ListBox1, before);
        SetLines(*Form1->ListBox2, {"/dest/"});
        SetLines(*Form1->ListBox3, {"/staged"});

        QTest::mouseClick(Form1->Button6, Qt::LeftButton);

        EXPECT_TRUE(Sources().empty());
        // The widget's own row count is checked beside the strings, so that the two cannot
        // disagree.
        EXPECT_EQ(Form1->ListBox1->count(), 0);
        EXPECT_EQ(Form1->ListBox2->Items->Lines_(), std::vector<std::string>{"/dest/"});
        EXPECT_EQ(Staged(), std::vector<std::string>{"/staged"});
        EXPECT_TRUE(Boxes.Shown.empty());
    }
}

}  // namespace
