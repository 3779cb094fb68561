// The copy run of the start button: every source into every destination
// under the selected policy, with progress, the completion notice telling
// what failed, and the window put back however the run ends.

#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>
#include <functional>
#include "MainWindowFixture.h"
#include "support/ScriptedPresenter.h"
#include "support/TempTree.h"

namespace {

// The tests fill the two lists through the fixture's helpers, pick a policy, script the answers
// and click the copy button. They then read the copied files back from a TempTree and the message
// boxes from Boxes.Shown. ClickCopy returns only after the run and its notice are over, so answers
// and WhileOpen hooks must be set before the click. State that exists only during the run, such as
// the hourglass or the disabled button, has to be sampled from WhileOpen.
class CopyRunTest : public MainWindowTest {
protected:
    // The notice closes the run, so it is the last box recorded. Calling back() on an empty vector
    // is undefined, so a caller must know that at least one box was shown.
    const ShownBox& Completion() const { return Boxes.Shown.back(); }
    // Questions are told from notices by their exact type. The result is a copy in the order
    // shown, empty when nothing was asked.
    std::vector<ShownBox> Prompts() const
    {
        std::vector<ShownBox> prompts;
        for (const ShownBox& box : Boxes.Shown)
            if (box.Type == (MB_YESNO | MB_ICONQUESTION)) prompts.push_back(box);
        return prompts;
    }
    void ExpectDoneWithoutFailures() const
    {
        // A failed ASSERT leaves only this helper, not the calling test. It is here to keep
        // Completion() off an empty list.
        ASSERT_FALSE(Boxes.Shown.empty());
        // The whole text is compared, so a notice with a list of failures after the same opening
        // does not pass.
        EXPECT_EQ(Completion().Text, Ansi("复制工作完成！"));
        EXPECT_EQ(Completion().Type, MB_OK | MB_ICONINFORMATION);
        EXPECT_EQ(Completion().Owner, Form1->Handle);
        EXPECT_EQ(Completion().Caption, "Kestrane");
    }
    void ExpectIdle() const
    {
        EXPECT_TRUE(Form1->BtnCopy->Enabled);
        EXPECT_FALSE(HourglassShown());
    }

    TempTree Tree;
    ScriptedPresenter Boxes;
};

struct EmptyListsRow {
    const char* Name;
    bool Sources;
    bool Destinations;
};

TEST_F(CopyRunTest, EmptyListsGiveTheNoticeAndChangeNothing)
{
    // These are the three combinations with at least one list empty. With both filled the click
    // would start a real copy.
    const std::vector<EmptyListsRow> rows = {{"sources only", true, false}, {"destinations only", false, true}, {"neither", false, false}};
    for (const EmptyListsRow& row : rows) {
        SCOPED_TRACE(row.Name);
        // The form and the recorded boxes are shared by the rows, so what the previous row left is
        // cleared first.
        Form1->ListBox1->Items->Clear();
        Form1->ListBox2->Items->Clear();
        Boxes.Shown.clear();
        const std::string source = Tree.File("a.txt", "a");
        const std::string destination = Tree.Folder("out");
        if (row.Sources) AddSources({source});
        if (row.Destinations) AddDestinations({destination});
        // A value other than 0 or 100 shows whether the bar was touched: a reset or a finished run
        // would both replace the 42 checked below.
        Form1->ProgressBar1->Position = 42;
        // This runs while the notice is open, the only moment at which an hourglass set too early
        // could be seen.
        Boxes.WhileOpen = [](const ShownBox&) { EXPECT_FALSE(HourglassShown()); };

        ClickCopy();
        ASSERT_EQ(Boxes.Shown.size(), 1u);
        EXPECT_EQ(Boxes.Shown[0].Text, Ansi("没有需要复制的文件或文件夹!"));
        EXPECT_EQ(Boxes.Shown[0].Owner, Form1->Handle);
        EXPECT_EQ(Boxes.Shown[0].Caption, "Kestrane");
        EXPECT_EQ(Boxes.Shown[0].Type, MB_ICONINFORMATION);
        ExpectIdle();
        EXPECT_EQ(Form1->ProgressBar1->Position, 42);
        EXPECT_TRUE(Tree.List("out").empty());
    }
}

struct ProgressRow {
    const char* Name;
    int Destinations;
    int Sources;
    // The positions in the order painted: one for each pair, then the 0 that follows the notice.
    std::vector<int> Painted;
};

TEST_F(CopyRunTest, TheBarShowsTheShareOfPairsDoneAndGoesBackToZeroAfterTheNotice)
{
    // The share is pairs done times 100 over all pairs, cut to a whole number. With 2 destinations
    // and 3 sources there are 6 pairs: 1 of 6 gives 16, 4 of 6 gives 66, and 6 of 6 gives 100.
    // With 7 pairs, 6 of 7 is 85.7 and shows 85.
    const std::vector<ProgressRow> rows = {
        {"one pair", 1, 1, {100, 0}},
        {"two destinations, three sources", 2, 3, {16, 33, 50, 66, 83, 100, 0}},
        {"seven pairs", 1, 7, {14, 28, 42, 57, 71, 85, 100, 0}},
    };
    for (const ProgressRow& row : rows) {
        SCOPED_TRACE(row.Name);
        // A tree for each row keeps files of an earlier row out of the counts taken from the out
        // folders.
        TempTree tree;
        Form1->ListBox1->Items->Clear();
        Form1->ListBox2->Items->Clear();
        Boxes.Shown.clear();
        for (int j = 0; j < row.Destinations; ++j) AddDestinations({tree.Folder("out" + std::to_string(j))});
        // The names differ, so no copy replaces another and each destination ends with as many
        // entries as there are sources.
        for (int i = 0; i < row.Sources; ++i) AddSources({tree.File("src/f" + std::to_string(i), "x")});
        // No bar position is -1, so the check below also fails when no box opened at all.
        int shownWhileNotice = -1;
        Boxes.WhileOpen = [&](const ShownBox&) { shownWhileNotice = Form1->ProgressBar1->Position; };

        // The recorder has to exist before the click, or the first positions would be missed.
        PaintedPositions painted(*Form1->ProgressBar1);
        ClickCopy();
        EXPECT_EQ(painted.Positions, row.Painted);
        EXPECT_EQ(shownWhileNotice, 100) << "the bar keeps its last value while the notice is open";
        ExpectDoneWithoutFailures();
        for (int j = 0; j < row.Destinations; ++j)
            EXPECT_EQ(tree.List("out" + std::to_string(j)).size(), static_cast<size_t>(row.Sources));
    }
}

struct FolderFormRow {
    const char* Name;
    const char* Source;       // relative to the tree
    const char* Destination;  // likewise
};

TEST_F(CopyRunTest, AFolderSourceGoesIntoOneFolderOfItsNameInEveryForm)
{
    // A trailing delimiter does not mean "only the contents": each form must give backup/photos.
    // Taking the text after the last delimiter of "data/photos/" as the name would give an empty
    // one, and the files would land in backup itself.
    const std::vector<FolderFormRow> rows = {
        {"source with delimiter, destination without", "data/photos/", "backup"},
        {"source with two delimiters", "data/photos//", "backup"},
        {"source without, destination with", "data/photos", "backup/"},
        {"both without", "data/photos", "backup"},
        {"both with", "data/photos/", "backup/"},
    };
    for (const FolderFormRow& row : rows) {
        SCOPED_TRACE(row.Name);
        TempTree tree;
        Form1->ListBox1->Items->Clear();
        Form1->ListBox2->Items->Clear();
        tree.File("data/photos/a.jpg", "a");
        tree.File("data/photos/trip/b.jpg", "b");
        tree.Folder("backup");
        AddSources({tree.Path() + "/" + row.Source});
        AddDestinations({tree.Path() + "/" + row.Destination});

        ClickCopy();
        // The exact list also rules out a.jpg or trip lying directly in backup.
        EXPECT_EQ(tree.List("backup"), std::vector<std::string>{"photos"});
        EXPECT_EQ(tree.List("backup/photos"), (std::vector<std::string>{"a.jpg", "trip"}));
        EXPECT_EQ(tree.Read("backup/photos/trip/b.jpg"), "b");
        ExpectDoneWithoutFailures();
    }
}

TEST_F(CopyRunTest, AFileSourceLandsUnderItsNameAndThePromptNamesThatPath)
{
    // Both spellings must lead to the same target path, with a single delimiter before report.txt
    // in the prompt.
    for (const char* destination : {"out", "out/"}) {
        SCOPED_TRACE(destination);
        TempTree tree;
        Form1->ListBox1->Items->Clear();
        Form1->ListBox2->Items->Clear();
        Boxes.Shown.clear();
        AddSources({tree.File("a/report.txt", "new")});
        tree.File("out/report.txt", "old");
        AddDestinations({tree.Path() + "/" + destination});
        // Rb3 selects the policy that asks before replacing a file.
        Form1->Rb3->Checked = true;
        Boxes.Answer({IDYES});

        ClickCopy();
        ASSERT_EQ(Prompts().size(), 1u);
        const ShownBox prompt = Prompts()[0];
        EXPECT_EQ(prompt.Text, Ansi("文件") + tree.Path("out/report.txt") + Ansi("已存在，是否覆盖？"));
        // The question belongs to the application's handle, while the notices belong to the main
        // form's.
        EXPECT_EQ(prompt.Owner, Application->Handle);
        EXPECT_EQ(prompt.Caption, "Kestrane");
        EXPECT_EQ(tree.Read("out/report.txt"), "new");
        EXPECT_EQ(tree.List("out"), std::vector<std::string>{"report.txt"});
    }
}

struct AskRow {
    const char* Name;
    std::function<void(TempTree&)> Target;  // what stands at out/f.txt before the run
    std::vector<int> Answers;
    size_t Prompts;
    std::function<void(TempTree&)> Check;
    // The icon of the completion notice. A file kept by the user's answer is no failure, so only
    // the row with the folder in the way expects the warning.
    UINT Icon;
};

TEST_F(CopyRunTest, TheAskPolicyAsksOnlyForAFileAndAppliesTheAnswer)
{
    const std::vector<AskRow> rows = {
        {"Yes replaces", [](TempTree& T) { T.File("out/f.txt", "old"); }, {IDYES}, 1,
         [](TempTree& T) { EXPECT_EQ(T.Read("out/f.txt"), "new"); }, MB_ICONINFORMATION},
        {"No keeps", [](TempTree& T) { T.File("out/f.txt", "old"); }, {IDNO}, 1,
         [](TempTree& T) { EXPECT_EQ(T.Read("out/f.txt"), "old"); }, MB_ICONINFORMATION},
        {"a box closed with neither answer keeps", [](TempTree& T) { T.File("out/f.txt", "old"); }, {0}, 1,
         [](TempTree& T) { EXPECT_EQ(T.Read("out/f.txt"), "old"); }, MB_ICONINFORMATION},
        {"no file there: copied without asking", [](TempTree& T) { T.Folder("out"); }, {}, 0,
         [](TempTree& T) { EXPECT_EQ(T.Read("out/f.txt"), "new"); }, MB_ICONINFORMATION},
        {"a folder in the way: no question, and the failure is told", [](TempTree& T) { T.Folder("out/f.txt"); }, {}, 0,
         [](TempTree& T) { EXPECT_TRUE(T.IsFolder("out/f.txt")); }, MB_ICONWARNING},
    };
    for (const AskRow& row : rows) {
        SCOPED_TRACE(row.Name);
        TempTree tree;
        Form1->ListBox1->Items->Clear();
        Form1->ListBox2->Items->Clear();
        Boxes.Shown.clear();
        row.Target(tree);
        AddSources({tree.File("src/f.txt", "new")});
        AddDestinations({tree.Path("out")});
        Form1->Rb3->Checked = true;
        for (int answer : row.Answers) Boxes.Answer({answer});

        ClickCopy();
        EXPECT_EQ(Prompts().size(), row.Prompts);
        row.Check(tree);
        EXPECT_EQ(Completion().Type, MB_OK | row.Icon);
        if (row.Icon == MB_ICONWARNING) {
            // rfind with start 0 matches only at the beginning, so this is a prefix test. What the
            // notice says after the path is left open.
            EXPECT_EQ(Completion().Text.rfind(Ansi("复制工作完成！\n\n有 1 项未能完成：\n") + tree.Path("out/f.txt"), 0), 0u) << Completion().Text;
        }
    }
}

TEST_F(CopyRunTest, TheSkipPolicyKeepsAnExistingTargetWithoutAsking)
{
    Tree.File("out/old.txt", "kept");
    AddSources({Tree.File("src/old.txt", "new"), Tree.File("src/fresh.txt", "fresh")});
    AddDestinations({Tree.Path("out")});
    Form1->Rb2->Checked = true;

    ClickCopy();
    EXPECT_TRUE(Prompts().empty());
    EXPECT_EQ(Tree.Read("out/old.txt"), "kept");
    EXPECT_EQ(Tree.Read("out/fresh.txt"), "fresh");
    ExpectDoneWithoutFailures();
}

TEST_F(CopyRunTest, AReadOnlyTargetUnderOverwriteIsToldInTheNoticeWithTheWarningIcon)
{
    Tree.File("out/locked.txt", "old");
    // The failing file comes first in the source list, so the copy of free.txt shows that one
    // failure does not stop the run.
    Tree.Chmod("out/locked.txt", 0444);
    AddSources({Tree.File("src/locked.txt", "new"), Tree.File("src/free.txt", "free")});
    AddDestinations({Tree.Path("out")});

    ClickCopy();
    EXPECT_TRUE(Prompts().empty());
    EXPECT_EQ(Tree.Read("out/locked.txt"), "old");
    EXPECT_EQ(Tree.Read("out/free.txt"), "free");
    ASSERT_EQ(Boxes.Shown.size(), 1u);
    EXPECT_EQ(Completion().Type, MB_OK | MB_ICONWARNING);
    EXPECT_EQ(Completion().Owner, Form1->Handle);
    const std::string expected = Ansi("复制工作完成！\n\n有 1 项未能完成：\n") + Tree.Path("out/locked.txt");
    EXPECT_EQ(Completion().Text.rfind(expected, 0), 0u) << Completion().Text;
    // The search starts behind the path, so further text may follow it on the same line but no
    // second line may.
    EXPECT_EQ(Completion().Text.find('\n', expected.size()), std::string::npos) << "one line for the one failure";
    ExpectIdle();
}

// Each destination is emptied just before its own copies; a destination
// inside one filled already holds the run's own copies, which its emptying
// leaves (the old content went with the first emptying).
TEST_F(CopyRunTest, EmptyingFirstClearsEachDestinationJustBeforeItsCopies)
{
    Tree.File("A/old.txt", "old");
    Tree.File("A/B/older.txt", "older");
    Tree.File("src/B/x.txt", "x");
    AddSources({Tree.Path("src/B")});
    AddDestinations({Tree.Path("A"), Tree.Path("A/B/")});
    Boxes.DefaultAnswer = IDYES;  // whatever ticking the box asks
    Form1->CheckBox1->Checked = true;
    Boxes.Shown.clear();

    ClickCopy();
    EXPECT_EQ(Tree.List("A"), std::vector<std::string>{"B"});
    EXPECT_EQ(Tree.List("A/B"), (std::vector<std::string>{"B", "x.txt"})) << "the first pass's A/B/x.txt must stay";
    EXPECT_EQ(Tree.Read("A/B/x.txt"), "x");
    EXPECT_EQ(Tree.Read("A/B/B/x.txt"), "x");
    ExpectDoneWithoutFailures();
}

// One record serves the whole run: what the emptying could not delete and
// what could not be copied are told together.
TEST_F(CopyRunTest, TheNoticeTellsFailuresOfTheEmptyingAndOfTheCopiesTogether)
{
    const std::string stuck = Tree.File("out/stuck.txt", "stuck");
    // The immutable flag stops deletion and replacement even for root, which permission bits do
    // not. Setting it needs privileges and a file system that supports it, hence the skip.
    if (std::system(("chattr +i '" + stuck + "' 2>/dev/null").c_str()) != 0) GTEST_SKIP() << "chattr +i is not available here";
    // The emptying cannot delete it, and then the copy cannot replace it.
    AddSources({Tree.File("src/stuck.txt", "new"), Tree.File("src/free.txt", "free")});
    AddDestinations({Tree.Path("out")});
    Boxes.DefaultAnswer = IDYES;
    Form1->CheckBox1->Checked = true;
    Boxes.Shown.clear();

    ClickCopy();
    EXPECT_EQ(Completion().Type, MB_OK | MB_ICONWARNING);
    // The same file counts twice, once for the failed deletion and once for the failed copy.
    EXPECT_EQ(Completion().Text.rfind(Ansi("复制工作完成！\n\n有 2 项未能完成：\n"), 0), 0u) << Completion().Text;
    EXPECT_NE(Completion().Text.find(stuck), std::string::npos);
    EXPECT_EQ(Tree.Read("out/stuck.txt"), "stuck");
    EXPECT_EQ(Tree.Read("out/free.txt"), "free");
    // While the flag is set the file cannot be deleted, not even when the tree is cleaned up. An
    // ASSERT between setting and clearing it would return early and leave it behind.
    std::system(("chattr -i '" + stuck + "' 2>/dev/null").c_str());
}

// The copier cannot go back to the folder that was current when it began:
// the run ends with its error, and the window is usable before it shows.
TEST_F(CopyRunTest, AnErrorOfTheCopierEndsTheRunWithTheWindowPutBack)
{
    CwdGuard cwd;
    const std::string current = Tree.Folder("current");
    // The working directory belongs to the whole process, so the guard above has to be in place
    // before it is changed.
    ASSERT_EQ(chdir(current.c_str()), 0);
    Tree.File("src/F/x.txt", "new");
    Tree.File("out/F/x.txt", "old");
    AddSources({Tree.Path("src/F"), Tree.File("src/later.txt", "later")});
    AddDestinations({Tree.Path("out")});
    Form1->Rb3->Checked = true;
    Form1->ProgressBar1->Position = 7;
    // The answer No leaves x.txt alone, so the error can come only from the way back to the
    // removed folder.
    Boxes.Answer({IDNO});
    bool busyAtPrompt = false, idleAtError = false;
    Boxes.WhileOpen = [&](const ShownBox& Box) {
        if (Box.Type == (MB_YESNO | MB_ICONQUESTION)) {
            busyAtPrompt = !Form1->BtnCopy->Enabled && HourglassShown();
            // The prompt opens while the copier is inside the run, after it has noted the current
            // folder. An empty folder can be removed even while it is current, and returning to it
            // then fails.
            ASSERT_EQ(rmdir(current.c_str()), 0);
        } else {
            idleAtError = Form1->BtnCopy->Enabled && !HourglassShown();
        }
    };

    ClickCopy();
    ASSERT_EQ(Boxes.Shown.size(), 2u) << "the prompt and the error; no completion notice";
    EXPECT_TRUE(busyAtPrompt);
    EXPECT_TRUE(idleAtError);
    const ShownBox& error = Boxes.Shown[1];
    EXPECT_EQ(error.Text, "File not found");
    EXPECT_EQ(error.Caption, "Kestrane");
    EXPECT_EQ(error.Type, MB_ICONERROR | MB_OK);
    EXPECT_EQ(error.Owner, Form1->Handle);
    ExpectIdle();
    // The first pair never finished, so the bar was not moved, and an error does not reset it to 0
    // either.
    EXPECT_EQ(Form1->ProgressBar1->Position, 7) << "the bar stays where the run left it";
    EXPECT_FALSE(Tree.Exists("out/later.txt")) << "no pair after the error is copied";
}

}  // namespace
