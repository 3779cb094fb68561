// Building the source list as a user does: files chosen in the real file
// dialog, a folder in the real folder-browse dialog, the root refused there
// and in a drop with the real notice, files and folders dropped from the file
// manager; the disk untouched by all of it.

#include <QMessageBox>
#include <QTest>
#include "EndToEndSupport.h"
#include "Unit1.h"
#include "rtl/CodePage.h"

namespace {

const QString DriveRootNotice = QStringLiteral("不能对整个驱动器（磁盘）进行复制！");

void ExpectDriveRootNotice(const SeenBox& Box)
{
    EXPECT_EQ(Box.Text, DriveRootNotice);
    EXPECT_EQ(Box.Title, QStringLiteral("Kestrane"));
    EXPECT_EQ(Box.Icon, QMessageBox::Information);
    EXPECT_TRUE(Box.Ok);
    EXPECT_FALSE(Box.Yes || Box.No);
    // Owned by the application window: the main window stays usable.
    EXPECT_FALSE(Box.BlocksMainWindow);
}

TEST_F(EndToEndTest, SourcesComeFromTheFileDialogTheFolderBrowserAndDrops)
{
    const std::string a = Tree.File("home/work/src/a.txt", "a");
    REQUIRE_CHINESE_CODE_PAGE();
    const std::string chinese = Tree.File("home/work/src/" + Utf8ToAnsi("中文.txt"), "zh");
    const std::string folder = Tree.Folder("home/work/src/" + Utf8ToAnsi("相册"));
    Tree.File("home/work/src/" + Utf8ToAnsi("相册/p.jpg"), "p");
    const std::string other = Tree.Folder("home/work/other");
    const TreeState before = StateOf(Home + "/work");

    // Two files at once in the file dialog, in the dialog's order.
    {
        UserScript user;
        user.ChooseInFileDialog(Home + "/work/src", {"a.txt", Utf8ToAnsi("中文.txt")});
        Click(Form1->Button1);
        user.Wait();
    }
    const std::vector<std::string> files{a, chinese};
    EXPECT_EQ(Sources(), files);
    EXPECT_EQ(StateOf(Home + "/work"), before);

    // The same file chosen again adds nothing and says nothing.
    {
        UserScript user;
        user.ChooseInFileDialog(Home + "/work/src", {"a.txt"});
        Click(Form1->Button1);
        user.Wait();
    }
    EXPECT_EQ(Sources(), files);

    // Cancelling the dialog changes nothing.
    {
        UserScript user;
        user.CancelFileDialog();
        Click(Form1->Button1);
        user.Wait();
    }
    EXPECT_EQ(Sources(), files);

    // A folder from the folder-browse dialog, listed with a trailing separator.
    {
        UserScript user;
        user.ChooseInFolderBrowser(folder);
        Click(Form1->Button5);
        user.Wait();
    }
    std::vector<std::string> expected{a, chinese, Slash(folder)};
    EXPECT_EQ(Sources(), expected);

    // The root of the file system, refused with the notice.
    {
        SeenBox notice;
        UserScript user;
        user.ChooseInFolderBrowser("/").AnswerNextBox(DriveRootNotice, QMessageBox::Ok, &notice);
        Click(Form1->Button5);
        user.Wait();
        ExpectDriveRootNotice(notice);
    }
    EXPECT_EQ(Sources(), expected);

    // A drop of a file, the root and a folder: one notice, then the folder
    // after it has been closed, without a trailing separator.
    {
        SeenBox notice;
        UserScript user;
        user.AnswerNextBox(DriveRootNotice, QMessageBox::Ok, &notice);
        EXPECT_TRUE(DropOnto(*Form1->ListBox1->viewport(), {a, "/", other}));
        user.Wait();
        ExpectDriveRootNotice(notice);
    }
    expected.insert(expected.end(), {a, other});
    EXPECT_EQ(Sources(), expected);

    // Only the source list takes drops.
    EXPECT_FALSE(DropOnto(*Form1->ListBox2->viewport(), {a}));
    EXPECT_TRUE(Destinations().empty());

    // Removing the selected line with the Delete key, then clearing.
    Form1->ListBox1->setCurrentRow(0);
    QTest::keyClick(Form1->ListBox1, Qt::Key_Delete);
    expected.erase(expected.begin());
    EXPECT_EQ(Sources(), expected);
    Click(Form1->Button6);
    EXPECT_TRUE(Sources().empty());

    EXPECT_EQ(StateOf(Home + "/work"), before);
}

// Names typed into the file dialog are added as typed, whether or not such
// files exist, in the order typed; a full path is taken whole.
TEST_F(EndToEndTest, NamesTypedInTheFileDialogAreAddedAsTyped)
{
    const std::string src = Tree.Folder("home/work/src");
    const std::string a = Tree.File("home/work/src/a.txt", "a");
    const std::string elsewhere = Home + "/work/other/later.txt";
    const TreeState before = StateOf(Home + "/work");
    {
        UserScript user;
        user.ChooseInFileDialog(src, {"missing.txt", "a.txt", elsewhere});
        Click(Form1->Button1);
        user.Wait();
    }
    EXPECT_EQ(Sources(), (std::vector<std::string>{src + "/missing.txt", a, elsewhere}));
    EXPECT_EQ(StateOf(Home + "/work"), before);
}

}  // namespace
