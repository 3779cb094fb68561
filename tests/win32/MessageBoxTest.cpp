// MessageBoxA goes through the installed presenter.
#include <gtest/gtest.h>

#include "support/ScriptedPresenter.h"
#include "win32/MessageBox.h"

namespace {

// Checks that MessageBoxA answers 0 with no presenter installed, and otherwise passes owner, texts
// and type on and returns the presenter's answer.
TEST(MessageBoxA, WithoutPresenterAnswersZero)
{
    MessageBoxPresenter* previous = SetMessageBoxPresenter(nullptr);
    EXPECT_EQ(MessageBoxA(nullptr, "text", "caption", MB_OK), 0);
    SetMessageBoxPresenter(previous);
}

TEST(MessageBoxA, PresenterSeesEverythingAndAnswers)
{
    ScriptedPresenter presenter;
    presenter.Answer({IDNO, IDYES});
    HWND owner = reinterpret_cast<HWND>(0x1234);
    EXPECT_EQ(MessageBoxA(owner, "\xCE\xC4\xBC\xFE", "Kestrane", MB_YESNO | MB_ICONQUESTION), IDNO);
    // Null texts must reach the presenter as empty strings.
    EXPECT_EQ(MessageBoxA(nullptr, nullptr, nullptr, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2), IDYES);
    // Only two answers were queued, yet this third box returns IDOK.
    EXPECT_EQ(MessageBoxA(nullptr, "x", "y", MB_OK), IDOK);
    ASSERT_EQ(presenter.Shown.size(), 3u);
    EXPECT_EQ(presenter.Shown[0].Owner, owner);
    EXPECT_EQ(presenter.Shown[0].Text, "\xCE\xC4\xBC\xFE");
    EXPECT_EQ(presenter.Shown[0].Caption, "Kestrane");
    EXPECT_EQ(presenter.Shown[0].Type, 0x24u);
    EXPECT_EQ(presenter.Shown[1].Text, "");
    // MB_YESNO 0x4, MB_ICONWARNING 0x30 and MB_DEFBUTTON2 0x100 arrive unchanged as one word.
    EXPECT_EQ(presenter.Shown[1].Type, 0x134u);
}

}  // namespace
