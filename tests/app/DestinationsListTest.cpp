// The destination list's commands on the real main window: adding through
// the folder chooser (answered by a script here), removing, the Delete key,
// clearing, and the "..." button that follows the list.

#include <QTest>
#include <functional>
#include <string>
#include <vector>
#include "DestinationsFixture.h"
#include "rtl/SysUtils.h"
#include "support/ScriptedPresenter.h"

namespace {

// Each test writes the lists of the global Form1 directly, runs one command by click or key, then
// compares the lists, the button's visibility and the cursor with what it expects. For adding, a
// script is handed to ChooseWith first and runs inside the chooser that ClickAdd opens, so the two
// calls must come in that order. Table rows within a test share one window, so each pass sets
// again the state its checks depend on.
std::string Upper(std::string S)
{
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char can hold for bytes above 0x7F, such as those of a UTF-8 path.
    for (char& c : S) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return S;
}

// Replaces the lines through Items and not through a command of the form, so a test that needs a
// known button state sets that separately.
void SetLines(TListBox& List, const std::vector<std::string>& Lines)
{
    List.Items->Clear();
    for (const std::string& line : Lines) List.Items->Add(line);
}

class DestinationListTest : public DestinationsTest {
protected:
    // Chooses Path (a folder of the desktop, or "/" below the computer) in
    // the chooser, with or without the box, and closes it with OK.
    void ChooseFolder(const std::string& Path, bool WithSubfolders)
    {
        // Path and WithSubfolders are captured by value because the script runs later, during
        // ClickAdd, when ChooseFolder has returned and its parameters no longer exist.
        ChooseWith([Path, WithSubfolders](TForm2& Dialog) {
            // The computer's node is read when it is first opened.
            for (int i = 0; i < Dialog.ShellTreeView1->topLevelItem(0)->childCount(); ++i)
                Dialog.ShellTreeView1->topLevelItem(0)->child(i)->setExpanded(true);
            QTreeWidgetItem* node = NodeOf(Path);
            // A fatal ASSERT cannot stand here: it expands to a plain return, and this lambda has
            // to return a modal result.
            EXPECT_NE(node, nullptr) << Path;
            Select(node);
            Dialog.CheckBox1->Checked = WithSubfolders;
            return mrOk;
        });
    }
};

struct AddRow {
    const char* Name;
    const char* Chosen;                  // below the desktop; "/" for the file system root
    std::vector<std::string> Listed;     // ListBox2 before; "@" stands for the desktop folder
    std::vector<std::string> Expected;   // ListBox2 after
};

// Every row starts with a hidden button and a stale staging line, so the checks at the end can
// pass only through what the command did in that row.
TEST_F(DestinationListTest, AddingAppendsTheChosenFolderWithOneTrailingDelimiterUnlessListed)
{
    Tree.Folder("home/Desktop/dest/sub");
    const std::vector<AddRow> rows = {
        {"a new folder", "dest", {"/x/"}, {"/x/", "@/dest/"}},
        {"the file system root keeps its single delimiter", "/", {}, {"/"}},
        {"listed already", "dest", {"@/dest/"}, {"@/dest/"}},
        // Names that differ only in case are two folders here.
        {"listed in another case: another folder", "dest", {"@/DEST/"}, {"@/DEST/", "@/dest/"}},
        {"listed without the delimiter", "dest", {"@/dest"}, {"@/dest", "@/dest/"}},
    };
    // Turns a table line into a real path. "@/dest/" becomes Desktop + "/dest/", while "@/DEST/"
    // gets the whole desktop path in upper case, so that it differs from the chosen folder in
    // nothing but case. A line without "@", such as "/x/", passes unchanged.
    auto expand = [this](std::string Line) {
        if (Line.rfind("@", 0) == 0) Line = (Line.find("DEST") != std::string::npos ? Upper(Desktop) : Desktop) + Line.substr(1);
        return Line;
    };
    for (const AddRow& row : rows) {
        SCOPED_TRACE(row.Name);
        std::vector<std::string> listed, expected;
        for (const std::string& line : row.Listed) listed.push_back(expand(line));
        for (const std::string& line : row.Expected) expected.push_back(expand(line));
        SetLines(*Form1->ListBox2, listed);
        // This line must be gone afterwards, which shows that the command replaces the staging
        // list and does not append to it.
        SetLines(*Form1->ListBox3, {"left from before"});
        Form1->BtnEmptyDestFolder->Visible = false;
        const std::string chosen = std::string(row.Chosen) == "/" ? "/" : Desktop + "/" + row.Chosen;
        // The root already ends in its delimiter, so "/" stays "/", while "dest" is staged as
        // Desktop + "/dest/".
        const std::string staged = chosen == "/" ? "/" : chosen + "/";
        ChooseFolder(chosen, false);

        ClickAdd();

        EXPECT_EQ(Destinations(), expected);
        // The staging list holds the chosen folder even in the row where ListBox2 already had it
        // and gained no line.
        EXPECT_EQ(Form1->ListBox3->Items->Lines_(), std::vector<std::string>{staged});
        // Shown whether or not a line was appended.
        EXPECT_TRUE(Form1->BtnEmptyDestFolder->Visible);
        EXPECT_EQ(Screen->Cursor, crDefault);
        EXPECT_FALSE(HourglassShown());
    }
}

// The nesting dest/a/b gives exactly three lines, parent before child. Unlike the single-folder
// case, the staging list must end empty.
TEST_F(DestinationListTest, WithTheBoxTickedTheFolderAndItsSubfoldersAreCollectedUnderTheHourglass)
{
    Tree.Folder("home/Desktop/dest/a/b");
    SetLines(*Form1->ListBox3, {"left from before"});
    ChooseFolder(Desktop + "/dest", true);
    // Records, for each paint of the watched widget, whether the hourglass was on at that moment.
    // Checking the cursor after the command would not do, because by then it is back to the
    // default.
    struct HourglassAtPaint : QObject {
        std::vector<bool> Shown;
        bool eventFilter(QObject*, QEvent* Event) override
        {
            if (Event->type() == QEvent::Paint) Shown.push_back(Screen->Cursor == crHourGlass && HourglassShown());
            // Returning false lets the paint go on to the list; true would swallow it.
            return false;
        }
    } watch;
    // A Qt scroll area paints its contents on the viewport, so a filter on the list widget itself
    // would miss these events.
    Form1->ListBox2->viewport()->installEventFilter(&watch);

    ClickAdd();
    // Removed at once, so that a later paint under the restored cursor does not add a false entry.
    Form1->ListBox2->viewport()->removeEventFilter(&watch);

    const std::string dest = Desktop + "/dest/";
    EXPECT_EQ(Destinations(), (std::vector<std::string>{dest, dest + "a/", dest + "a/b/"}));
    EXPECT_TRUE(Form1->ListBox3->Items->Lines_().empty());
    // Without this check a list that was never painted would pass, since the next line would
    // compare two empty vectors.
    ASSERT_FALSE(watch.Shown.empty());
    // After three paints, for example, the record must be {true, true, true}; a single paint
    // without the hourglass fails the test.
    EXPECT_EQ(watch.Shown, std::vector<bool>(watch.Shown.size(), true));
    EXPECT_TRUE(Form1->BtnEmptyDestFolder->Visible);
    EXPECT_EQ(Screen->Cursor, crDefault);
    EXPECT_FALSE(HourglassShown());
}

struct NothingRow {
    const char* Name;
    // Runs inside the chooser and returns its modal result. It is a std::function and not a plain
    // pointer because some rows capture the fixture.
    std::function<int(TForm2&, TempTree&)> Choose;
};

// Three rows close with OK but yield no existing folder, and one cancels. In each case both lists,
// the hidden button and the cursor must stay as they were set.
TEST_F(DestinationListTest, NoExistingFolderChosenChangesNothingAndLeavesTheCursorAlone)
{
    Tree.Folder("home/Desktop/dest");
    const std::vector<NothingRow> rows = {
        {"the computer, a virtual folder",
         [](TForm2&, TempTree&) {
             QTreeWidgetItem* root = Form2->ShellTreeView1->topLevelItem(0);
             QTreeWidgetItem* computer = ChildNamed(Form2->ShellTreeView1, root, QStringLiteral("计算机"));
             EXPECT_NE(computer, nullptr);
             Select(computer);
             EXPECT_FALSE(DirectoryExists(Form2->ShellTreeView1->Path()));
             return mrOk;
         }},
        {"nothing selected",
         [](TForm2& Dialog, TempTree&) {
             Dialog.ShellTreeView1->setCurrentItem(nullptr);
             Dialog.ShellTreeView1->clearSelection();
             EXPECT_EQ(Dialog.ShellTreeView1->Path(), "");
             return mrOk;
         }},
        {"the chosen folder removed before OK",
         [this](TForm2&, TempTree& T) {
             Select(NodeOf(Desktop + "/dest"));
             // rmdir works because dest was created empty. It runs after the selection, so the
             // tree still has the node while the folder is gone from the disk. The Cancel row that
             // follows selects the desktop itself and does not need dest.
             rmdir(T.Path("home/Desktop/dest").c_str());
             return mrOk;
         }},
        {"Cancel",
         [this](TForm2&, TempTree&) {
             Select(NodeOf(Desktop));
             return mrCancel;
         }},
    };
    for (const NothingRow& row : rows) {
        SCOPED_TRACE(row.Name);
        SetLines(*Form1->ListBox2, {"/x/"});
        SetLines(*Form1->ListBox3, {"staged"});
        Form1->BtnEmptyDestFolder->Visible = false;
        // An hourglass that someone else set: the command must not take it away.
        Screen->Cursor = crHourGlass;
        // Wraps the row's function to pass it the fixture's tree. Capturing by reference is fine
        // here, as ClickAdd runs the script within the same pass.
        ChooseWith([&](TForm2& Dialog) { return row.Choose(Dialog, Tree); });

        ClickAdd();

        EXPECT_EQ(Destinations(), std::vector<std::string>{"/x/"});
        EXPECT_EQ(Form1->ListBox3->Items->Lines_(), std::vector<std::string>{"staged"});
        EXPECT_FALSE(Form1->BtnEmptyDestFolder->Visible);
        EXPECT_EQ(Screen->Cursor, crHourGlass);
        EXPECT_TRUE(HourglassShown());
        // Put back by hand, since the command is expected to leave this cursor in place and it
        // would otherwise carry over.
        Screen->Cursor = crDefault;
    }
}

struct FullRow {
    const char* Name;
    bool WithSubfolders;
    TListBox* (*Full)();  // the list that refuses lines
    // The number of lines the list accepts: with 2, the third line is refused; with 0, the first.
    int Limit;
    // Zero for the full staging list too, although ListBox2 has no limit in that row: a failure
    // there must leave no line in ListBox2.
    size_t Kept;          // lines of ListBox2 afterwards
};

TEST_F(DestinationListTest, AListThatRefusesALineEndsTheAddingWithTheErrorShownAndTheCursorBack)
{
    Tree.Folder("home/Desktop/dest/B/D");
    Tree.Folder("home/Desktop/dest/C");
    const std::vector<FullRow> rows = {
        {"ListBox2 full in the middle of the collection", true, [] { return Form1->ListBox2; }, 2, 2},
        {"ListBox2 full for the single folder", false, [] { return Form1->ListBox2; }, 0, 0},
        {"the staging list full", false, [] { return Form1->ListBox3; }, 0, 0},
    };
    // The order in which a directory reports its entries is not fixed, so B or C may come first.
    // Either way the third line is refused: with B first it is B/D, one level deeper, and with C
    // first it is B.
    const std::vector<std::string> order = ReportedSubfolders(Desktop + "/dest");
    for (const FullRow& row : rows) {
        SCOPED_TRACE(row.Name);
        SetLines(*Form1->ListBox2, {});
        Form1->BtnEmptyDestFolder->Visible = false;
        row.Full()->Items->SetLineLimit(row.Limit);
        ChooseFolder(Desktop + "/dest", row.WithSubfolders);
        // Created anew for each row, so the count of shown boxes below covers this row's command
        // alone.
        ScriptedPresenter boxes;

        ClickAdd();
        // Lifted before the first ASSERT, which would leave the test with the limit still set. The
        // next row also has to start with both lists unlimited.
        row.Full()->Items->SetLineLimit(-1);

        ASSERT_EQ(boxes.Shown.size(), 1u);
        EXPECT_EQ(boxes.Shown[0].Text, "Unable to insert a line");
        EXPECT_EQ(boxes.Shown[0].Caption, AnsiString(Application->Title));
        EXPECT_EQ(boxes.Shown[0].Type, UINT(MB_ICONERROR | MB_OK));
        // The walk ends at every depth; what it appended stays.
        const std::vector<std::string> walk{Desktop + "/dest/", Desktop + "/dest/" + order.at(0) + "/"};
        // Takes the first Kept lines of the walk: 2 gives dest and its first reported subfolder, 0
        // gives an empty list.
        EXPECT_EQ(Destinations(), std::vector<std::string>(walk.begin(), walk.begin() + row.Kept));
        // An adding that ends in an error does not show the button, even when some lines were
        // appended before it.
        EXPECT_FALSE(Form1->BtnEmptyDestFolder->Visible);
        EXPECT_EQ(Screen->Cursor, crDefault);
        EXPECT_FALSE(HourglassShown());
    }
}

struct RemoveRow {
    const char* Name;
    std::vector<std::string> Lines;
    int Selected;  // -1: none
    // The user's action, run once the lines, the selection and the button are in place.
    std::function<void()> Act;
    std::vector<std::string> Expected;
    bool ButtonShown;  // BtnEmptyDestFolder afterwards; shown before every row
};

// Sends press and release straight to ListBox2, so the outcome does not depend on which widget has
// the focus.
void Press(Qt::Key Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier)
{
    QTest::keyClick(Form1->ListBox2, Key, Modifiers);
}

// The button must follow the list's final state, not whether a line was removed: Button4, Button7
// and Delete on an already empty list hide it as well.
TEST_F(DestinationListTest, RemovingAndClearingFollowTheSelectionAndHideTheButtonOnAnEmptyList)
{
    auto button4 = [] { QTest::mouseClick(Form1->Button4, Qt::LeftButton); };
    auto button7 = [] { QTest::mouseClick(Form1->Button7, Qt::LeftButton); };
    const std::vector<RemoveRow> rows = {
        {"Button4 on one of two", {"/a/", "/b/"}, 0, button4, {"/b/"}, true},
        {"Button4 on the last entry", {"/a/"}, 0, button4, {}, false},
        {"Button4 with nothing selected", {"/a/", "/b/"}, -1, button4, {"/a/", "/b/"}, true},
        {"Button4 with nothing selected on an empty list", {}, -1, button4, {}, false},
        {"Delete", {"/a/", "/b/"}, 1, [] { Press(Qt::Key_Delete); }, {"/a/"}, true},
        {"Shift+Delete", {"/a/", "/b/"}, 1, [] { Press(Qt::Key_Delete, Qt::ShiftModifier); }, {"/a/"}, true},
        {"Ctrl+Delete", {"/a/", "/b/"}, 0, [] { Press(Qt::Key_Delete, Qt::ControlModifier); }, {"/b/"}, true},
        {"Ctrl+Alt+Shift+Delete on the last entry", {"/a/"}, 0,
         [] { Press(Qt::Key_Delete, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier); }, {}, false},
        {"Delete with nothing selected on an empty list", {}, -1, [] { Press(Qt::Key_Delete); }, {}, false},
        {"Backspace removes nothing", {"/a/"}, 0, [] { Press(Qt::Key_Backspace); }, {"/a/"}, true},
        {"Insert removes nothing", {"/a/"}, 0, [] { Press(Qt::Key_Insert); }, {"/a/"}, true},
        {"Button7 on a full list", {"/a/", "/b/"}, 1, button7, {}, false},
        {"Button7 on an empty list", {}, -1, button7, {}, false},
    };
    for (const RemoveRow& row : rows) {
        SCOPED_TRACE(row.Name);
        SetLines(*Form1->ListBox2, row.Lines);
        // Set after the lines, because an index needs its line to exist and clearing the list
        // drops the selection.
        Form1->ListBox2->ItemIndex = row.Selected;
        Form1->BtnEmptyDestFolder->Visible = true;
        row.Act();
        EXPECT_EQ(Destinations(), row.Expected);
        EXPECT_EQ(Form1->BtnEmptyDestFolder->Visible, row.ButtonShown);
    }
}

TEST_F(DestinationListTest, TheDeleteKeyGoesOnUnchangedToTheList)
{
    SetLines(*Form1->ListBox2, {"/a/", "/b/"});
    Form1->ListBox2->ItemIndex = 0;
    std::vector<WORD> after;
    // Connected after the form's handler, so it sees the key as the handler left it.
    QObject::connect(Form1->ListBox2, &TListBox::OnKeyDown, [&](TObject*, WORD& Key, TShiftState) { after.push_back(Key); });
    Press(Qt::Key_Delete, Qt::ShiftModifier);
    // One entry that still equals VK_DELETE: the form's handler removed the line but did not set
    // the key to zero, which would have kept it from the list.
    EXPECT_EQ(after, std::vector<WORD>{VK_DELETE});
    EXPECT_EQ(Destinations(), std::vector<std::string>{"/b/"});
}

}  // namespace
