// The folder chooser Form2, shown for real by the destination list's add
// command: its form, the ways it ends, where it is placed, and what it keeps
// between showings.

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>
#include "DestinationsFixture.h"
#include "support/qt/QtTestHelpers.h"

namespace {

class ChooserTest : public DestinationsTest {
protected:
    // Clicks Button3 and runs Script once the chooser is up, from its modal
    // loop. A script that fails before it ends the dialog has it cancelled.
    static void AddWhileShown(std::function<void(TForm2&)> Script)
    {
        bool ran = false;
        QPointer<QTimer> poll = WhenModal<TForm2>([&](TForm2* Dialog) {
            EXPECT_EQ(Dialog, Form2);
            EXPECT_TRUE(Dialog->isVisible());
            EXPECT_EQ(Dialog->windowModality(), Qt::ApplicationModal);
            ran = true;
            Script(*Dialog);
            if (Dialog->ModalResult == mrNone) {
                ADD_FAILURE() << "the script left the chooser open";
                Dialog->ModalResult = mrCancel;
            }
        });
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [] {
            ADD_FAILURE() << "the chooser was still open; cancelled by the watchdog";
            Form2->ModalResult = mrCancel;
        });
        watchdog.start(20000);
        ClickAdd();
        delete poll.data();
        EXPECT_TRUE(ran) << "the chooser was not shown";
        EXPECT_FALSE(Form2->isVisible());
    }
    static void ClickOk(TForm2& Dialog) { QTest::mouseClick(Dialog.BitBtn1, Qt::LeftButton); }
    static void ClickCancel(TForm2& Dialog) { QTest::mouseClick(Dialog.BitBtn2, Qt::LeftButton); }
    // Moves the focus with Tab, as the user does, from the tree to Target.
    static void TabTo(TForm2& Dialog, QWidget* Target)
    {
        Dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Dialog));
        Dialog.ShellTreeView1->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 4 && QApplication::focusWidget() != Target; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), Target);
    }
};

TEST_F(ChooserTest, TheFormIsAFixedDialogNamedByFormCreateWithTheDesktopSelected)
{
    // The caption passes through the system code page: the forms are made
    // again in one that holds it.
    REQUIRE_CHINESE_CODE_PAGE();
    Application->DestroyForms();
    StartKestrane();
    EXPECT_FALSE(Form2->isVisible());
    EXPECT_EQ(Form2->windowTitle(), QStringLiteral("选择要添加的目录（文件夹）"));
    // Client area 409 x 391 inside a border of 4; the tree fills its top.
    EXPECT_EQ(Form2->contentsRect(), QRect(4, 4, 409, 391));
    // Equal limits are what keep the user from resizing the form.
    EXPECT_EQ(Form2->minimumSize(), Form2->maximumSize());
    // The border shifts the tree by 4 as well. Its height of 329 out of 391 leaves 62 pixels below
    // it.
    EXPECT_EQ(Form2->ShellTreeView1->geometry(), QRect(4, 4, 409, 329));
    const Qt::WindowFlags flags = Form2->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(Form2->CheckBox1->Checked);
    EXPECT_EQ(Form2->CheckBox1->text(), QStringLiteral("添加包括选定文件夹下的所有子文件夹"));
    EXPECT_EQ(Form2->BitBtn1->text(), QStringLiteral("确定"));
    EXPECT_EQ(Form2->BitBtn1->Kind, bkOK);
    EXPECT_EQ(Form2->BitBtn2->text(), QStringLiteral("取消"));
    EXPECT_EQ(Form2->BitBtn2->Kind, bkCancel);
    EXPECT_EQ(Form2->ShellTreeView1->Path(), Desktop);
}

// The script selects nothing, so the entry can only come from the selection made with the form.
// The list holds it with a trailing slash that the selected path lacks.
TEST_F(ChooserTest, OkAtTheFirstShowingTakesTheDesktopSelectedAtCreation)
{
    AddWhileShown(ClickOk);
    EXPECT_EQ(Destinations(), std::vector<std::string>{Desktop + "/"});
    EXPECT_TRUE(Form1->BtnEmptyDestFolder->Visible);
}

struct EndingRow {
    const char* Name;
    // Has to end the dialog itself; AddWhileShown records a failure otherwise.
    std::function<void(TForm2&)> End;
    bool Added;
};

TEST_F(ChooserTest, OnlyOkOrEnterAddsCancelEscAndTheCloseBoxChangeNothing)
{
    const std::vector<EndingRow> rows = {
        {"Cancel button", ClickCancel, false},
        {"Esc in the tree", [](TForm2& D) { QTest::keyClick(D.ShellTreeView1, Qt::Key_Escape); }, false},
        {"Esc on the dialog", [](TForm2& D) { QTest::keyClick(&D, Qt::Key_Escape); }, false},
        {"close box", [](TForm2& D) { D.close(); }, false},
        {"Enter in the tree", [](TForm2& D) { QTest::keyClick(D.ShellTreeView1, Qt::Key_Return); }, true},
        {"OK button", ClickOk, true},
    };
    for (const EndingRow& row : rows) {
        SCOPED_TRACE(row.Name);
        // Enter and OK both add the desktop, so without this the last row would start with the
        // entry of the row before it.
        Form1->ListBox2->Items->Clear();
        Form1->BtnEmptyDestFolder->Visible = false;
        AddWhileShown(row.End);
        EXPECT_EQ(Destinations(), row.Added ? std::vector<std::string>{Desktop + "/"} : std::vector<std::string>{});
        EXPECT_EQ(Form1->BtnEmptyDestFolder->Visible, row.Added);
    }
}

struct FocusedKeyRow {
    const char* Name;
    QWidget* (*Focused)(TForm2&);
    Qt::Key Key;
    bool Added;
};

// Enter presses the focused button, and 确定 while the tree or the box has
// the focus; Space presses the focused button; Esc cancels whatever has the
// focus. With the box ticked, 取消 must not start the walk of the subfolders.
TEST_F(ChooserTest, KeysActOnWhatHasTheFocus)
{
    const std::vector<FocusedKeyRow> rows = {
        {"Enter on the tree", [](TForm2& D) -> QWidget* { return D.ShellTreeView1; }, Qt::Key_Return, true},
        {"Enter on the box", [](TForm2& D) -> QWidget* { return D.CheckBox1; }, Qt::Key_Return, true},
        {"Enter on 确定", [](TForm2& D) -> QWidget* { return D.BitBtn1; }, Qt::Key_Return, true},
        {"Enter on 取消", [](TForm2& D) -> QWidget* { return D.BitBtn2; }, Qt::Key_Return, false},
        {"keypad Enter on 取消", [](TForm2& D) -> QWidget* { return D.BitBtn2; }, Qt::Key_Enter, false},
        {"Space on 取消", [](TForm2& D) -> QWidget* { return D.BitBtn2; }, Qt::Key_Space, false},
        {"Space on 确定", [](TForm2& D) -> QWidget* { return D.BitBtn1; }, Qt::Key_Space, true},
        {"Esc on the tree", [](TForm2& D) -> QWidget* { return D.ShellTreeView1; }, Qt::Key_Escape, false},
        {"Esc on the box", [](TForm2& D) -> QWidget* { return D.CheckBox1; }, Qt::Key_Escape, false},
        {"Esc on 确定", [](TForm2& D) -> QWidget* { return D.BitBtn1; }, Qt::Key_Escape, false},
    };
    Tree.Folder("home/Desktop/sub");
    for (const FocusedKeyRow& row : rows) {
        SCOPED_TRACE(row.Name);
        // A chooser never shown, so the offscreen platform activates it.
        Application->DestroyForms();
        StartProgramShown();
        Form2->CheckBox1->Checked = true;
        AddWhileShown([&](TForm2& D) {
            TabTo(D, row.Focused(D));
            QTest::keyClick(QApplication::focusWidget(), row.Key);
            EXPECT_TRUE(D.CheckBox1->Checked);
        });
        const std::vector<std::string> added{Desktop + "/", Desktop + "/sub/"};
        EXPECT_EQ(Destinations(), row.Added ? added : std::vector<std::string>{});
    }
}

struct PlaceRow {
    const char* Name;
    QPoint Main;   // where the main window stands at the first showing
    bool Raised;   // the centred place comes out negative on both axes
};

TEST_F(ChooserTest, TheFirstShowingIsCentredOverTheMainWindowAndLaterOnesKeepTheLastPlace)
{
    const std::vector<PlaceRow> rows = {
        {"inside the screen", {100, 80}, false},
        {"half off the screen's top left: raised to 0", {-400, -300}, true},
    };
    for (const PlaceRow& row : rows) {
        SCOPED_TRACE(row.Name);
        // A dialog that has never been shown.
        Application->DestroyForms();
        StartKestrane();
        Form1->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
        Form1->move(row.Main);
        QTest::qWait(20);
        const QRect main = Form1->frameGeometry();
        const QSize dialog = Form2->size();
        const bool negative = main.left() + (main.width() - dialog.width()) / 2 < 0 &&
                              main.top() + (main.height() - dialog.height()) / 2 < 0;
        ASSERT_EQ(negative, row.Raised) << "main window at " << main.left() << "," << main.top();

        // The dialog's frame, and so its centred place, is known once it is shown.
        QPoint first;
        QPoint expected;
        AddWhileShown([&](TForm2& D) {
            first = FramePlaceOnceCentredOn(D, main);
            expected = CentredOn(main, D.frameGeometry().size());
            D.move(37, 41);  // as the user drags it
            QTest::qWait(20);
            ClickCancel(D);
        });
        EXPECT_EQ(first, expected);

        Form1->move(row.Main + QPoint(50, 60));
        QPoint second;
        AddWhileShown([&](TForm2& D) {
            second = D.pos();
            ClickCancel(D);
        });
        EXPECT_EQ(second, QPoint(37, 41));
    }
}

TEST_F(ChooserTest, TheBoxTheSelectionAndTheOpenedFoldersSurviveBetweenShowings)
{
    Tree.Folder("home/Desktop/dest/a/b");
    const std::string dest = Desktop + "/dest";
    TForm2* const dialog = Form2;
    AddWhileShown([&](TForm2& D) {
        QTreeWidgetItem* node = NodeOf(dest);
        ASSERT_NE(node, nullptr);
        node->setExpanded(true);
        Select(node);
        // The click goes 5 pixels in from the left, onto the box; the default target would be the
        // middle of the widget.
        QTest::mouseClick(D.CheckBox1, Qt::LeftButton, {}, QPoint(5, D.CheckBox1->height() / 2));
        EXPECT_TRUE(D.CheckBox1->Checked);
        ClickCancel(D);
    });
    EXPECT_TRUE(Destinations().empty());

    AddWhileShown([&](TForm2& D) {
        EXPECT_EQ(&D, dialog);
        EXPECT_TRUE(D.CheckBox1->Checked);
        EXPECT_EQ(D.ShellTreeView1->Path(), dest);
        // Looked up again instead of reusing the first pointer, since the tree is brought up to
        // date between showings.
        QTreeWidgetItem* node = NodeOf(dest);
        ASSERT_NE(node, nullptr);
        EXPECT_TRUE(node->isExpanded());
        ClickOk(D);
    });
    // Still ticked: the folder comes with its subfolders.
    EXPECT_EQ(Destinations(), (std::vector<std::string>{dest + "/", dest + "/a/", dest + "/a/b/"}));
}

// Closing the branch of the selected folder selects the folder closed: 确定
// takes that one, and the next showing still has it selected.
TEST_F(ChooserTest, ClosingTheBranchOfTheSelectedFolderSelectsTheFolderClosed)
{
    Tree.Folder("home/Desktop/A/B");
    const std::string a = Desktop + "/A";
    AddWhileShown([&](TForm2& D) {
        TShellTreeView& tree = *D.ShellTreeView1;
        QTreeWidgetItem* nodeA = NodeOf(a);
        ASSERT_NE(nodeA, nullptr);
        ClickExpander(tree, nodeA);
        QTreeWidgetItem* nodeB = NodeOf(a + "/B");
        ASSERT_NE(nodeB, nullptr);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(nodeB).center());
        ASSERT_EQ(tree.Path(), a + "/B");
        ClickExpander(tree, nodeA);
        EXPECT_FALSE(nodeA->isExpanded());
        EXPECT_EQ(tree.Path(), a);
        ClickOk(D);
    });
    EXPECT_EQ(Destinations(), std::vector<std::string>{a + "/"});

    AddWhileShown([&](TForm2& D) {
        EXPECT_EQ(D.ShellTreeView1->Path(), a);
        ClickCancel(D);
    });
}

TEST_F(ChooserTest, AFolderRemovedSinceTheLastShowingIsGoneAndNothingIsSelected)
{
    Tree.Folder("home/Desktop/gone");
    const std::string gone = Desktop + "/gone";
    AddWhileShown([&](TForm2& D) {
        QTreeWidgetItem* node = NodeOf(gone);
        ASSERT_NE(node, nullptr);
        Select(node);
        ClickCancel(D);
    });
    ASSERT_EQ(rmdir(gone.c_str()), 0);
    Tree.Folder("home/Desktop/new");

    AddWhileShown([&](TForm2& D) {
        EXPECT_EQ(NodeOf(gone), nullptr);
        EXPECT_NE(NodeOf(Desktop + "/new"), nullptr);
        // No neighbour or parent takes over the lost selection: the path is empty, and OK then
        // closes the dialog without adding an entry.
        EXPECT_EQ(D.ShellTreeView1->Path(), "");
        ClickOk(D);
    });
    EXPECT_TRUE(Destinations().empty());
    EXPECT_FALSE(Form1->BtnEmptyDestFolder->Visible);
}

}  // namespace
