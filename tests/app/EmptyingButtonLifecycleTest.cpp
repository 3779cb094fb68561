// The "..." button after the empty-now command: hidden and shown again with
// the destination list by every command that does so, and disabled for good.

#include <QApplication>
#include <QTest>
#include <functional>
#include <string>
#include <vector>
#include "DestinationsFixture.h"
#include "support/ScriptedPresenter.h"
#include "vcl/Dialogs.h"

namespace {

// Runs the empty-now command once through the real menu, then takes the destination list through
// two rounds of becoming empty and being filled again, checking that visibility follows the list
// while Enabled stays false. The command runs on the desktop folder of the base fixture's tree;
// Work is a separate tree that holds the list file to import. Boxes answers the warning and
// records what is shown.
class EmptyingButtonLifecycleTest : public DestinationsTest {
protected:
    void TearDown() override
    {
        // The executor is set globally, so without this reset the next test would inherit one that
        // returns this test's list file.
        SetFileDialogExecutor(nullptr);
        // A failed ASSERT can leave the menu open, so it is closed before the base class tears
        // down.
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        DestinationsTest::TearDown();
    }

    TempTree Work;
    ScriptedPresenter Boxes;
};

struct LifecycleRow {
    const char* Name;
    // Must leave ListBox2 empty; Show then has to bring back exactly one line.
    std::function<void()> Hide;
    std::function<void()> Show;
};

TEST_F(EmptyingButtonLifecycleTest, AfterTheCommandTheButtonFollowsTheListButStaysDisabled)
{
    const std::string list = Work.File("dir.lst", Work.Folder("imported") + "/\r\n");
    // The script changes no selection, so OK takes the chooser's initial one, which the check
    // below shows to be the desktop.
    ChooseWith([](TForm2&) { return mrOk; });
    ClickAdd();
    ASSERT_EQ(Destinations(), std::vector<std::string>{Desktop + "/"});
    Tree.File("home/Desktop/old.txt", "x");
    ASSERT_TRUE(Form1->BtnEmptyDestFolder->isVisible());
    ASSERT_TRUE(Form1->BtnEmptyDestFolder->Enabled);

    Boxes.Answer({IDYES});
    QTest::mousePress(Form1->BtnEmptyDestFolder, Qt::LeftButton, {}, QPoint(4, 4));
    ASSERT_EQ(QApplication::activePopupWidget(), Form1->PopupMenu1);
    // actionGeometry is relative to the menu, which is why the click goes to the menu and not to
    // the button.
    QTest::mouseClick(Form1->PopupMenu1, Qt::LeftButton, {}, Form1->PopupMenu1->actionGeometry(Form1->N1).center());
    ASSERT_EQ(Boxes.Shown.size(), 2u);
    EXPECT_TRUE(Tree.List("home/Desktop").empty());
    EXPECT_FALSE(Form1->BtnEmptyDestFolder->Enabled);

    SetFileDialogExecutor([list](const TOpenDialog&, HWND) { return std::vector<AnsiString>{list}; });
    // The order matters: the second row removes the line that the first row's Show has added. That
    // adding runs the chooser script given at the start of the test.
    const std::vector<LifecycleRow> rows = {
        {"cleared, then added through the chooser",
         [] { QTest::mouseClick(Form1->Button7, Qt::LeftButton); },
         [] { ClickAdd(); }},
        {"last line removed, then imported",
         [] {
             Form1->ListBox2->ItemIndex = 0;
             QTest::mouseClick(Form1->Button4, Qt::LeftButton);
         },
         [] { QTest::mouseClick(Form1->BtnImpDirLst, Qt::LeftButton); }},
    };
    for (const LifecycleRow& row : rows) {
        SCOPED_TRACE(row.Name);
        row.Hide();
        EXPECT_EQ(Form1->ListBox2->Items->Count(), 0);
        EXPECT_FALSE(Form1->BtnEmptyDestFolder->Visible);
        row.Show();
        ASSERT_EQ(Form1->ListBox2->Items->Count(), 1);
        EXPECT_TRUE(Form1->BtnEmptyDestFolder->isVisible());
        EXPECT_FALSE(Form1->BtnEmptyDestFolder->Enabled);

        // Drops the warning and notice of the command itself, so that any box found below comes
        // from the presses.
        Boxes.Shown.clear();
        for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
            QTest::mousePress(Form1->BtnEmptyDestFolder, button, {}, QPoint(4, 4));
            QTest::mouseRelease(Form1->BtnEmptyDestFolder, button, {}, QPoint(4, 4));
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a disabled button takes no presses";
        }
        EXPECT_TRUE(Boxes.Shown.empty());
    }
}

}  // namespace
