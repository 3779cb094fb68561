// Building the destination list as a user does: folders picked in the real
// folder chooser, alone and with their subfolders, the box's state kept
// between showings; cancel, remove and clear; the disk untouched.

#include <QMessageBox>
#include <QTest>
#include "EndToEndSupport.h"
#include "Unit1.h"
#include "Unit2.h"
#include "rtl/CodePage.h"

namespace {

TEST_F(EndToEndTest, DestinationsComeFromTheFolderChooserWithAndWithoutSubfolders)
{
    REQUIRE_CHINESE_CODE_PAGE();
    const std::string single = Tree.Folder("home/work/" + Utf8ToAnsi("备份"));
    const std::string top = Tree.Folder("home/work/top");
    Tree.Folder("home/work/top/a/.hidden/deep");
    Tree.File("home/work/top/a/file.txt", "not a folder");
    const TreeState before = StateOf(Home + "/work");
    EXPECT_FALSE(Form1->BtnEmptyDestFolder->Visible);

    // One folder, the box left as it is (not ticked).
    {
        UserScript user;
        user.ChooseInFolderChooser(single, false);
        Click(Form1->Button3);
        user.Wait();
    }
    std::vector<std::string> expected{Slash(single)};
    EXPECT_EQ(Destinations(), expected);
    EXPECT_TRUE(Form1->BtnEmptyDestFolder->Visible);
    EXPECT_FALSE(Form2->isVisible());

    // A folder with everything below it, depth first, hidden folders taken.
    {
        UserScript user;
        user.ChooseInFolderChooser(top, true);
        Click(Form1->Button3);
        user.Wait();
    }
    expected.insert(expected.end(), {Slash(top), Slash(top + "/a"), Slash(top + "/a/.hidden"),
                                     Slash(top + "/a/.hidden/deep")});
    EXPECT_EQ(Destinations(), expected);
    EXPECT_FALSE(HourglassShown());

    // The box is still ticked at the next showing; the same tree again adds nothing.
    {
        bool tickedAtShowing = false;
        UserScript user;
        user.ChooseInFolderChooser(top, true);
        const QMetaObject::Connection watch =
            QObject::connect(Form2, &TForm::OnShow, Form2, [&] { tickedAtShowing = Form2->CheckBox1->Checked; });
        Click(Form1->Button3);
        user.Wait();
        QObject::disconnect(watch);
        EXPECT_TRUE(tickedAtShowing);
    }
    EXPECT_EQ(Destinations(), expected);

    // Cancel changes nothing.
    {
        Click(Form1->Button4);  // nothing selected: nothing removed
        EXPECT_EQ(Destinations(), expected);
        QPointer<QTimer> cancel = WhenModal<TForm2>([](TForm2* Dialog) { Click(Dialog->BitBtn2); });
        Click(Form1->Button3);
        delete cancel.data();
    }
    EXPECT_EQ(Destinations(), expected);

    // The Delete key removes the selected entry; clearing hides the "..." button.
    Form1->ListBox2->setCurrentRow(0);
    QTest::keyClick(Form1->ListBox2, Qt::Key_Delete, Qt::ShiftModifier);
    expected.erase(expected.begin());
    EXPECT_EQ(Destinations(), expected);
    EXPECT_TRUE(Form1->BtnEmptyDestFolder->Visible);
    Click(Form1->Button7);
    EXPECT_TRUE(Destinations().empty());
    EXPECT_FALSE(Form1->BtnEmptyDestFolder->Visible);

    EXPECT_EQ(StateOf(Home + "/work"), before);
}

}  // namespace
