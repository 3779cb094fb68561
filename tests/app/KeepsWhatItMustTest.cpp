// What a copy run and the emptying commands must keep, through the real
// window: a file system mounted inside a destination, the run's own sources
// and copies, files whose names differ only in case; and failure lines that
// name what really failed.

#include <QTest>
#include <functional>
#include <optional>
#include <string>
#include <vector>
#include "MainWindowFixture.h"
#include "support/ScriptedPresenter.h"
#include "support/SmallTmpfs.h"
#include "support/TempTree.h"
#include "vcl/Dialogs.h"

namespace {

class KeepsWhatItMustTest : public MainWindowTest {
protected:
    void TearDown() override
    {
        SetFileDialogExecutor(nullptr);
        MainWindowTest::TearDown();
    }

public:
    // Ticks "复制时先清空…" and confirms the warning.
    void TickEmptyFirst()
    {
        Boxes.Answer({IDYES});
        Form1->CheckBox1->click();
        ASSERT_TRUE(Form1->CheckBox1->Checked);
        Boxes.Shown.clear();
    }
    void EmptyNow()
    {
        Boxes.Answer({IDYES});
        Form1->N1->trigger();
    }

protected:
    const std::string& LastNotice() const { return Boxes.Shown.back().Text; }

    TempTree Tree;
    ScriptedPresenter Boxes;
};

struct WayRow {
    const char* Name;
    std::function<void(KeepsWhatItMustTest&)> Empty;
    const char* Heading;  // the notice's first line
};

// A disk mounted inside a destination is neither entered nor emptied by
// either command; the notice names its mount point.
TEST_F(KeepsWhatItMustTest, AMountedFileSystemInsideADestinationStaysWhole)
{
    if (!RunningAsRoot()) GTEST_SKIP() << "mounting needs root";
    const std::vector<WayRow> rows = {
        {"copying with the box ticked",
         [](KeepsWhatItMustTest& T) {
             T.TickEmptyFirst();
             QTest::mouseClick(Form1->BtnCopy, Qt::LeftButton);
         },
         "复制工作完成！"},
        {"emptying at once", [](KeepsWhatItMustTest& T) { T.EmptyNow(); }, "目标文件夹下的内容未能完全删除！"},
    };
    for (const WayRow& row : rows) {
        SCOPED_TRACE(row.Name);
        TempTree tree;
        tree.File("d/old.txt");
        SmallTmpfs usb(tree, "d/sub/usb", 1 << 20);
        ASSERT_TRUE(usb.Mounted()) << usb.Reason();
        tree.File("d/sub/usb/photo.jpg", "p");
        Form1->ListBox1->Items->Clear();
        Form1->ListBox2->Items->Clear();
        AddSources({tree.File("src/new.txt", "n")});
        AddDestinations({tree.Path("d") + "/"});

        row.Empty(*this);

        EXPECT_EQ(tree.Read("d/sub/usb/photo.jpg"), "p");
        EXPECT_FALSE(tree.Exists("d/old.txt"));
        EXPECT_EQ(LastNotice().rfind(Ansi(row.Heading), 0), 0u) << LastNotice();
        EXPECT_NE(LastNotice().find(tree.Path("d/sub/usb") + Ansi("（资源正忙）")), std::string::npos) << LastNotice();
        Form1->CheckBox1->Checked = false;
    }
}

// Sources that lie inside a destination survive its emptying and are copied;
// nothing is reported.
TEST_F(KeepsWhatItMustTest, SourcesInsideADestinationAreKeptAndCopied)
{
    Tree.File("d/old.txt");
    Tree.File("d/in/doc.txt", "doc");
    Tree.File("d/in/photos/p1.jpg", "1");
    Tree.File("d/in/photos/deep/p2.jpg", "2");
    AddSources({Tree.Path("d/in/doc.txt"), Tree.Path("d/in/photos") + "/"});
    AddDestinations({Tree.Path("d") + "/"});
    TickEmptyFirst();

    ClickCopy();

    EXPECT_EQ(Tree.Read("d/in/doc.txt"), "doc");
    EXPECT_EQ(Tree.Read("d/in/photos/deep/p2.jpg"), "2");
    EXPECT_EQ(Tree.Read("d/doc.txt"), "doc");
    EXPECT_EQ(Tree.Read("d/photos/p1.jpg"), "1");
    EXPECT_EQ(Tree.Read("d/photos/deep/p2.jpg"), "2");
    EXPECT_FALSE(Tree.Exists("d/old.txt"));
    EXPECT_EQ(LastNotice(), Ansi("复制工作完成！"));
}

// A destination filled already is left whole when a later destination's
// emptying reaches it, in either order of the list.
TEST_F(KeepsWhatItMustTest, WhatTheRunCopiedIsNeverEmptiedByIt)
{
    const std::vector<std::vector<std::string>> orders = {{"d/sub/", "d/"}, {"d/", "d/sub/"}};
    for (const std::vector<std::string>& order : orders) {
        SCOPED_TRACE(order.front());
        TempTree tree;
        tree.File("d/old.txt");
        tree.File("d/sub/older.txt");
        Form1->ListBox1->Items->Clear();
        Form1->ListBox2->Items->Clear();
        AddSources({tree.File("src/a.txt", "a")});
        for (const std::string& dest : order) AddDestinations({tree.Path() + "/" + dest});
        TickEmptyFirst();

        ClickCopy();

        EXPECT_EQ(tree.List("d"), (std::vector<std::string>{"a.txt", "sub"}));
        EXPECT_EQ(tree.List("d/sub"), std::vector<std::string>{"a.txt"});
        EXPECT_EQ(LastNotice(), Ansi("复制工作完成！"));
        Form1->CheckBox1->Checked = false;
    }
}

// Two files whose names differ only in letter case are two files here: both
// are listed by the file dialog and both are copied.
TEST_F(KeepsWhatItMustTest, NamesThatDifferInCaseAreBothListedAndCopied)
{
    const std::string lower = Tree.File("w/Readme.txt", "one");
    const std::string upper = Tree.File("w/README.txt", "two");
    SetFileDialogExecutor([&](const TOpenDialog&, HWND) { return std::optional<std::vector<AnsiString>>({lower, upper}); });
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    EXPECT_EQ(Form1->ListBox1->Items->Lines_(), (std::vector<std::string>{lower, upper}));
    AddDestinations({Tree.Folder("out")});

    ClickCopy();

    EXPECT_EQ(Tree.Read("out/Readme.txt"), "one");
    EXPECT_EQ(Tree.Read("out/README.txt"), "two");
}

// A source that cannot be read is named in the notice under its own path;
// the target it did not reach is not.
TEST_F(KeepsWhatItMustTest, TheNoticeNamesTheSourceThatCouldNotBeRead)
{
    const std::string dangling = Tree.Link("src/dangling", Tree.Path("nothing"));
    AddSources({dangling, Tree.File("src/fine.txt", "f")});
    AddDestinations({Tree.Folder("dst")});

    ClickCopy();

    EXPECT_EQ(LastNotice(), Ansi("复制工作完成！\n\n有 1 项未能完成：\n") + dangling + Ansi("（找不到文件）"));
    EXPECT_EQ(Tree.Read("dst/fine.txt"), "f");
    EXPECT_FALSE(Tree.Exists("dst/dangling"));
}

}  // namespace
