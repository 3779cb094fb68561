// Adding sources through the two dialogs: the file dialog's choice staged and
// appended unless listed, the folder-browse dialog's folder with a trailing
// delimiter unless listed, the root refused with the drive-root notice.

#include <QLabel>
#include <QTreeWidgetItem>
#include "SourcesFixture.h"
#include "vcl/ShellCtrls.h"
#include "vcl/ShellTreeTestSupport.h"

namespace {

class FileDialogSourcesTest : public SourcesTest {
protected:
    // The file dialog answers Chosen (nothing: cancelled) and records its owner.
    void ChooseFiles(std::optional<std::vector<std::string>> Chosen)
    {
        SetFileDialogExecutor([this, Chosen](const TOpenDialog& Dialog, HWND Owner) {
            Owners.push_back(Owner);
            EXPECT_EQ(&Dialog, Form1->OpenDialog1);
            return Chosen;
        });
    }
    std::vector<HWND> Owners;
};

struct FileDialogRow {
    const char* Name;
    std::vector<std::string> Listed;
    std::optional<std::vector<std::string>> Chosen;
    std::vector<std::string> Expected;
    std::vector<std::string> ExpectedStaged;
};

TEST_F(FileDialogSourcesTest, TheChoiceIsStagedAndAppendedInOrderUnlessListed)
{
    const std::string a = Tree.File("a.txt"), b = Tree.File("b.txt"), c = Tree.File("c.txt");
    const std::string missing = Tree.Path("missing.txt");
    const std::string leftOver = Tree.Path("left/over");
    const std::vector<FileDialogRow> rows = {
        {"three files, one listed", {b}, {{a, b, c}}, {b, a, c}, {a, b, c}},
        {"one file chosen twice", {}, {{a, a}}, {a}, {a, a}},
        // Names that differ only in case are two files here: neither hides the other.
        {"a listed name in other case is another file", {Upper(b)}, {{a, b, c}}, {Upper(b), a, b, c}, {a, b, c}},
        {"two names in two cases", {}, {{a, Upper(a)}}, {a, Upper(a)}, {a, Upper(a)}},
        {"a name that names no file", {a}, {{missing}}, {a, missing}, {missing}},
        {"cancelled: not even the staging list changes", {a}, std::nullopt, {a}, {leftOver}},
    };
    for (const FileDialogRow& row : rows) {
        SCOPED_TRACE(row.Name);
        SetLines(*Form1->ListBox1, row.Listed);
        SetLines(*Form1->ListBox3, {leftOver});
        Owners.clear();
        ChooseFiles(row.Chosen);

        QTest::mouseClick(Form1->Button1, Qt::LeftButton);

        EXPECT_EQ(Owners, std::vector<HWND>{Application->Handle});
        EXPECT_EQ(Sources(), row.Expected);
        EXPECT_EQ(Staged(), row.ExpectedStaged);
        EXPECT_TRUE(Boxes.Shown.empty());
    }
}

class FolderBrowseSourcesTest : public SourcesTest {
protected:
    // The folder-browse dialog answers Chosen (nothing: cancelled) and
    // checks the request it was opened with.
    void ChooseFolder(std::optional<std::string> Chosen)
    {
        SetBrowseForFolderExecutor([this, Chosen](const BROWSEINFOA& Info) {
            ++Opened;
            EXPECT_EQ(Info.hwndOwner, Application->Handle);
            EXPECT_EQ(AnsiString(Info.lpszTitle ? Info.lpszTitle : ""), Ansi("请选择文件夹"));
            EXPECT_EQ(Info.ulFlags, BIF_RETURNONLYFSDIRS);
            return Chosen;
        });
    }
    int Opened = 0;
};

struct BrowseRow {
    const char* Name;
    std::vector<std::string> Listed;
    std::optional<std::string> Chosen;
    std::vector<std::string> Expected;
    bool Notice;
};

TEST_F(FolderBrowseSourcesTest, TheFolderIsAppendedWithADelimiterUnlessListedOrTheRoot)
{
    const std::string dir = Tree.Folder("dir");
    const std::string chinese = Tree.Folder(Ansi("源文件夹"));
    const std::string other = Tree.Path("other.txt");
    const std::vector<BrowseRow> rows = {
        {"a folder gets the delimiter", {other}, dir, {other, dir + "/"}, false},
        {"a Chinese name gets it too", {}, chinese, {chinese + "/"}, false},
        {"a path ending in the delimiter gets no second", {}, dir + "/", {dir + "/"}, false},
        {"listed already", {dir + "/"}, dir, {dir + "/"}, false},
        {"listed in other case: another folder", {Upper(dir) + "/"}, dir, {Upper(dir) + "/", dir + "/"}, false},
        {"listed without the delimiter, as a drop lists it", {dir}, dir, {dir, dir + "/"}, false},
        {"the root is refused", {other}, "/", {other}, true},
        {"cancelled", {other}, std::nullopt, {other}, false},
    };
    for (const BrowseRow& row : rows) {
        SCOPED_TRACE(row.Name);
        SetLines(*Form1->ListBox1, row.Listed);
        Boxes.Shown.clear();
        Opened = 0;
        ChooseFolder(row.Chosen);

        QTest::mouseClick(Form1->Button5, Qt::LeftButton);

        EXPECT_EQ(Opened, 1);
        EXPECT_EQ(Sources(), row.Expected);
        ASSERT_EQ(Boxes.Shown.size(), row.Notice ? 1u : 0u);
        if (row.Notice) ExpectDriveRootNotice(Boxes.Shown[0]);
    }
}

// A folder whose path does not fit the dialog's MAX_PATH buffer gives no
// path; it must not be taken as the root (and refused as a whole drive) nor
// added cut short.
TEST_F(FolderBrowseSourcesTest, AFolderWhosePathDoesNotFitAddsNothingAndShowsNothing)
{
    const std::string deep = Tree.Folder(std::string(120, 'd') + "/" + std::string(150, 'e'));
    ASSERT_GE(deep.size(), static_cast<size_t>(MAX_PATH));
    ChooseFolder(deep);

    QTest::mouseClick(Form1->Button5, Qt::LeftButton);

    EXPECT_TRUE(Sources().empty());
    EXPECT_TRUE(Boxes.Shown.empty());
}

// The real dialog: the prompt above the folder tree, a folder chosen in the
// tree and OK pressed, and that folder listed with its delimiter.
class RealFolderBrowseTest : public SourcesTest {
protected:
    // The node of Path, opening only the virtual nodes and the folders on
    // the way to it, so that no other part of the file system is read.
    static QTreeWidgetItem* NodeWithPath(TShellTreeView& View, const AnsiString& Path)
    {
        std::vector<QTreeWidgetItem*> pending{View.topLevelItem(0)};
        while (!pending.empty()) {
            QTreeWidgetItem* node = pending.back();
            pending.pop_back();
            const AnsiString nodePath = TShellTreeView::PathOf(node);
            if (nodePath == Path) return node;
            const bool onTheWay = Path.rfind(IncludeTrailingPathDelimiter(nodePath), 0) == 0;
            if (node != View.topLevelItem(0) && TShellTreeView::IsFileSystemFolder(node) && !onTheWay) continue;
            node->setExpanded(true);
            for (int i = 0; i < node->childCount(); ++i) pending.push_back(node->child(i));
        }
        return nullptr;
    }

    // Opens the dialog with Button5, chooses Path in its tree and presses OK.
    void ChooseInTheDialog(const AnsiString& Path)
    {
        bool scripted = false;
        WhenModal<QDialog>([&](QDialog* Dialog) {
            scripted = true;
            auto* prompt = Dialog->findChild<QLabel*>();
            ASSERT_NE(prompt, nullptr);
            EXPECT_EQ(prompt->text(), QStringLiteral("请选择文件夹"));
            auto* view = Dialog->findChild<TShellTreeView*>();
            ASSERT_NE(view, nullptr);
            QTreeWidgetItem* node = NodeWithPath(*view, Path);
            ASSERT_NE(node, nullptr) << Path;
            view->setCurrentItem(node);
            QAbstractButton* ok = AcceptButton(Dialog);
            ASSERT_NE(ok, nullptr);
            ASSERT_TRUE(ok->isEnabled());
            QTest::mouseClick(ok, Qt::LeftButton);
        });
        QTest::mouseClick(Form1->Button5, Qt::LeftButton);
        EXPECT_TRUE(scripted);
    }

    ShellHome Env{Tree};
    ModalWatchdog Watchdog;
};

TEST_F(RealFolderBrowseTest, AFolderChosenInTheTreeIsListedWithItsDelimiter)
{
    REQUIRE_CHINESE_CODE_PAGE();
    const std::string pick = Tree.Folder("home/pick");
    Tree.Folder("home/pick/below");

    ChooseInTheDialog(pick);

    EXPECT_EQ(Sources(), std::vector<std::string>{pick + "/"});
    EXPECT_TRUE(Boxes.Shown.empty());
}

TEST_F(RealFolderBrowseTest, TheRootChosenInTheTreeIsRefused)
{
    REQUIRE_CHINESE_CODE_PAGE();

    ChooseInTheDialog("/");

    EXPECT_TRUE(Sources().empty());
    ASSERT_EQ(Boxes.Shown.size(), 1u);
    ExpectDriveRootNotice(Boxes.Shown[0]);
}

}  // namespace
