// The folder-browse dialog: the executor seam, the real dialog with its tree,
// and the item-id list with its path buffer rule.

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <cstring>
#include <gtest/gtest.h>
#include "ShellTreeTestSupport.h"
#include "rtl/CodePage.h"
#include "vcl/QtBridge.h"
#include "vcl/ShellCtrls.h"
#include "vcl/ShlObj.h"

namespace {

class ExecutorGuard {
public:
    explicit ExecutorGuard(BrowseForFolderExecutor Executor) : Previous(SetBrowseForFolderExecutor(std::move(Executor))) {}
    ~ExecutorGuard() { SetBrowseForFolderExecutor(std::move(Previous)); }

private:
    BrowseForFolderExecutor Previous;
};

AnsiString PathIn(PCIDLIST_ABSOLUTE Pidl)
{
    char path[MAX_PATH];
    return SHGetPathFromIDListA(Pidl, path) ? AnsiString(path) : AnsiString("<no path>");
}

// The executor gets the request as the caller made it and its answer comes back
// as the item-id list (or nullptr for cancel), with the display name filled in.
TEST(BrowseForFolderExecutor, AnswersTheRequest)
{
    struct Row {
        const char* Name;
        std::optional<AnsiString> Answer;
    };
    const std::vector<Row> rows{{"Chosen", AnsiString("/some/where/pick")}, {"Cancelled", std::nullopt}};
    QWidget owner;
    const AnsiString prompt = Utf8ToAnsi("请选择文件夹");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        BROWSEINFOA seen;
        AnsiString seenPrompt;
        ExecutorGuard guard([&](const BROWSEINFOA& Info) {
            seen = Info;
            seenPrompt = Info.lpszTitle;
            return row.Answer;
        });
        char display[MAX_PATH] = "unchanged";
        BROWSEINFOA bi;
        bi.hwndOwner = HandleOf(&owner);
        bi.pszDisplayName = display;
        bi.lpszTitle = prompt.c_str();
        bi.ulFlags = BIF_RETURNONLYFSDIRS;

        PIDLIST_ABSOLUTE pidl = SHBrowseForFolderA(&bi);

        EXPECT_EQ(seen.hwndOwner, HandleOf(&owner));
        EXPECT_EQ(seenPrompt, prompt);
        EXPECT_EQ(seen.ulFlags, BIF_RETURNONLYFSDIRS);
        if (row.Answer) {
            ASSERT_NE(pidl, nullptr);
            EXPECT_EQ(PathIn(pidl), *row.Answer);
            EXPECT_STREQ(display, "pick");
        } else {
            EXPECT_EQ(pidl, nullptr);
            EXPECT_STREQ(display, "unchanged");
        }
        CoTaskMemFree(pidl);
    }
}

// The path goes into a MAX_PATH buffer with its terminating zero or not at
// all: a longer path gives FALSE and an empty buffer, never a write past it.
TEST(SHGetPathFromIDListA, FitsTheMaxPathBufferOrFails)
{
    struct Row {
        const char* Name;
        size_t Length;
        BOOL Fits;
    };
    const std::vector<Row> rows{{"Short", 10, TRUE}, {"LongestThatFits", MAX_PATH - 1, TRUE},
                                {"OneByteTooLong", MAX_PATH, FALSE}, {"FarTooLong", 4000, FALSE}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        const AnsiString path = "/" + AnsiString(row.Length - 1, 'a');
        ExecutorGuard guard([&](const BROWSEINFOA&) { return std::optional<AnsiString>(path); });
        BROWSEINFOA bi;
        PIDLIST_ABSOLUTE pidl = SHBrowseForFolderA(&bi);
        ASSERT_NE(pidl, nullptr);

        char buffer[MAX_PATH + 16];
        std::memset(buffer, 'X', sizeof buffer);
        EXPECT_EQ(SHGetPathFromIDListA(pidl, buffer), row.Fits);
        EXPECT_EQ(AnsiString(buffer), row.Fits ? path : AnsiString());
        for (size_t i = MAX_PATH; i < sizeof buffer; ++i) ASSERT_EQ(buffer[i], 'X') << "written past the buffer at " << i;
        CoTaskMemFree(pidl);
    }
    char buffer[MAX_PATH] = "x";
    EXPECT_EQ(SHGetPathFromIDListA(nullptr, buffer), FALSE);
    EXPECT_STREQ(buffer, "");
}

class RealBrowseDialogTest : public ::testing::Test {
protected:
    PIDLIST_ABSOLUTE Browse(UINT Flags)
    {
        const AnsiString prompt = Utf8ToAnsi("请选择文件夹");
        BROWSEINFOA bi;
        bi.hwndOwner = HandleOf(&Owner);
        bi.pszDisplayName = Display;
        bi.lpszTitle = prompt.c_str();
        bi.ulFlags = Flags;
        return SHBrowseForFolderA(&bi);
    }

    static QTreeWidgetItem* Select(TShellTreeView* View, const QStringList& Texts)
    {
        QTreeWidgetItem* node = View->topLevelItem(0);
        for (const QString& text : Texts) {
            node->setExpanded(true);
            node = ChildNamed(View, node, text);
            if (!node) return nullptr;
        }
        View->setCurrentItem(node);
        return node;
    }

    static QAbstractButton* CancelButton(QWidget* Dialog)
    {
        auto* box = Dialog->findChild<QDialogButtonBox*>();
        return box ? box->button(QDialogButtonBox::Cancel) : nullptr;
    }

    TempTree Tree;
    ShellHome Env{Tree};
    QWidget Owner;  // stands for the application window: hidden
    char Display[MAX_PATH] = "";
    ModalWatchdog Watchdog;
};

// The real dialog shows the prompt above a tree that starts at the desktop;
// choosing a folder in it and pressing OK gives that folder's path.
TEST_F(RealBrowseDialogTest, ChoosingAFolderGivesItsPath)
{
    REQUIRE_CHINESE_CODE_PAGE();
    Tree.Folder("home/pick/below");
    bool scripted = false;
    WhenModal<QDialog>([&](QDialog* dialog) {
        scripted = true;
        EXPECT_EQ(dialog->windowTitle(), "浏览文件夹");
        EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);
        EXPECT_EQ(dialog->parentWidget(), &Owner);
        auto* prompt = dialog->findChild<QLabel*>();
        ASSERT_NE(prompt, nullptr);
        EXPECT_EQ(prompt->text(), "请选择文件夹");
        auto* view = dialog->findChild<TShellTreeView*>();
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->topLevelItemCount(), 1);
        EXPECT_EQ(view->topLevelItem(0)->text(0), "桌面");
        ASSERT_NE(Select(view, {"home", "pick"}), nullptr);
        QAbstractButton* ok = AcceptButton(dialog);
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(ok->text(), "确定");
        EXPECT_EQ(CancelButton(dialog)->text(), "取消");
        ASSERT_TRUE(ok->isEnabled());
        ok->click();
    });

    PIDLIST_ABSOLUTE pidl = Browse(BIF_RETURNONLYFSDIRS);

    EXPECT_TRUE(scripted);
    ASSERT_NE(pidl, nullptr);
    EXPECT_EQ(PathIn(pidl), Tree.Path("home/pick"));
    EXPECT_STREQ(Display, "pick");
    CoTaskMemFree(pidl);
}

// With BIF_RETURNONLYFSDIRS a folder that is no file-system folder cannot be
// chosen; Cancel gives nullptr whatever is selected.
TEST_F(RealBrowseDialogTest, OkOnlyForFileSystemFoldersWhenAsked)
{
    struct Row {
        const char* Name;
        UINT Flags;
        QStringList Node;
        bool OkEnabled;
    };
    const std::vector<Row> rows{{"VirtualNodeOnlyFileSystem", BIF_RETURNONLYFSDIRS, {"计算机"}, false},
                                {"FolderOnlyFileSystem", BIF_RETURNONLYFSDIRS, {"home"}, true},
                                {"VirtualNodeAnyFolder", 0, {"计算机"}, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        bool scripted = false;
        WhenModal<QDialog>([&](QDialog* dialog) {
            scripted = true;
            auto* view = dialog->findChild<TShellTreeView*>();
            ASSERT_NE(view, nullptr);
            ASSERT_NE(Select(view, row.Node), nullptr);
            EXPECT_EQ(AcceptButton(dialog)->isEnabled(), row.OkEnabled);
            CancelButton(dialog)->click();
        });
        PIDLIST_ABSOLUTE pidl = Browse(row.Flags);
        EXPECT_TRUE(scripted);
        EXPECT_EQ(pidl, nullptr);
        CoTaskMemFree(pidl);
    }
}

// Without the flag a virtual folder can be chosen; it has no file-system path.
TEST_F(RealBrowseDialogTest, VirtualFolderChosenHasNoPath)
{
    WhenModal<QDialog>([&](QDialog* dialog) {
        auto* view = dialog->findChild<TShellTreeView*>();
        ASSERT_NE(view, nullptr);
        ASSERT_NE(Select(view, {"计算机"}), nullptr);
        AcceptButton(dialog)->click();
    });
    PIDLIST_ABSOLUTE pidl = Browse(0);
    ASSERT_NE(pidl, nullptr);
    char path[MAX_PATH] = "x";
    EXPECT_EQ(SHGetPathFromIDListA(pidl, path), FALSE);
    EXPECT_STREQ(path, "");
    EXPECT_EQ(AnsiString(Display), Utf8ToAnsi("计算机"));
    CoTaskMemFree(pidl);
}

}  // namespace
