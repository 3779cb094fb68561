// The emptying commands on the real main window: the deletion warning behind
// the empty-before-copying box, the "..." button's menu, and the empty-now
// command with its notice telling what could not be deleted.

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <string>
#include <vector>
#include "MainWindowFixture.h"
#include "fileops/FailureRecord.h"
#include "support/LocaleGuard.h"
#include "support/ScriptedPresenter.h"
#include "support/TempTree.h"
#include "support/qt/QtTestHelpers.h"

namespace {

// Most tests here replace the message boxes with a ScriptedPresenter, which gives queued answers,
// records each box and calls WhileOpen while one is up, so state can be sampled in the middle of a
// command. RealWarningTest leaves the presenter out and works on the Qt box. The emptying runs on
// temporary trees and is judged by what is left on disk. Answers must be queued before the action,
// because the box opens and closes within it. MB_DEFBUTTON2 makes No, the second button, the
// default.
const UINT WarningFlags = MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2;

class EmptyingTest : public MainWindowTest {
protected:
    void TearDown() override
    {
        // A test that stops at a failed ASSERT may leave the menu open; it is closed before the
        // base class tears down.
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        MainWindowTest::TearDown();
    }

    // The owner is part of the match: the warning belongs to the application window, while the
    // notice after the emptying belongs to Form1.
    static bool IsWarning(const ShownBox& Box)
    {
        return Box.Text == Ansi("清空（删除）操作是不可撤消（恢复）的，您确这要继续吗？") && Box.Type == WarningFlags &&
               Box.Owner == Application->Handle && Box.Caption == "Kestrane";
    }
    // Counts warnings alone, for tests where other boxes are shown too; each match adds 1 through
    // the conversion from bool.
    int Warnings() const
    {
        int n = 0;
        for (const ShownBox& box : Boxes.Shown) n += IsWarning(box);
        return n;
    }

    // Shows the button by hand, so a test does not depend on how its destination list was filled.
    // A failed ASSERT in this and the following helpers ends only the helper, not the test that
    // called it.
    static void ShowButton()
    {
        Form1->BtnEmptyDestFolder->Visible = true;
        ASSERT_TRUE(Form1->BtnEmptyDestFolder->isVisible());
    }
    // A press as the user gives it, which opens the menu, and a click on its item.
    static void EmptyNowThroughTheMenu()
    {
        ShowButton();
        QTest::mousePress(Form1->BtnEmptyDestFolder, Qt::LeftButton, {}, QPoint(4, 4));
        ASSERT_EQ(QApplication::activePopupWidget(), Form1->PopupMenu1);
        // The click is aimed at the item's place in the menu, so the menu has to be on screen
        // first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1->PopupMenu1));
        QTest::mouseClick(Form1->PopupMenu1, Qt::LeftButton, {}, Form1->PopupMenu1->actionGeometry(Form1->N1).center());
    }
    // Ticks CheckBox1 and confirms the warning.
    void TickConfirmed()
    {
        // Uses up its own answer and leaves its warning in Boxes.Shown. Tests that count boxes
        // afterwards clear the record and queue a new answer.
        Boxes.Answer({IDYES});
        Form1->CheckBox1->click();
        ASSERT_TRUE(Form1->CheckBox1->Checked);
    }

    TempTree Tree;
    ScriptedPresenter Boxes;
};

struct TickRow {
    const char* Name;
    std::function<void()> Tick;
    // 0 stands for a box closed without choosing a button, which must count as a refusal.
    int Answer;
    bool StaysTicked;
};

// Every change to ticked asks once, while the box shows its tick; only Yes keeps it.
TEST_F(EmptyingTest, TickingAsksOnceAndAnyAnswerButYesRemovesTheTick)
{
    const std::vector<TickRow> rows = {
        {"mouse, No", [] { QTest::mouseClick(Form1->CheckBox1, Qt::LeftButton, {}, QPoint(6, Form1->CheckBox1->height() / 2)); }, IDNO, false},
        {"keyboard, No", [] { QTest::keyClick(Form1->CheckBox1, Qt::Key_Space); }, IDNO, false},
        {"mouse, box closed with no button", [] { Form1->CheckBox1->click(); }, 0, false},
        {"mouse, Yes", [] { Form1->CheckBox1->click(); }, IDYES, true},
        {"keyboard, Yes", [] { QTest::keyClick(Form1->CheckBox1, Qt::Key_Space); }, IDYES, true},
    };
    for (const TickRow& row : rows) {
        SCOPED_TRACE(row.Name);
        // The rows answered with Yes leave the box ticked, and ticking it again needs it clear.
        // The record is emptied after this, so it covers the row's own action.
        Form1->CheckBox1->Checked = false;
        Boxes.Shown.clear();
        Boxes.Answer({row.Answer});
        bool tickShown = false;
        // Sampled while the warning is up, since after a No the tick is already gone.
        Boxes.WhileOpen = [&](const ShownBox&) { tickShown = Form1->CheckBox1->Checked; };
        Form1->CheckBox1->setFocus();

        row.Tick();

        // Exactly one box also means that taking the tick back after a refusal does not ask again.
        ASSERT_EQ(Boxes.Shown.size(), 1u);
        EXPECT_TRUE(IsWarning(Boxes.Shown[0]));
        EXPECT_TRUE(tickShown) << "the box shows its tick while the warning is open";
        EXPECT_EQ(Form1->CheckBox1->Checked, row.StaysTicked);
    }
}

// The record is cleared after the confirmed tick, so any box found at the end would come from the
// unticking.
TEST_F(EmptyingTest, RemovingTheTickShowsNothing)
{
    TickConfirmed();
    Boxes.Shown.clear();
    Form1->CheckBox1->click();
    EXPECT_FALSE(Form1->CheckBox1->Checked);
    EXPECT_TRUE(Boxes.Shown.empty());
}

// The confirmed tick is what the copy run reads: every destination is emptied
// just before the sources go in.
TEST_F(EmptyingTest, ATickConfirmedWithYesMakesTheNextCopyRunEmptyEachDestinationFirst)
{
    const std::string source = Tree.File("src/new.txt", "new");
    const std::vector<std::string> destinations = {Tree.Folder("d1"), Tree.Folder("d2")};
    for (const char* dest : {"d1", "d2"}) {
        Tree.File(std::string(dest) + "/old.txt", "old");
        // A file two levels down makes sure that whole subfolders go, not just the files at the
        // top.
        Tree.File(std::string(dest) + "/sub/deep/old.txt", "old");
    }
    TickConfirmed();
    AddSources({source});
    AddDestinations({destinations[0], destinations[1]});

    ClickCopy();

    for (const char* dest : {"d1", "d2"}) {
        SCOPED_TRACE(dest);
        // This result also proves the order: emptying after the copy would have removed new.txt,
        // and no emptying would have left old.txt and sub.
        EXPECT_EQ(Tree.List(dest), std::vector<std::string>{"new.txt"});
    }
    EXPECT_TRUE(Form1->CheckBox1->Checked);
    // The one warning is the one from ticking; the run itself asks nothing more about the
    // emptying. Other boxes of the run are not counted.
    EXPECT_EQ(Warnings(), 1);
}

// The Qt box itself: No is its default button, and the main window stays
// usable while it waits, since the application window owns it.
class RealWarningTest : public MainWindowTest {};

TEST_F(RealWarningTest, NoIsTheDefaultButtonAndNoRemovesTheTick)
{
    // The checks inside the callback prove nothing if no box opens, so this flag is tested
    // afterwards.
    bool seen = false;
    // Has to be registered before the click, which does not return until the box is closed.
    WhenMessageBoxOpens([&](QMessageBox& Box) {
        seen = true;
        EXPECT_EQ(Box.icon(), QMessageBox::Warning);
        EXPECT_EQ(Box.text(), QStringLiteral("清空（删除）操作是不可撤消（恢复）的，您确这要继续吗？"));
        ASSERT_NE(Box.defaultButton(), nullptr);
        EXPECT_EQ(Box.defaultButton(), Box.button(QMessageBox::No));
        EXPECT_NE(Box.button(QMessageBox::Yes), nullptr);
        EXPECT_TRUE(Form1->CheckBox1->Checked);
        EXPECT_TRUE(Form1->isEnabled());
        ClickButton(Box, QMessageBox::No);
    });
    Form1->CheckBox1->click();
    EXPECT_TRUE(seen);
    EXPECT_FALSE(Form1->CheckBox1->Checked);
    // Gives a second box, opened later from the event loop, time to appear before the check that
    // there is none.
    ProcessEventsFor(50);
    EXPECT_EQ(OpenMessageBox(), nullptr) << "unticking from code asks nothing";
}

struct PressRow {
    const char* Name;
    Qt::MouseButton Button;
    QPoint At;
};

// The test sends presses without releases, so a menu that opened on release would not appear. The
// three positions differ, so a menu placed at a fixed point of the button would fail.
TEST_F(EmptyingTest, APressOfAnyMouseButtonOpensTheMenuAtThePointerAndClosingItDoesNothing)
{
    AddDestinations({Tree.Folder("d")});
    Tree.File("d/keep.txt", "x");
    ShowButton();
    const std::vector<PressRow> rows = {
        {"left", Qt::LeftButton, {4, 4}},
        {"right", Qt::RightButton, {10, 6}},
        {"middle", Qt::MiddleButton, {2, 15}},
    };
    for (const PressRow& row : rows) {
        SCOPED_TRACE(row.Name);
        QTest::mousePress(Form1->BtnEmptyDestFolder, row.Button, {}, row.At);
        ASSERT_EQ(QApplication::activePopupWidget(), Form1->PopupMenu1) << "opened on the press itself";
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1->PopupMenu1));
        // The press is given in the button's coordinates and the menu's position in screen
        // coordinates: a press at (4, 4) must open the menu 4 pixels right of and below the
        // button's top left corner.
        const TPoint screen = Form1->BtnEmptyDestFolder->ClientToScreen({row.At.x(), row.At.y()});
        EXPECT_EQ(Form1->PopupMenu1->pos(), QPoint(screen.x, screen.y));
        ASSERT_EQ(Form1->PopupMenu1->actions().size(), 1);
        EXPECT_EQ(Form1->PopupMenu1->actions()[0], Form1->N1);

        Form1->PopupMenu1->close();
        // Lets the closing take effect before the popup and the button are checked.
        ProcessEventsFor(10);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        // Although no release was sent, the button must not stay pressed in once the menu is
        // closed.
        EXPECT_FALSE(Form1->BtnEmptyDestFolder->isDown());
    }
    EXPECT_TRUE(Boxes.Shown.empty());
    EXPECT_TRUE(Tree.Exists("d/keep.txt"));
    EXPECT_TRUE(Form1->BtnEmptyDestFolder->Enabled);
}

struct DeclinedRow {
    const char* Name;
    bool Ticked;
    int Answer;
};

TEST_F(EmptyingTest, TheEmptyNowCommandDeclinedChangesNothing)
{
    const std::vector<DeclinedRow> rows = {
        {"No, box unticked", false, IDNO},
        {"No, box ticked", true, IDNO},
        {"closed with no button", true, 0},
    };
    // Added once for all rows; the files are written again in each pass, while the tick is set
    // back and then put as the row wants it.
    AddDestinations({Tree.Folder("d")});
    for (const DeclinedRow& row : rows) {
        SCOPED_TRACE(row.Name);
        Tree.File("d/keep.txt", "x");
        Tree.File("d/sub/keep.txt", "x");
        Form1->CheckBox1->Checked = false;
        if (row.Ticked) TickConfirmed();
        Boxes.Shown.clear();
        // Queued after TickConfirmed, which needs a Yes of its own; the row's answer is then left
        // for the warning of the command.
        Boxes.Answer({row.Answer});

        EmptyNowThroughTheMenu();

        ASSERT_EQ(Boxes.Shown.size(), 1u);
        EXPECT_TRUE(IsWarning(Boxes.Shown[0]));
        // The command may remove the tick only after a Yes, so a refusal leaves it as the row set
        // it.
        EXPECT_EQ(Form1->CheckBox1->Checked, row.Ticked);
        EXPECT_TRUE(Form1->BtnEmptyDestFolder->Enabled);
        EXPECT_TRUE(Tree.Exists("d/keep.txt"));
        EXPECT_TRUE(Tree.Exists("d/sub/keep.txt"));
    }
}

// Yes while the box is ticked: the tick goes without a second warning, every
// destination is emptied, the notice comes from the main window, and only
// after it the button is disabled.
TEST_F(EmptyingTest, TheEmptyNowCommandConfirmedEmptiesEveryDestinationThenTellsAndDisablesTheButton)
{
    // Listed out of alphabetical order, with a hidden file and a nested one in each, so the
    // emptying has to cover more than plain files at the top.
    AddDestinations({Tree.Folder("zeta"), Tree.Folder("alpha"), Tree.Folder("mid")});
    for (const char* dest : {"zeta", "alpha", "mid"}) {
        Tree.File(std::string(dest) + "/f.txt", "x");
        Tree.File(std::string(dest) + "/.hidden", "x");
        Tree.File(std::string(dest) + "/sub/deeper/g.txt", "x");
    }
    // On Linux, deleting a file depends on the rights of its folder and not on its own mode, so a
    // read-only file must go without being reported.
    Tree.Chmod("mid/f.txt", 0444);
    TickConfirmed();
    Boxes.Shown.clear();
    Boxes.Answer({IDYES});
    bool emptiedBeforeNotice = false, enabledDuringNotice = false;
    Boxes.WhileOpen = [&](const ShownBox& Box) {
        // The warning is open before anything is deleted; sampling there would say nothing about
        // the state at the notice.
        if (IsWarning(Box)) return;
        emptiedBeforeNotice = Tree.List("zeta").empty() && Tree.List("alpha").empty() && Tree.List("mid").empty();
        enabledDuringNotice = Form1->BtnEmptyDestFolder->Enabled;
    };

    EmptyNowThroughTheMenu();

    ASSERT_EQ(Boxes.Shown.size(), 2u) << "the warning, then the notice; unticking asks nothing";
    EXPECT_TRUE(IsWarning(Boxes.Shown[0]));
    const ShownBox& notice = Boxes.Shown[1];
    EXPECT_EQ(notice.Text, Ansi("目标文件夹下的内容已完全删除！"));
    EXPECT_EQ(notice.Type, MB_OK | MB_ICONINFORMATION);
    EXPECT_EQ(notice.Owner, Form1->Handle);
    EXPECT_EQ(notice.Caption, "Kestrane");
    EXPECT_TRUE(emptiedBeforeNotice);
    EXPECT_TRUE(enabledDuringNotice);
    EXPECT_FALSE(Form1->CheckBox1->Checked);
    EXPECT_FALSE(Form1->BtnEmptyDestFolder->Enabled);
    // The destinations themselves must survive; just their contents go.
    for (const char* dest : {"zeta", "alpha", "mid"}) EXPECT_TRUE(Tree.IsFolder(dest)) << dest;
}

struct NestedRow {
    const char* Name;
    std::vector<std::string> Entries;  // relative to the tree
};

// A subfolder that is a destination of its own is emptied and stays.
TEST_F(EmptyingTest, AFolderAndItsListedSubfolderBothRemainAndBothEndEmpty)
{
    const std::vector<NestedRow> rows = {
        {"parent first, with delimiters", {"A/", "A/B/"}},
        {"subfolder first, without delimiters", {"A/B", "A"}},
    };
    for (const NestedRow& row : rows) {
        SCOPED_TRACE(row.Name);
        // Hides the fixture's Tree with a fresh one, so the second row starts with all its files
        // again.
        TempTree tree;
        tree.File("A/a.txt", "x");
        tree.File("A/B/b.txt", "x");
        tree.File("A/B/C/c.txt", "x");
        tree.File("A/other/o.txt", "x");
        Form1->ListBox2->Items->Clear();
        for (const std::string& entry : row.Entries) AddDestinations({tree.Path() + "/" + entry});
        Boxes.Shown.clear();
        Boxes.Answer({IDYES});

        // Triggers the menu item directly, without opening the menu. That also works in the second
        // row, where the first run has already disabled the button.
        Form1->N1->trigger();

        // a.txt and the unlisted folder other are gone, while B stays because it is listed itself,
        // whichever of the two comes first and with or without delimiters.
        EXPECT_EQ(tree.List("A"), std::vector<std::string>{"B"});
        EXPECT_TRUE(tree.IsFolder("A/B"));
        EXPECT_TRUE(tree.List("A/B").empty());
        ASSERT_EQ(Boxes.Shown.size(), 2u);
        EXPECT_EQ(Boxes.Shown[1].Text, Ansi("目标文件夹下的内容已完全删除！"));
    }
}

TEST_F(EmptyingTest, AMissingDestinationDoesNotStopTheCommand)
{
    Tree.File("there/f.txt", "x");
    // Path only names gone/ and does not create it. It is listed first, so a command that stopped
    // there would leave there/f.txt behind.
    AddDestinations({Tree.Path("gone/"), Tree.Path("there/")});
    Boxes.Answer({IDYES});

    Form1->N1->trigger();

    EXPECT_TRUE(Tree.List("there").empty());
    EXPECT_FALSE(Tree.Exists("gone"));
    ASSERT_EQ(Boxes.Shown.size(), 2u);
    // A missing folder does not count as a failure: the notice is the one for complete success,
    // and the command must not create the folder either.
    EXPECT_EQ(Boxes.Shown[1].Text, Ansi("目标文件夹下的内容已完全删除！"));
    EXPECT_EQ(Boxes.Shown[1].Type, MB_OK | MB_ICONINFORMATION);
    EXPECT_FALSE(Form1->BtnEmptyDestFolder->Enabled);
}

struct UndeletableRow {
    const char* Name;
    int Destinations;   // each holding one immutable file and one that goes
    // Null when every failure is named, so that no such line is expected.
    const char* Tail;   // the notice's last line
};

// What could not be deleted is named in the notice, in the order the
// destinations are listed, under a warning icon; the button goes all the same.
TEST_F(EmptyingTest, FilesThatCannotBeDeletedAreToldInTheNotice)
{
    // The immutable flag stops even root from deleting a file, whereas a file mode would not;
    // setting it takes root, so other users skip the test.
    if (!RunningAsRoot()) GTEST_SKIP() << "making a file undeletable needs chattr +i, which needs root";
    const std::vector<UndeletableRow> rows = {
        {"one file", 1, nullptr},
        {"twelve files: ten named, the rest counted", 12, "……另有 2 项"},
    };
    for (const UndeletableRow& row : rows) {
        SCOPED_TRACE(row.Name);
        TempTree tree;
        Form1->ListBox2->Items->Clear();
        Form1->BtnEmptyDestFolder->Enabled = true;  // as in a fresh window
        std::vector<std::string> kept;
        // Listed last name first, so the list's order is not the names' order.
        for (int j = row.Destinations - 1; j >= 0; --j) {
            // Adding 100 keeps the numbers at three digits. With twelve destinations the list runs
            // from d111 down to d100.
            const std::string dest = "d" + std::to_string(100 + j);
            AddDestinations({tree.Folder(dest)});
            tree.File(dest + "/gone.txt", "x");
            tree.File(dest + "/sub/gone.txt", "x");
            // kept collects full paths in the order of the list, which is the order the notice
            // must use.
            kept.push_back(tree.File(dest + "/kept.txt", "x"));
            if (!tree.SetImmutable(dest + "/kept.txt")) GTEST_SKIP() << "chattr +i refused on " << kept.back();
        }
        Boxes.Shown.clear();
        Boxes.Answer({IDYES});

        Form1->N1->trigger();

        ASSERT_EQ(Boxes.Shown.size(), 2u);
        const ShownBox& notice = Boxes.Shown[1];
        std::string expected = Ansi("目标文件夹下的内容未能完全删除！") + "\n\n" + Ansi("有 ") +
                               std::to_string(row.Destinations) + Ansi(" 项未能删除：");
        // Stops at ten names: of the twelve files, those in d111 to d102 are named, and the two in
        // d101 and d100 appear as the count in the last line.
        for (size_t i = 0; i < kept.size() && i < 10; ++i) expected += "\n" + kept[i] + Ansi("（拒绝访问）");
        if (row.Tail) expected += "\n" + Ansi(row.Tail);
        EXPECT_EQ(notice.Text, expected);
        EXPECT_EQ(notice.Type, MB_OK | MB_ICONWARNING);
        EXPECT_EQ(notice.Owner, Form1->Handle);
        EXPECT_EQ(notice.Caption, "Kestrane");
        EXPECT_FALSE(Form1->BtnEmptyDestFolder->Enabled);
        for (int j = 0; j < row.Destinations; ++j) {
            const std::string dest = "d" + std::to_string(100 + j);
            // gone.txt and sub must be deleted even though kept.txt beside them could not be.
            EXPECT_EQ(tree.List(dest), std::vector<std::string>{"kept.txt"}) << dest;
        }
    }
}

// In code page 936 the notice is GBK around the path's own bytes.
TEST_F(EmptyingTest, TheFailureNoticeIsOneEncodingInTheGbkCodePage)
{
    if (!RunningAsRoot()) GTEST_SKIP() << "making a file undeletable needs chattr +i, which needs root";
    const std::string name = "\xCE\xC4\xBC\xFE";  // "文件" in GBK
    Tree.File("d/" + name, "x");
    if (!Tree.SetImmutable("d/" + name)) GTEST_SKIP() << "chattr +i refused";
    AddDestinations({Tree.Path("d")});
    Boxes.Answer({IDYES});
    // Comes after the tree and the list are set up and before the command, so that the notice is
    // built under this code page.
    REQUIRE_LOCALE(gbk, "zh_CN.GBK");

    Form1->N1->trigger();

    ASSERT_EQ(Boxes.Shown.size(), 2u);
    // Written as raw bytes so that the expectation does not pass through the conversion being
    // tested. The path goes in as it is, because its name is already GBK.
    const std::string expected =
        "\xC4\xBF\xB1\xEA\xCE\xC4\xBC\xFE\xBC\xD0\xCF\xC2\xB5\xC4\xC4\xDA\xC8\xDD\xCE\xB4\xC4\xDC\xCD\xEA\xC8\xAB\xC9\xBE\xB3\xFD\xA3\xA1"
        "\n\n\xD3\xD0 1 \xCF\xEE\xCE\xB4\xC4\xDC\xC9\xBE\xB3\xFD\xA3\xBA\n" +
        Tree.Path("d/" + name) + "\xA3\xA8\xBE\xDC\xBE\xF8\xB7\xC3\xCE\xCA\xA3\xA9";
    EXPECT_EQ(Boxes.Shown[1].Text, expected);
}

}  // namespace
