#pragma once
// Tests of the main window: the program started as it starts, its window shown.

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>
#include "Startup.h"
#include "Unit1.h"
#include "Unit2.h"
#include "rtl/CodePage.h"
#include "vcl/Forms.h"
#include "vcl/ShellTreeTestSupport.h"

// Starts the program as the program entry does and shows the main window,
// with the folder chooser created beside it.
inline void StartProgramShown()
{
    StartKestrane();
    ASSERT_NE(Form1, nullptr);
    ASSERT_NE(Form2, nullptr);
    Form1->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
}

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder chooser reads the shell namespace at creation: from here, not the real home.
        Home = std::make_unique<ShellHome>(HomeTree);
        StartProgramShown();
    }
    void TearDown() override
    {
        Application->DestroyForms();
        while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
        Screen->Cursor = crDefault;
        Home.reset();
    }

    static void AddSources(std::initializer_list<std::string> Lines)
    {
        for (const std::string& line : Lines) Form1->ListBox1->Items->Add(line);
    }
    static void AddDestinations(std::initializer_list<std::string> Lines)
    {
        for (const std::string& line : Lines) Form1->ListBox2->Items->Add(line);
    }
    static void ClickCopy() { QTest::mouseClick(Form1->BtnCopy, Qt::LeftButton); }

    TempTree HomeTree;
    std::unique_ptr<ShellHome> Home;

    static bool HourglassShown()
    {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        return cursor && cursor->shape() == Qt::WaitCursor;
    }
};

// The program's own texts are UTF-8 here and in the system code page there.
inline std::string Ansi(const char* Utf8)
{
    return Utf8ToAnsi(Utf8);
}

// Every position ProgressBar1 was painted with, in order (a position painted
// twice running counts once: the bar may repaint itself when it changes).
class PaintedPositions : public QObject {
public:
    explicit PaintedPositions(TProgressBar& Bar) : Bar(Bar) { Bar.installEventFilter(this); }
    ~PaintedPositions() override { Bar.removeEventFilter(this); }

    bool eventFilter(QObject*, QEvent* Event) override
    {
        if (Event->type() == QEvent::Paint && (Positions.empty() || Positions.back() != Bar.Position))
            Positions.push_back(Bar.Position);
        return false;
    }

    std::vector<int> Positions;

private:
    TProgressBar& Bar;
};
