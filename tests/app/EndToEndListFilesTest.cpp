// Both lists written to list files through the real save dialog, cleared and
// read back through the real open dialog; the empty-list notices; what lands
// on disk checked byte for byte.

#include <QMessageBox>
#include <algorithm>
#include <unistd.h>
#include "EndToEndSupport.h"
#include "Unit1.h"
#include "rtl/CodePage.h"

namespace {

struct ListRoute {
    const char* Name;
    TButton* TForm1::*Export;
    TButton* TForm1::*Import;
    TButton* TForm1::*Clear;
    QString EmptyNotice;
    QString Offered;
    const char* SavedAs;  // another name than the one offered
};

class EndToEndListFilesTest : public EndToEndTest {
protected:
    // The destinations through the chooser, the sources dropped.
    void FillLists(const std::vector<std::string>& SourcesToDrop, const std::vector<std::string>& Folders)
    {
        ASSERT_TRUE(DropOnto(*Form1->ListBox1->viewport(), SourcesToDrop));
        for (const std::string& folder : Folders) {
            UserScript user;
            user.ChooseInFolderChooser(folder, false);
            Click(Form1->Button3);
            user.Wait();
        }
    }
};

TEST_F(EndToEndListFilesTest, BothListsAreExportedClearedAndImportedAgain)
{
    const std::vector<ListRoute> routes = {
        {"sources", &TForm1::BtnSaveFileList, &TForm1::BtnImpFileList, &TForm1::Button6,
         QStringLiteral("当前文件列表为空！"), QStringLiteral("file.lst"), "sources.lst"},
        {"destinations", &TForm1::BtnSaveDirLst, &TForm1::BtnImpDirLst, &TForm1::Button7,
         QStringLiteral("当前目录列表为空！"), QStringLiteral("dir.lst"), "目录.lst"},
    };
    REQUIRE_CHINESE_CODE_PAGE();
    const std::string lists = Tree.Folder("home/work/lists");
    const std::string file = Tree.File("home/work/src/" + Utf8ToAnsi("报告.txt"), "r");
    const std::string folder = Tree.Folder("home/work/src/F");
    const std::string vanishing = Tree.File("home/work/src/gone.txt", "g");
    const std::string d1 = Tree.Folder("home/work/d1");
    const std::string d2 = Tree.Folder("home/work/" + Utf8ToAnsi("目标2"));

    // Exporting an empty list only tells so: no dialog opens, nothing is written.
    for (const ListRoute& route : routes) {
        SCOPED_TRACE(route.Name);
        SeenBox notice;
        UserScript user;
        user.AnswerNextBox(route.EmptyNotice, QMessageBox::Ok, &notice);
        Click(Form1->*route.Export);
        user.Wait();
        EXPECT_EQ(notice.Text, route.EmptyNotice);
        EXPECT_EQ(notice.Title, QStringLiteral("Kestrane"));
        EXPECT_EQ(notice.Icon, QMessageBox::Information);
        EXPECT_TRUE(notice.BlocksMainWindow);
        EXPECT_TRUE(Tree.List("home/work/lists").empty());
    }

    FillLists({file, folder, vanishing}, {d1, d2});
    const std::vector<std::vector<std::string>> listed = {{file, folder, vanishing}, {Slash(d1), Slash(d2)}};
    ASSERT_EQ(Sources(), listed[0]);
    ASSERT_EQ(Destinations(), listed[1]);
    const std::vector<std::string> contents = {file + "\r\n" + folder + "\r\n" + vanishing + "\r\n",
                                               Slash(d1) + "\r\n" + Slash(d2) + "\r\n"};

    for (size_t r = 0; r < routes.size(); ++r) {
        const ListRoute& route = routes[r];
        SCOPED_TRACE(route.Name);
        const std::string saved = lists + "/" + Utf8ToAnsi(route.SavedAs);
        QString offered;
        UserScript user;
        user.TypeInFileDialog(saved, &offered);
        Click(Form1->*route.Export);
        user.Wait();
        EXPECT_EQ(offered, route.Offered);
        EXPECT_EQ(Tree.Read("home/work/lists/" + Utf8ToAnsi(route.SavedAs)), contents[r]);
        EXPECT_EQ((r == 0 ? Sources() : Destinations()), listed[r]);
    }
    const std::vector<std::string> savedNames{Utf8ToAnsi(routes[0].SavedAs), Utf8ToAnsi(routes[1].SavedAs)};
    std::vector<std::string> sortedNames = savedNames;
    std::sort(sortedNames.begin(), sortedNames.end());
    EXPECT_EQ(Tree.List("home/work/lists"), sortedNames);

    // A source that has vanished since is left out of the import.
    ASSERT_EQ(::unlink(vanishing.c_str()), 0);
    const TreeState before = StateOf(Home + "/work");
    const std::vector<std::vector<std::string>> imported = {{file, folder}, listed[1]};

    for (size_t r = 0; r < routes.size(); ++r) {
        const ListRoute& route = routes[r];
        SCOPED_TRACE(route.Name);
        Click(Form1->*route.Clear);
        EXPECT_TRUE((r == 0 ? Sources() : Destinations()).empty());
        {
            UserScript user;
            user.ChooseInFileDialog(lists, {Utf8ToAnsi(route.SavedAs)});
            Click(Form1->*route.Import);
            user.Wait();
        }
        EXPECT_EQ((r == 0 ? Sources() : Destinations()), imported[r]);
        // Imported again into the unchanged list: nothing is added twice.
        {
            UserScript user;
            user.ChooseInFileDialog(lists, {Utf8ToAnsi(route.SavedAs)});
            Click(Form1->*route.Import);
            user.Wait();
        }
        EXPECT_EQ((r == 0 ? Sources() : Destinations()), imported[r]);
    }
    // The destination import shows the "..." button again.
    EXPECT_TRUE(Form1->BtnEmptyDestFolder->Visible);
    EXPECT_EQ(StateOf(Home + "/work"), before);
}

// The extension is neither added nor required: a name typed without one is
// written as typed, and such a file is chosen and read back like any other.
TEST_F(EndToEndListFilesTest, AListFileOfAnyNameIsWrittenAsTypedAndReadBack)
{
    const std::string lists = Tree.Folder("home/work/lists");
    const std::string file = Tree.File("home/work/src/a.txt", "a");
    FillLists({file}, {});
    {
        UserScript user;
        user.TypeInFileDialog(lists + "/plain");
        Click(Form1->BtnSaveFileList);
        user.Wait();
    }
    EXPECT_EQ(Tree.List("home/work/lists"), std::vector<std::string>{"plain"});
    EXPECT_EQ(Tree.Read("home/work/lists/plain"), file + "\r\n");

    Click(Form1->Button6);
    {
        UserScript user;
        user.ChooseInFileDialog(lists, {"plain"});
        Click(Form1->BtnImpFileList);
        user.Wait();
    }
    EXPECT_EQ(Sources(), std::vector<std::string>{file});
}

// The full path of a list file typed into the import dialog chooses that
// file, also beside a folder whose name the file's name begins with.
TEST_F(EndToEndListFilesTest, AFullPathTypedInTheImportDialogChoosesThatFile)
{
    const std::string lists = Tree.Folder("home/work/lists");
    Tree.Folder("home/work/lists/d");
    const std::string file = Tree.File("home/work/src/a.txt", "a");
    const std::string list = Tree.File("home/work/lists/d.lst", file + "\r\n");
    {
        UserScript user;
        user.ChooseInFileDialog(lists, {list});
        Click(Form1->BtnImpFileList);
        user.Wait();
    }
    EXPECT_EQ(Sources(), std::vector<std::string>{file});
}

}  // namespace
