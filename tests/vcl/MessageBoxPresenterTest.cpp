// MessageBoxA through the Qt presenter, answered by clicking the real box:
// its look follows the flags, its owner decides what it blocks, Ctrl+C and
// the mouse take its text, it is wide enough for its caption, and the main
// form's closing ends the wait with EAbort.

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QStyle>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>
#include "rtl/CodePage.h"
#include "rtl/Exceptions.h"
#include "support/qt/QtTestHelpers.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "win32/MessageBox.h"

namespace {

// MessageBoxA does not return until its box is answered, so each test first hands
// WhenMessageBoxOpens a script and then makes the call. The script runs while the call waits: it
// inspects the box, clicks, presses Esc, or closes something, and the test then checks the
// returned answer or the exception. ShownForm supplies a window whose click count shows whether
// the box blocks it. The tests share the global Application, which the last one terminates and has
// to restore.
struct FlagsRow {
    const char* Name;
    UINT Type;
    QMessageBox::Icon Icon;
    QMessageBox::StandardButtons Buttons;
    QMessageBox::StandardButton Default;
    QMessageBox::StandardButton Click;
    int Answer;
};

TEST(MessageBoxPresenterTest, TheBoxFollowsTheFlagsAndGivesTheAnswerClicked)
{
    const std::vector<FlagsRow> rows = {
        {"notice", MB_OK | MB_ICONINFORMATION, QMessageBox::Information, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok, IDOK},
        {"question, Yes", MB_YESNO | MB_ICONQUESTION, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
         QMessageBox::Yes, QMessageBox::Yes, IDYES},
        {"question, No", MB_YESNO | MB_ICONQUESTION, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
         QMessageBox::Yes, QMessageBox::No, IDNO},
        {"warning with No the default", MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2, QMessageBox::Warning,
         QMessageBox::Yes | QMessageBox::No, QMessageBox::No, QMessageBox::Yes, IDYES},
        {"error", MB_OK | MB_ICONERROR, QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok, IDOK},
    };
    for (const FlagsRow& row : rows) {
        SCOPED_TRACE(row.Name);
        // The script may hold row by reference because MessageBoxA returns before the loop moves
        // on.
        WhenMessageBoxOpens([&](QMessageBox& Box) {
            EXPECT_EQ(Box.windowTitle(), QStringLiteral("Kestrane"));
            EXPECT_EQ(Box.text(), QStringLiteral("文件 <b>/x</b> 已存在"));
            EXPECT_EQ(Box.textFormat(), Qt::PlainText) << "a path is never taken for markup";
            EXPECT_EQ(Box.icon(), row.Icon);
            EXPECT_EQ(Box.standardButtons(), row.Buttons);
            // MB_DEFBUTTON2 makes the second button, No, the default. That row clicks Yes, so its
            // IDYES must come from the click and not from the default.
            EXPECT_EQ(Box.defaultButton(), Box.button(row.Default));
            // Comes last because it ends the box, and with it the wait in MessageBoxA.
            ClickButton(Box, row.Click);
        });
        // The text goes in as bytes of the system code page and must show in the box as the same
        // Chinese characters.
        const int answer = MessageBoxA(Application->Handle, Utf8ToAnsi("文件 <b>/x</b> 已存在").c_str(), "Kestrane", row.Type);
        EXPECT_EQ(answer, row.Answer);
    }
}

// A way to leave a box without clicking a button, and the answer expected from it.
struct EscapeRow {
    const char* Name;
    UINT Type;
    bool CloseBox;  // else Esc
    int Answer;
};

TEST(MessageBoxPresenterTest, ABoxClosedWithNeitherAnswerGivesZero)
{
    const std::vector<EscapeRow> rows = {
        {"Yes/No box, Esc", MB_YESNO | MB_ICONQUESTION, false, 0},
        {"Yes/No box, close box", MB_YESNO | MB_ICONQUESTION, true, 0},
        {"warning, Esc", MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2, false, 0},
        {"OK box, Esc", MB_OK | MB_ICONINFORMATION, false, IDOK},
        {"OK box, close box", MB_OK | MB_ICONINFORMATION, true, IDOK},
    };
    for (const EscapeRow& row : rows) {
        SCOPED_TRACE(row.Name);
        WhenMessageBoxOpens([&](QMessageBox& Box) {
            if (row.CloseBox)
                Box.close();
            else
                QTest::keyClick(&Box, Qt::Key_Escape);
        });
        EXPECT_EQ(MessageBoxA(Application->Handle, "text", "Kestrane", row.Type), row.Answer);
        EXPECT_EQ(OpenMessageBox(), nullptr);
    }
}

struct CopyRow {
    const char* Name;
    UINT Type;
    const char* Text;       // UTF-8
    const char* Clipboard;  // UTF-8
};

// Ctrl+C gives the clipboard caption, text and buttons as shown, between
// rules, every line ended by CR LF; a text of several lines keeps them.
TEST(MessageBoxPresenterTest, CtrlCCopiesCaptionTextAndButtons)
{
    const std::vector<CopyRow> rows = {
        {"question", MB_YESNO | MB_ICONQUESTION, "文件/d/a.txt已存在，是否覆盖？",
         "---------------------------\r\nKestrane\r\n---------------------------\r\n"
         "文件/d/a.txt已存在，是否覆盖？\r\n---------------------------\r\n"
         "是(Y)   否(N)   \r\n---------------------------\r\n"},
        {"notice of several lines", MB_OK | MB_ICONINFORMATION, "复制工作完成！\n\n/s/x\r\n/s/y",
         "---------------------------\r\nKestrane\r\n---------------------------\r\n"
         "复制工作完成！\r\n\r\n/s/x\r\n/s/y\r\n---------------------------\r\n"
         "确定   \r\n---------------------------\r\n"},
    };
    for (const CopyRow& row : rows) {
        SCOPED_TRACE(row.Name);
        QGuiApplication::clipboard()->clear();
        WhenMessageBoxOpens([&](QMessageBox& Box) {
            QTest::keyClick(&Box, Qt::Key_C, Qt::ControlModifier);
            EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8(row.Clipboard));
            EXPECT_TRUE(Box.isVisible()) << "copying leaves the box open";
            QTest::keyClick(&Box, Qt::Key_Escape);
        });
        MessageBoxA(Application->Handle, Utf8ToAnsi(row.Text).c_str(), "Kestrane", row.Type);
    }
}

// The text can be selected with the mouse, as the user does to take part of it.
TEST(MessageBoxPresenterTest, TheTextCanBeSelectedWithTheMouse)
{
    WhenMessageBoxOpens([&](QMessageBox& Box) {
        auto* label = Box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(label, nullptr);
        const QPoint start(1, label->height() / 2);
        const QPoint end(label->width() - 1, label->height() / 2);
        QTest::mousePress(label, Qt::LeftButton, {}, start);
        QTest::mouseMove(label, end);
        QTest::mouseRelease(label, Qt::LeftButton, {}, end);
        EXPECT_EQ(label->selectedText(), QStringLiteral("/s/x /s/y"));
        ClickButton(Box, QMessageBox::Ok);
    });
    MessageBoxA(Application->Handle, "/s/x /s/y", "Kestrane", MB_OK | MB_ICONINFORMATION);
}

// However short its text, a box leaves the window manager room to show its
// caption whole: the caption in the title bar's bold font, and beside it the
// title bar's icon and buttons, each about a title bar high, and their gaps.
TEST(MessageBoxPresenterTest, ABoxIsWideEnoughForItsCaption)
{
    for (const char* caption : {"Kestrane", "Kestrane Kestrane Kestrane Kestrane"}) {
        SCOPED_TRACE(caption);
        WhenMessageBoxOpens([&](QMessageBox& Box) {
            QFont font = QApplication::font("QMdiSubWindowTitleBar");
            font.setBold(true);
            const int titleBar = Box.style()->pixelMetric(QStyle::PM_TitleBarHeight);
            EXPECT_GE(Box.width(), QFontMetrics(font).horizontalAdvance(QString::fromUtf8(caption)) + 5 * titleBar);
            ClickButton(Box, QMessageBox::Ok);
        });
        MessageBoxA(Application->Handle, Utf8ToAnsi("复制工作完成！").c_str(), caption, MB_OK | MB_ICONINFORMATION);
    }
}

// A shown form with one button, counting its clicks.
struct ShownForm {
    ShownForm()
    {
        Form.resize(300, 200);
        Button = new TButton(&Form);
        Button->setGeometry(10, 10, 100, 25);
        // The handler keeps this, so a ShownForm must stay where it was built and not be copied or
        // moved.
        QObject::connect(Button, &TButton::OnClick, [this] { ++Clicks; });
        Form.Show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Form));
    }
    TForm Form;
    TButton* Button;
    int Clicks = 0;
};

TEST(MessageBoxPresenterTest, ABoxOfTheFormBlocksItAndOneOfTheApplicationWindowDoesNot)
{
    for (bool ownedByForm : {true, false}) {
        SCOPED_TRACE(ownedByForm ? "owned by the form" : "owned by the application window");
        ShownForm shown;
        WhenMessageBoxOpens([&](QMessageBox& Box) {
            ClickThroughTheWindow(*shown.Button);
            // The counts run on after the box closes. A blocked click is lost, not delivered late,
            // so the form's own box gives 0 and then 1, while the application window's gives 1 and
            // then 2.
            EXPECT_EQ(shown.Clicks, ownedByForm ? 0 : 1);
            ClickButton(Box, QMessageBox::Ok);
        });
        const HWND owner = ownedByForm ? shown.Form.Handle : Application->Handle;
        EXPECT_EQ(MessageBoxA(owner, "text", "Kestrane", MB_OK), IDOK);
        ClickThroughTheWindow(*shown.Button);
        EXPECT_EQ(shown.Clicks, ownedByForm ? 1 : 2) << "the form takes clicks again once the box is gone";
    }
}

TEST(MessageBoxPresenterTest, ClosingTheMainFormEndsAWaitingBoxWithEAbort)
{
    TForm* main = nullptr;
    Application->CreateForm(main);
    main->Show();
    // The script never answers the box; closing the form is the only thing that can end the wait.
    WhenMessageBoxOpens([&](QMessageBox&) { main->close(); });
    EXPECT_THROW(MessageBoxA(Application->Handle, "question", "Kestrane", MB_YESNO | MB_ICONQUESTION), EAbort);
    EXPECT_TRUE(Application->Terminated);
    EXPECT_EQ(OpenMessageBox(), nullptr);

    // Once the main form has closed, no box opens any more.
    EXPECT_THROW(MessageBoxA(Application->Handle, "notice", "Kestrane", MB_OK), EAbort);
    EXPECT_EQ(OpenMessageBox(), nullptr);

    // Also clears Terminated and sets main to null, so the variable given to CreateForm must still
    // exist here. With Terminated left set, boxes opened by later tests in the same process would
    // throw EAbort.
    Application->DestroyForms();
    EXPECT_EQ(main, nullptr);
    EXPECT_FALSE(Application->Terminated);
}

}  // namespace
