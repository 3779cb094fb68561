#pragma once
// Tests of the destination list and the folder chooser: the program started
// as it starts, with HOME and the XDG folders inside the test's own tree
// (the chooser's folder tree reads them when it is created), the main window
// shown.

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QTest>
#include <QTreeWidgetItem>
#include <dirent.h>
#include <sys/stat.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Startup.h"
#include "Unit1.h"
#include "Unit2.h"
#include "MainWindowFixture.h"
#include "rtl/CodePage.h"
#include "support/TempTree.h"
#include "vcl/Forms.h"
#include "vcl/ShellTreeTestSupport.h"

class DestinationsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Desktop = Tree.Folder("home/Desktop");
        StartProgramShown();
    }
    void TearDown() override
    {
        SetShowModalExecutor(nullptr);
        Application->DestroyForms();
        while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
        Screen->Cursor = crDefault;
    }

    // The folder chooser answered by Script instead of the user; FormShow
    // has run by the time Script gets the dialog.
    static void ChooseWith(std::function<int(TForm2&)> Script)
    {
        SetShowModalExecutor([Script](TForm& Form) { return Script(static_cast<TForm2&>(Form)); });
    }

    // The node of the chooser's tree whose path is Path, among the root and
    // the nodes read so far; nullptr when there is none.
    static QTreeWidgetItem* NodeOf(const AnsiString& Path)
    {
        TShellTreeView* tree = Form2->ShellTreeView1;
        std::vector<QTreeWidgetItem*> pending{tree->topLevelItem(0)};
        while (!pending.empty()) {
            QTreeWidgetItem* node = pending.back();
            pending.pop_back();
            if (TShellTreeView::PathOf(node) == Path) return node;
            for (int i = 0; i < node->childCount(); ++i) pending.push_back(node->child(i));
        }
        return nullptr;
    }
    static void Select(QTreeWidgetItem* Node) { Form2->ShellTreeView1->setCurrentItem(Node); }

    static std::vector<std::string> Destinations() { return Form1->ListBox2->Items->Lines_(); }
    static bool HourglassShown()
    {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        return cursor && cursor->shape() == Qt::WaitCursor;
    }
    static void ClickAdd() { QTest::mouseClick(Form1->Button3, Qt::LeftButton); }

    TempTree Tree;
    ShellHome Env{Tree};
    std::string Desktop;  // the tree's root folder
};

// The subfolders of Path in the order the folder search reports them (the
// directory's own order), dot-folders and links to folders included.
inline std::vector<std::string> ReportedSubfolders(const std::string& Path)
{
    std::vector<std::string> names;
    if (DIR* dir = opendir(Path.c_str())) {
        while (dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name == "." || name == "..") continue;
            struct stat st;
            if (stat((Path + "/" + name).c_str(), &st) == 0 && S_ISDIR(st.st_mode)) names.push_back(name);
        }
        closedir(dir);
    }
    return names;
}

// Every paint of ListBox2's lines, as the number of lines it held then.
class ListPaints : public QObject {
public:
    explicit ListPaints(TListBox& List) : List(List) { List.viewport()->installEventFilter(this); }
    ~ListPaints() override { List.viewport()->removeEventFilter(this); }

    bool eventFilter(QObject*, QEvent* Event) override
    {
        if (Event->type() == QEvent::Paint) Counts.push_back(List.count());
        return false;
    }

    std::vector<int> Counts;

private:
    TListBox& List;
};
