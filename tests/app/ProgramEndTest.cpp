// The program run to its end as the program entry runs it: closing the main
// window while an overwrite prompt waits ends the loop and the process
// cleanly, with nothing more copied.

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <gtest/gtest.h>
#include "Startup.h"
#include "Unit1.h"
#include "support/TempTree.h"
#include "support/qt/QtTestHelpers.h"
#include "vcl/Forms.h"

namespace {

// True when the run ended at the prompt and the program with it.
bool RunTheProgramAndCloseItDuringAPrompt()
{
    TempTree tree;
    tree.File("out/a.txt", "old");
    StartKestrane();
    Form1->ListBox1->Items->Add(tree.File("src/a.txt", "new"));
    Form1->ListBox1->Items->Add(tree.File("src/later.txt", "later"));
    Form1->ListBox2->Items->Add(tree.Path("out"));
    Form1->Rb3->Checked = true;
    QTimer::singleShot(0, [] { QTest::mouseClick(Form1->BtnCopy, Qt::LeftButton); });
    WhenMessageBoxOpens([](QMessageBox&) { Form1->close(); });

    Application->Run();
    return Form1 == nullptr && tree.Read("out/a.txt") == "old" && !tree.Exists("out/later.txt");
}

// In a process of its own, which it ends as the program ends.
[[noreturn]] void RunToTheEnd()
{
    const bool ended = RunTheProgramAndCloseItDuringAPrompt();
    delete qApp;  // what the program's own Run does with the application it made
    std::exit(ended ? 0 : 3);
}

TEST(ProgramEndDeathTest, ClosingTheMainWindowDuringAPromptEndsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RunToTheEnd(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
