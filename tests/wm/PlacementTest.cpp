// Where the windows open under a window manager and what it calls them: each
// frame, the whole window as the window manager draws it, centred as the user
// expects, and each title the window's own caption alone.

#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <vector>
#include "WindowManagerFixture.h"

namespace {

class PlacementUnderWindowManager : public WindowManagerTest {
protected:
    // The main window's frame once it has settled where it opens.
    static QRect MainFrame()
    {
        EXPECT_TRUE(Framed(*Form1));
        FramePlaceOnceCentredOn(*Form1, ScreenArea());
        return Form1->frameGeometry();
    }

    // Clicks Button, and runs Script with the dialog it opens, from that
    // dialog's loop; Script closes the dialog.
    template <class Dialog>
    static void WhileOpen(QWidget* Button, std::function<void(Dialog&)> Script)
    {
        ModalWatchdog watchdog;
        bool opened = false;
        QPointer<QTimer> poll = WhenModal<Dialog>([&](Dialog* Shown) {
            opened = true;
            Script(*Shown);
        });
        QTest::mouseClick(Button, Qt::LeftButton);
        delete poll.data();
        EXPECT_TRUE(opened) << "no dialog opened";
    }
};

TEST_F(PlacementUnderWindowManager, TheMainWindowOpensWithItsFrameCentredOnTheScreen)
{
    ASSERT_TRUE(Framed(*Form1));
    EXPECT_EQ(FramePlaceOnceCentredOn(*Form1, ScreenArea()), CentredOn(ScreenArea(), Form1->frameGeometry().size()));
    EXPECT_EQ(ShownTitle(*Form1), QStringLiteral("Kestrane"));
}

// At its first showing the chooser's frame is centred over the main window's;
// later showings keep the place where the user left it.
TEST_F(PlacementUnderWindowManager, TheFolderChooserOpensCentredOverTheMainWindowTheFirstTimeOnly)
{
    const QRect main = MainFrame();
    QPoint first;
    QPoint centred;
    QString title;
    WhileOpen<TForm2>(Form1->Button3, [&](TForm2& Chooser) {
        ASSERT_TRUE(Framed(Chooser));
        first = FramePlaceOnceCentredOn(Chooser, main);
        centred = CentredOn(main, Chooser.frameGeometry().size());
        title = ShownTitle(Chooser);
        Chooser.move(40, 50);  // as the user drags it
        EXPECT_TRUE(QTest::qWaitFor([&] { return Chooser.frameGeometry().topLeft() == QPoint(40, 50); }, 5000))
            << "the window manager did not take the move";
        Chooser.ModalResult = mrCancel;
    });
    EXPECT_EQ(first, centred);
    EXPECT_EQ(title, QStringLiteral("选择要添加的目录（文件夹）"));

    QPoint second;
    WhileOpen<TForm2>(Form1->Button3, [&](TForm2& Chooser) {
        QTest::qWait(100);  // time for a wrong placement to show
        second = Chooser.frameGeometry().topLeft();
        Chooser.ModalResult = mrCancel;
    });
    EXPECT_EQ(second, QPoint(40, 50));
}

struct DialogRow {
    const char* Name;
    QWidget* (*Button)();
    const char* Title;  // UTF-8
};

// The file dialogs and the folder-browse dialog belong to the hidden
// application window; they open centred over the main window, application-
// modal, each called by its own title alone.
TEST_F(PlacementUnderWindowManager, TheFileDialogsAndTheFolderBrowseDialogOpenCentredOverTheMainWindow)
{
    const std::vector<DialogRow> rows = {
        {"添加文件", []() -> QWidget* { return Form1->Button1; }, "打开"},
        {"添加文件夹 of the sources", []() -> QWidget* { return Form1->Button5; }, "浏览文件夹"},
        {"导出列表 of the sources", []() -> QWidget* { return Form1->BtnSaveFileList; }, "另存为"},
        {"导入列表 of the sources", []() -> QWidget* { return Form1->BtnImpFileList; }, "打开"},
        {"导出列表 of the destinations", []() -> QWidget* { return Form1->BtnSaveDirLst; }, "另存为"},
        {"导入列表 of the destinations", []() -> QWidget* { return Form1->BtnImpDirLst; }, "打开"},
    };
    // Lists to export: an empty one is only told about.
    Form1->ListBox1->Items->Add("/a");
    Form1->ListBox2->Items->Add("/b/");
    const QRect main = MainFrame();
    for (const DialogRow& row : rows) {
        SCOPED_TRACE(row.Name);
        WhileOpen<QDialog>(row.Button(), [&](QDialog& Dialog) {
            EXPECT_EQ(Dialog.windowModality(), Qt::ApplicationModal);
            EXPECT_TRUE(Framed(Dialog));
            EXPECT_EQ(FramePlaceOnceCentredOn(Dialog, main), CentredOn(main, Dialog.frameGeometry().size()));
            EXPECT_EQ(ShownTitle(Dialog), QString::fromUtf8(row.Title));
            Dialog.reject();
        });
    }
}

}  // namespace
