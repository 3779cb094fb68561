// Message boxes under a window manager: centred over the main window, called
// by the application title alone, wide enough for the title bar to show it
// whole, and blocking the main window or not as their owner says.

#include <QApplication>
#include <QStyle>
#include <functional>
#include <string>
#include <vector>
#include "WindowManagerFixture.h"

namespace {

class MessageBoxUnderWindowManager : public WindowManagerTest {};

struct BoxRow {
    const char* Name;
    std::function<void(TempTree&)> Open;  // the user's act that opens the box
    const char* Text;                     // UTF-8
    QMessageBox::StandardButton Answer;
    bool BlocksMainWindow;
};

TEST_F(MessageBoxUnderWindowManager, ABoxOpensCentredOverTheMainWindowAndShowsItsCaptionWhole)
{
    const std::vector<BoxRow> rows = {
        {"completion notice, of the main window",
         [](TempTree& T) {
             Form1->ListBox1->Items->Add(T.File("a.txt", "a"));
             Form1->ListBox2->Items->Add(T.Folder("to") + "/");
             QTest::mouseClick(Form1->BtnCopy, Qt::LeftButton);
         },
         "复制工作完成！", QMessageBox::Ok, true},
        {"deletion warning, of the application window",
         [](TempTree&) { QTest::mouseClick(Form1->CheckBox1, Qt::LeftButton); },
         "清空（删除）操作是不可撤消（恢复）的，您确这要继续吗？", QMessageBox::No, false},
    };
    ASSERT_TRUE(Framed(*Form1));
    FramePlaceOnceCentredOn(*Form1, ScreenArea());
    const QRect main = Form1->frameGeometry();
    for (const BoxRow& row : rows) {
        SCOPED_TRACE(row.Name);
        Form1->ListBox1->Items->Clear();
        Form1->ListBox2->Items->Clear();
        bool opened = false;
        WhenMessageBoxOpens([&](QMessageBox& Box) {
            opened = true;
            EXPECT_EQ(Box.text(), QString::fromUtf8(row.Text));
            ASSERT_TRUE(Framed(Box));
            EXPECT_EQ(FramePlaceOnceCentredOn(Box, main), CentredOn(main, Box.frameGeometry().size()));
            EXPECT_EQ(ShownTitle(Box), QStringLiteral("Kestrane"));

            // The title bar holds the caption in its bold font beside the
            // icon and buttons, each about as wide as the bar is high.
            QFont font = QApplication::font("QMdiSubWindowTitleBar");
            font.setBold(true);
            const int bar = Box.geometry().top() - Box.frameGeometry().top();
            EXPECT_GE(Box.frameGeometry().width(), QFontMetrics(font).horizontalAdvance(Box.windowTitle()) + 5 * bar);

            // 清空列表 of the sources, clicked while the box waits.
            Form1->ListBox1->Items->Add("/marker");
            const int listed = Form1->ListBox1->Items->Count();
            ClickThroughTheWindow(*Form1->Button6);
            EXPECT_EQ(Form1->ListBox1->Items->Count(), row.BlocksMainWindow ? listed : 0);
            ClickButton(Box, row.Answer);
        });
        row.Open(Tree);
        EXPECT_TRUE(opened) << "no box opened";
    }
}

}  // namespace
