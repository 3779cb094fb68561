// Emptying the destinations as the user asks for it: ticking the box before a
// copy and answering the real warning both ways, and the "..." button's menu
// item with its warning and notice; the disk checked after every step, and
// nothing outside the destinations touched.

#include <QMessageBox>
#include <QTest>
#include "EndToEndSupport.h"
#include "support/qt/QtTestHelpers.h"
#include "Unit1.h"

namespace {

const QString Warning = QStringLiteral("清空（删除）操作是不可撤消（恢复）的，您确这要继续吗？");
const QString EmptiedNotice = QStringLiteral("目标文件夹下的内容已完全删除！");
const QString Completion = QStringLiteral("复制工作完成！");
const QString EmptyNow = QStringLiteral("立即清空（删除）目标文件夹中的原有内容");

void ExpectWarning(const SeenBox& Box)
{
    EXPECT_EQ(Box.Text, Warning);
    EXPECT_EQ(Box.Title, QStringLiteral("Kestrane"));
    EXPECT_EQ(Box.Icon, QMessageBox::Warning);
    EXPECT_TRUE(Box.Yes && Box.No && !Box.Ok);
    EXPECT_EQ(Box.Default, QMessageBox::No);
    EXPECT_FALSE(Box.BlocksMainWindow);
}

class EndToEndEmptyingTest : public EndToEndTest {
protected:
    // A source file; destinations d (with its subfolder d/keep, itself listed)
    // and e, full of old things; a folder outside them that a link inside d
    // points at.
    void SetUp() override
    {
        EndToEndTest::SetUp();
        Work = Home + "/work";
        Source = Tree.File("home/work/src/new.txt", "new");
        Tree.File("home/work/d/old.txt", "old");
        Tree.File("home/work/d/sub/deep/old.txt", "old");
        Tree.File("home/work/d/.hidden", "old");
        Tree.File("home/work/d/keep/old.txt", "old");
        Tree.File("home/work/e/old.txt", "old");
        Tree.File("home/work/outside/precious.txt", "precious");
        Tree.Link("home/work/d/link", Work + "/outside");
        ASSERT_TRUE(DropOnto(*Form1->ListBox1->viewport(), {Source}));
        for (const std::string folder : {Work + "/d", Work + "/d/keep", Work + "/e"}) {
            UserScript user;
            user.ChooseInFolderChooser(folder, false);
            Click(Form1->Button3);
            user.Wait();
        }
        ASSERT_EQ(Destinations().size(), 3u);
    }

    // What the emptied destinations hold: d with its listed subfolder keep,
    // and e, all empty; the source and the folder outside as they were.
    TreeState Emptied() const
    {
        return {{"d", "/"},       {"d/keep", "/"},  {"e", "/"},
                {"outside", "/"}, {"outside/precious.txt", "precious"},
                {"src", "/"},     {"src/new.txt", "new"}};
    }

    std::string Work, Source;
};

TEST_F(EndToEndEmptyingTest, TickingTheBoxAsksFirstAndTheCopyThenEmptiesEachDestination)
{
    const TreeState before = StateOf(Work);

    // Answered No: the box ends unticked, nothing is deleted.
    {
        SeenBox warning;
        UserScript user;
        user.AnswerNextBox(Warning, QMessageBox::No, &warning);
        Click(Form1->CheckBox1);
        user.Wait();
        ExpectWarning(warning);
    }
    EXPECT_FALSE(Form1->CheckBox1->Checked);
    EXPECT_EQ(StateOf(Work), before);

    // Answered Yes: the box stays ticked; still nothing is deleted.
    {
        SeenBox warning;
        UserScript user;
        user.AnswerNextBox(Warning, QMessageBox::Yes, &warning);
        Click(Form1->CheckBox1);
        user.Wait();
        ExpectWarning(warning);
    }
    EXPECT_TRUE(Form1->CheckBox1->Checked);
    EXPECT_EQ(StateOf(Work), before);

    // The copy empties each destination, then copies into it.
    SeenBox done;
    UserScript user;
    user.AnswerNextBox(Completion, QMessageBox::Ok, &done);
    Click(Form1->BtnCopy);
    user.Wait();
    EXPECT_EQ(done.Progress, 100);
    EXPECT_EQ(Form1->ProgressBar1->Position, 0);
    TreeState expected = Emptied();
    expected["d/new.txt"] = "new";
    expected["d/keep/new.txt"] = "new";
    expected["e/new.txt"] = "new";
    EXPECT_EQ(StateOf(Work), expected);
    EXPECT_TRUE(Form1->CheckBox1->Checked);

    // Removing the tick asks nothing.
    Click(Form1->CheckBox1);
    EXPECT_FALSE(Form1->CheckBox1->Checked);
    EXPECT_EQ(OpenMessageBoxCount(), 0);
}

TEST_F(EndToEndEmptyingTest, TheMenuItemOfTheDotsButtonEmptiesEveryDestinationAtOnce)
{
    const TreeState before = StateOf(Work);
    ASSERT_TRUE(Form1->BtnEmptyDestFolder->Visible);
    // The box ticked first: the command unticks it without a second warning.
    {
        UserScript user;
        user.AnswerNextBox(Warning, QMessageBox::Yes);
        Click(Form1->CheckBox1);
        user.Wait();
    }
    ASSERT_TRUE(Form1->CheckBox1->Checked);

    // Answered No: nothing changes.
    {
        SeenBox warning;
        UserScript user;
        user.ChooseMenuItem(EmptyNow).AnswerNextBox(Warning, QMessageBox::No, &warning);
        QTest::mousePress(Form1->BtnEmptyDestFolder, Qt::LeftButton);
        user.Wait();
        QTest::mouseRelease(Form1->BtnEmptyDestFolder, Qt::LeftButton);
        ExpectWarning(warning);
    }
    EXPECT_EQ(StateOf(Work), before);
    EXPECT_TRUE(Form1->CheckBox1->Checked);
    EXPECT_TRUE(Form1->BtnEmptyDestFolder->Enabled);

    // Answered Yes, with the right button this time: every destination emptied,
    // the notice read, the button disabled for good.
    {
        SeenBox warning, notice;
        UserScript user;
        user.ChooseMenuItem(EmptyNow)
            .AnswerNextBox(Warning, QMessageBox::Yes, &warning)
            .AnswerNextBox(EmptiedNotice, QMessageBox::Ok, &notice);
        QTest::mousePress(Form1->BtnEmptyDestFolder, Qt::RightButton);
        user.Wait();
        QTest::mouseRelease(Form1->BtnEmptyDestFolder, Qt::RightButton);
        ExpectWarning(warning);
        EXPECT_EQ(notice.Text, EmptiedNotice);
        EXPECT_EQ(notice.Title, QStringLiteral("Kestrane"));
        EXPECT_EQ(notice.Icon, QMessageBox::Information);
        EXPECT_TRUE(notice.Ok && !notice.Yes && !notice.No);
        EXPECT_TRUE(notice.BlocksMainWindow);
    }
    EXPECT_EQ(StateOf(Work), Emptied());
    EXPECT_FALSE(Form1->CheckBox1->Checked);
    EXPECT_FALSE(Form1->BtnEmptyDestFolder->Enabled);
    EXPECT_TRUE(Form1->BtnEmptyDestFolder->Visible);

    // Once only: a press on the disabled button opens no menu.
    QTest::mousePress(Form1->BtnEmptyDestFolder, Qt::LeftButton);
    ProcessEventsFor(50);
    EXPECT_EQ(OpenMenuCount(), 0);
    QTest::mouseRelease(Form1->BtnEmptyDestFolder, Qt::LeftButton);
}

}  // namespace
