// A copy run as the user starts it: the lists built in the window, the policy
// chosen by clicking its radio button, 开始复制 clicked, every overwrite
// prompt answered in the real box, the completion notice read and closed;
// the progress bar and the disk checked at every step.

#include <QMessageBox>
#include <QTest>
#include <map>
#include "EndToEndSupport.h"
#include "MainWindowFixture.h"
#include "Unit1.h"

namespace {

const QString Completion = QStringLiteral("复制工作完成！");

QString OverwritePrompt(const std::string& Target)
{
    return QStringLiteral("文件") + Shown(Target) + QStringLiteral("已存在，是否覆盖？");
}

struct PromptAnswer {
    std::string Target;  // relative to the work folder
    QMessageBox::StandardButton Button;
};

struct PolicyRow {
    const char* Name;
    TRadioButton* TForm1::*Policy;
    std::vector<PromptAnswer> Prompts;  // in the order they come
    // What each target holds afterwards (relative to the work folder).
    std::map<std::string, std::string> After;
};

class EndToEndCopyTest : public EndToEndTest, public ::testing::WithParamInterface<PolicyRow> {
protected:
    // Two sources (a file and a folder with a subfolder) into two destinations
    // that each hold an older a.txt and F/x.txt.
    void MakeTrees()
    {
        Work = Home + "/work";
        A = Tree.File("home/work/src/a.txt", "new a");
        F = Tree.Folder("home/work/src/F");
        Tree.File("home/work/src/F/x.txt", "new x");
        Tree.File("home/work/src/F/sub/y.txt", "new y");
        for (const char* dest : {"d1", "d2"}) {
            Tree.File(std::string("home/work/") + dest + "/a.txt", "old a");
            Tree.File(std::string("home/work/") + dest + "/F/x.txt", "old x");
            Tree.File(std::string("home/work/") + dest + "/keep.txt", "kept");
        }
    }

    // The lists as the user builds them: the sources dropped, the
    // destinations picked in the folder chooser.
    void BuildLists()
    {
        ASSERT_TRUE(DropOnto(*Form1->ListBox1->viewport(), {A, F}));
        for (const char* dest : {"d1", "d2"}) {
            UserScript user;
            user.ChooseInFolderChooser(Work + "/" + dest, false);
            Click(Form1->Button3);
            user.Wait();
        }
        ASSERT_EQ(Sources(), (std::vector<std::string>{A, F}));
        ASSERT_EQ(Destinations(), (std::vector<std::string>{Work + "/d1/", Work + "/d2/"}));
    }

    std::string Work, A, F;
};

TEST_P(EndToEndCopyTest, EverySourceLandsInEveryDestinationUnderThePolicyChosen)
{
    const PolicyRow& row = GetParam();
    MakeTrees();
    BuildLists();
    Click(Form1->*row.Policy);
    ASSERT_TRUE((Form1->*row.Policy)->Checked);
    const TreeState before = StateOf(Work);

    std::vector<SeenBox> prompts(row.Prompts.size());
    SeenBox done;
    UserScript user;
    for (size_t k = 0; k < row.Prompts.size(); ++k)
        user.AnswerNextBox(OverwritePrompt(Work + "/" + row.Prompts[k].Target), row.Prompts[k].Button, &prompts[k]);
    user.AnswerNextBox(Completion, QMessageBox::Ok, &done);
    PaintedPositions painted(*Form1->ProgressBar1);
    Click(Form1->BtnCopy);
    user.Wait();

    for (size_t k = 0; k < prompts.size(); ++k) {
        SCOPED_TRACE(row.Prompts[k].Target);
        const SeenBox& prompt = prompts[k];
        EXPECT_EQ(prompt.Text, OverwritePrompt(Work + "/" + row.Prompts[k].Target));
        EXPECT_EQ(prompt.Title, QStringLiteral("Kestrane"));
        EXPECT_EQ(prompt.Icon, QMessageBox::Question);
        EXPECT_TRUE(prompt.Yes && prompt.No && !prompt.Ok);
        EXPECT_EQ(prompt.Default, QMessageBox::Yes);
        // Owned by the application window; the run is busy meanwhile.
        EXPECT_FALSE(prompt.BlocksMainWindow);
        EXPECT_FALSE(prompt.CopyEnabled);
        EXPECT_TRUE(prompt.Hourglass);
    }
    // The notice: the bar at its last value while it is open, 0 once closed.
    EXPECT_EQ(done.Text, Completion);
    EXPECT_EQ(done.Title, QStringLiteral("Kestrane"));
    EXPECT_EQ(done.Icon, QMessageBox::Information);
    EXPECT_TRUE(done.Ok && !done.Yes && !done.No);
    EXPECT_TRUE(done.BlocksMainWindow);
    EXPECT_EQ(done.Progress, 100);
    EXPECT_TRUE(done.CopyEnabled);
    EXPECT_FALSE(done.Hourglass);
    EXPECT_EQ(Form1->ProgressBar1->Position, 0);
    EXPECT_EQ(painted.Positions, (std::vector<int>{25, 50, 75, 100, 0}));
    EXPECT_TRUE(Form1->BtnCopy->Enabled);
    EXPECT_FALSE(HourglassShown());

    // The disk: what the policy says at each target, the new files everywhere,
    // nothing else touched.
    TreeState expected = before;
    for (const auto& [path, contents] : row.After) expected[path] = contents;
    for (const std::string d : {"d1", "d2"}) {
        expected[d + "/F/sub"] = "/";
        expected[d + "/F/sub/y.txt"] = "new y";
    }
    EXPECT_EQ(StateOf(Work), expected);
    EXPECT_EQ(Tree.List("home/work"), (std::vector<std::string>{"d1", "d2", "src"}));
}

const PolicyRow Policies[] = {
    {"Overwrite", &TForm1::Rb1, {},
     {{"d1/a.txt", "new a"}, {"d1/F/x.txt", "new x"}, {"d2/a.txt", "new a"}, {"d2/F/x.txt", "new x"}}},
    {"Skip", &TForm1::Rb2, {},
     {{"d1/a.txt", "old a"}, {"d1/F/x.txt", "old x"}, {"d2/a.txt", "old a"}, {"d2/F/x.txt", "old x"}}},
    {"AskAnsweredBothWays",
     &TForm1::Rb3,
     {{"d1/a.txt", QMessageBox::Yes},
      {"d1/F/x.txt", QMessageBox::No},
      {"d2/a.txt", QMessageBox::No},
      {"d2/F/x.txt", QMessageBox::Yes}},
     {{"d1/a.txt", "new a"}, {"d1/F/x.txt", "old x"}, {"d2/a.txt", "old a"}, {"d2/F/x.txt", "new x"}}},
};
INSTANTIATE_TEST_SUITE_P(Policies, EndToEndCopyTest, ::testing::ValuesIn(Policies),
                         [](const ::testing::TestParamInfo<PolicyRow>& Info) { return std::string(Info.param.Name); });

// The window speaks Chinese throughout: the question's buttons read 是 and 否
// as the user of a Chinese system expects them, not in English.
TEST_F(EndToEndTest, TheOverwritePromptAnswersInChinese)
{
    const std::string file = Tree.File("home/work/src/a.txt", "new");
    Tree.File("home/work/out/a.txt", "old");
    ASSERT_TRUE(DropOnto(*Form1->ListBox1->viewport(), {file}));
    Form1->ListBox2->Items->Add(Home + "/work/out");
    Click(Form1->Rb3);
    SeenBox prompt;
    UserScript user;
    user.AnswerNextBox(OverwritePrompt(Home + "/work/out/a.txt"), QMessageBox::No, &prompt)
        .AnswerNextBox(Completion, QMessageBox::Ok);
    Click(Form1->BtnCopy);
    user.Wait();
    EXPECT_TRUE(prompt.YesText.contains(QStringLiteral("是"))) << prompt.YesText.toStdString();
    EXPECT_TRUE(prompt.NoText.contains(QStringLiteral("否"))) << prompt.NoText.toStdString();
    EXPECT_EQ(Tree.Read("home/work/out/a.txt"), "old");
}

// The lists incomplete: the notice, and nothing changes.
TEST_F(EndToEndTest, ACopyWithAnEmptyListOnlyTellsSo)
{
    const std::string file = Tree.File("home/work/src/a.txt", "a");
    const TreeState before = StateOf(Home + "/work");
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "both lists empty" : "no destinations");
        if (round == 1) ASSERT_TRUE(DropOnto(*Form1->ListBox1->viewport(), {file}));
        SeenBox notice;
        UserScript user;
        user.AnswerNextBox(QStringLiteral("没有需要复制的文件或文件夹!"), QMessageBox::Ok, &notice);
        Click(Form1->BtnCopy);
        user.Wait();
        EXPECT_EQ(notice.Text, QStringLiteral("没有需要复制的文件或文件夹!"));
        EXPECT_EQ(notice.Icon, QMessageBox::Information);
        EXPECT_EQ(notice.Title, QStringLiteral("Kestrane"));
        EXPECT_TRUE(notice.BlocksMainWindow);
        EXPECT_TRUE(notice.CopyEnabled);
        EXPECT_FALSE(notice.Hourglass);
        EXPECT_EQ(notice.Progress, 0);
        EXPECT_EQ(StateOf(Home + "/work"), before);
    }
}

}  // namespace
