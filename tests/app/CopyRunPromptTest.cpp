// The copy run while an overwrite prompt is open: the main window stays
// usable, and what the user changes meanwhile takes effect where it should,
// never reading outside a list; closing the window ends the run at once.

#include <QApplication>
#include <QMessageBox>
#include <functional>
#include "MainWindowFixture.h"
#include "rtl/Exceptions.h"
#include "support/ScriptedPresenter.h"
#include "support/TempTree.h"
#include "support/qt/QtTestHelpers.h"

namespace {

class CopyRunPromptTest : public MainWindowTest {
protected:
    static bool IsPrompt(const ShownBox& Box) { return Box.Type == (MB_YESNO | MB_ICONQUESTION); }

    // Sources src/<name> copied under ask into out/, where each already stands.
    void AskAbout(std::initializer_list<const char*> Names)
    {
        for (const char* name : Names) {
            AddSources({Tree.File(std::string("src/") + name, "new")});
            Tree.File(std::string("out/") + name, "old");
        }
        AddDestinations({Tree.Path("out")});
        Form1->Rb3->Checked = true;
    }

    TempTree Tree;
};

class ScriptedPromptTest : public CopyRunPromptTest {
protected:
    ScriptedPresenter Boxes;
};

TEST_F(ScriptedPromptTest, TheStartButtonIsDisabledAndTheHourglassShownWhileAPromptIsOpen)
{
    AskAbout({"a.txt"});
    bool busy = false;
    Boxes.WhileOpen = [&](const ShownBox& Box) {
        if (IsPrompt(Box)) busy = !Form1->BtnCopy->Enabled && HourglassShown();
    };
    Boxes.Answer({IDYES});
    ClickCopy();
    EXPECT_TRUE(busy);
    EXPECT_TRUE(Form1->BtnCopy->Enabled);
    EXPECT_FALSE(HourglassShown());
}

// Switching from ask to overwrite while the copier asks about a file of a
// folder source copies the folder again under overwrite, which also replaces
// the file that was answered No.
TEST_F(ScriptedPromptTest, APolicyChosenWhileTheCopierAsksCopiesTheFolderAgain)
{
    Tree.File("src/F/x.txt", "new");
    Tree.File("out/F/x.txt", "old");
    AddSources({Tree.Path("src/F")});
    AddDestinations({Tree.Path("out")});
    Form1->Rb3->Checked = true;
    Boxes.WhileOpen = [](const ShownBox& Box) {
        if (IsPrompt(Box)) Form1->Rb1->Checked = true;
    };
    Boxes.Answer({IDNO});

    ClickCopy();
    EXPECT_EQ(std::count_if(Boxes.Shown.begin(), Boxes.Shown.end(), IsPrompt), 1);
    EXPECT_EQ(Tree.Read("out/F/x.txt"), "new");
    EXPECT_EQ(Boxes.Shown.back().Text, Ansi("复制工作完成！"));
}

// A change made while the run's own prompt is open does not touch that file.
TEST_F(ScriptedPromptTest, APolicyChosenWhileTheRunAsksLeavesThatFileToTheAnswer)
{
    AskAbout({"a.txt", "b.txt"});
    Boxes.WhileOpen = [](const ShownBox& Box) {
        if (IsPrompt(Box)) Form1->Rb1->Checked = true;
    };
    Boxes.Answer({IDNO});

    ClickCopy();
    EXPECT_EQ(std::count_if(Boxes.Shown.begin(), Boxes.Shown.end(), IsPrompt), 1);
    EXPECT_EQ(Tree.Read("out/a.txt"), "old");
    EXPECT_EQ(Tree.Read("out/b.txt"), "new") << "the next pair follows the new policy";
}

// The answer applies to the path the prompt named, whatever the lists hold
// by the time it comes.
TEST_F(ScriptedPromptTest, TheAnswerAppliesToThePathThePromptNamed)
{
    AskAbout({"a.txt"});
    const std::string other = Tree.Folder("other");
    Boxes.WhileOpen = [&](const ShownBox& Box) {
        if (!IsPrompt(Box)) return;
        Form1->ListBox2->Items->Clear();
        Form1->ListBox2->Items->Add(other);
        Form1->ListBox1->Items->Clear();
        Form1->ListBox1->Items->Add(Tree.File("src/decoy.txt", "decoy"));
    };
    Boxes.Answer({IDYES});

    ClickCopy();
    EXPECT_EQ(Tree.Read("out/a.txt"), "new");
    EXPECT_TRUE(Tree.List("other").empty());
    EXPECT_FALSE(Tree.Exists("out/decoy.txt"));
    EXPECT_EQ(Boxes.Shown.back().Text, Ansi("复制工作完成！"));
}

struct RemovalRow {
    const char* Name;
    int Destinations;
    std::function<void()> Remove;
};

// Lines removed while a prompt is open: the run never reads outside a list;
// a position past a list's end ends it with the list's index error, shown
// by the default display, and the window put back.
TEST_F(ScriptedPromptTest, LinesRemovedWhileAPromptIsOpenEndTheRunCleanly)
{
    const std::vector<RemovalRow> rows = {
        {"sources cleared", 1, [] { Form1->ListBox1->Items->Clear(); }},
        {"destinations cleared", 1, [] { Form1->ListBox2->Items->Clear(); }},
        {"the second destination removed", 2, [] { Form1->ListBox2->Items->Delete(1); }},
        {"both lists cleared", 2, [] {
             Form1->ListBox1->Items->Clear();
             Form1->ListBox2->Items->Clear();
         }},
    };
    for (const RemovalRow& row : rows) {
        SCOPED_TRACE(row.Name);
        TempTree tree;
        Form1->ListBox1->Items->Clear();
        Form1->ListBox2->Items->Clear();
        Boxes.Shown.clear();
        AddSources({tree.File("src/a.txt", "new"), tree.File("src/b.txt", "new")});
        tree.File("out0/a.txt", "old");
        for (int j = 0; j < row.Destinations; ++j) AddDestinations({tree.Folder("out" + std::to_string(j))});
        Form1->Rb3->Checked = true;
        Form1->ProgressBar1->Position = 0;
        bool removed = false;
        bool idleAtError = false;
        Boxes.WhileOpen = [&](const ShownBox& Box) {
            if (IsPrompt(Box) && !removed) {
                removed = true;
                row.Remove();
            } else if (Box.Type == (MB_ICONERROR | MB_OK)) {
                idleAtError = Form1->BtnCopy->Enabled && !HourglassShown();
            }
        };
        Boxes.DefaultAnswer = IDYES;

        ClickCopy();
        ASSERT_FALSE(Boxes.Shown.empty());
        const ShownBox& last = Boxes.Shown.back();
        EXPECT_EQ(last.Type, MB_ICONERROR | MB_OK);
        EXPECT_EQ(last.Text.rfind("List index out of bounds", 0), 0u) << last.Text;
        EXPECT_EQ(last.Caption, "Kestrane");
        EXPECT_TRUE(idleAtError);
        EXPECT_TRUE(Form1->BtnCopy->Enabled);
        EXPECT_FALSE(HourglassShown());
        EXPECT_EQ(tree.Read("out0/a.txt"), "new") << "the answer still applied to the file it named";
        EXPECT_GE(Form1->ProgressBar1->Position, 0);
        EXPECT_LE(Form1->ProgressBar1->Position, 100);
    }
}

// Sources appended while a prompt is open join from the next destination on;
// destinations appended wait for the next run.
TEST_F(ScriptedPromptTest, LinesAppendedWhileAPromptIsOpenJoinWhereTheirCountIsRead)
{
    AskAbout({"a.txt"});
    const std::string second = Tree.Folder("second");
    const std::string third = Tree.Folder("third");
    Form1->ListBox2->Items->Add(second);
    bool appended = false;
    Boxes.WhileOpen = [&](const ShownBox& Box) {
        if (!IsPrompt(Box) || appended) return;
        appended = true;
        Form1->ListBox1->Items->Add(Tree.File("src/late.txt", "late"));
        Form1->ListBox2->Items->Add(third);
    };
    Boxes.DefaultAnswer = IDYES;

    ClickCopy();
    EXPECT_FALSE(Tree.Exists("out/late.txt")) << "the first destination's source count was read before";
    EXPECT_EQ(Tree.Read("second/late.txt"), "late");
    EXPECT_EQ(Tree.Read("second/a.txt"), "new");
    EXPECT_TRUE(Tree.List("third").empty()) << "the destination count is read once";
    EXPECT_EQ(Boxes.Shown.back().Text, Ansi("复制工作完成！"));
}

// The real prompt, answered by clicking it: it waits without blocking the
// main window, whose controls take clicks meanwhile.
TEST_F(CopyRunPromptTest, TheRealPromptLeavesTheMainWindowUsable)
{
    AskAbout({"a.txt", "b.txt"});
    bool usable = false;
    QString completion;
    WhenMessageBoxOpens([&](QMessageBox& Prompt) {
        EXPECT_EQ(Prompt.windowTitle(), QStringLiteral("Kestrane"));
        EXPECT_EQ(Prompt.text(), QStringLiteral("文件") + QString::fromStdString(Tree.Path("out/a.txt")) + QStringLiteral("已存在，是否覆盖？"));
        EXPECT_EQ(Prompt.icon(), QMessageBox::Question);
        EXPECT_EQ(Prompt.defaultButton(), Prompt.button(QMessageBox::Yes));
        QWidget* window = Form1->Rb2->window();
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, Form1->Rb2->mapTo(window, QPoint(8, 8)));
        usable = Form1->Rb2->Checked;
        WhenMessageBoxOpens([&](QMessageBox& Notice) {
            completion = Notice.text();
            ClickButton(Notice, QMessageBox::Ok);
        });
        ClickButton(Prompt, QMessageBox::Yes);
    });

    ClickCopy();
    EXPECT_TRUE(usable);
    EXPECT_EQ(Tree.Read("out/a.txt"), "new");
    EXPECT_EQ(Tree.Read("out/b.txt"), "old") << "the policy chosen meanwhile, skip, kept the second";
    EXPECT_EQ(completion, QStringLiteral("复制工作完成！"));
    EXPECT_EQ(Form1->ProgressBar1->Position, 0);
}

// Closing the main window while the prompt waits ends the run at once:
// nothing more is copied, and no box stays behind.
TEST_F(CopyRunPromptTest, ClosingTheMainWindowDuringAPromptEndsTheRun)
{
    AskAbout({"a.txt"});
    AddSources({Tree.File("src/later.txt", "later")});
    WhenMessageBoxOpens([](QMessageBox&) { Form1->close(); });

    ClickCopy();
    EXPECT_TRUE(Application->Terminated);
    EXPECT_EQ(OpenMessageBox(), nullptr);
    EXPECT_EQ(Tree.Read("out/a.txt"), "old");
    EXPECT_FALSE(Tree.Exists("out/later.txt"));
    EXPECT_TRUE(Form1->BtnCopy->Enabled);
    EXPECT_FALSE(HourglassShown());
}

}  // namespace
