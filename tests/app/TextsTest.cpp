// Every text the program shows, compared exactly: what the running windows
// show, what the dialogs are given, and what every notice and question
// passes to MessageBoxA, with its buttons, icon and owner.

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>
#include "Startup.h"
#include "Unit1.h"
#include "Unit2.h"
#include "rtl/CodePage.h"
#include "support/ScriptedPresenter.h"
#include "support/TempTree.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "vcl/QtBridge.h"
#include "vcl/ShellTreeTestSupport.h"
#include "vcl/ShlObj.h"

namespace {

// Starts the whole program for each test and reads its texts where they come out: captions from
// the live widgets, dialog texts from executors that stand in for the dialogs, and box texts from
// a ScriptedPresenter that records and answers them. Expected texts are written in UTF-8 and
// converted to the system code page where the program holds them as AnsiString. The forms are
// reached through the globals Form1 and Form2, so StartKestrane has to run before a test body and
// DestroyForms after it.
class TextsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Tree.Folder("home/Desktop");
        StartKestrane();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on to use
        // a null form. TearDown still runs.
        ASSERT_NE(Form1, nullptr);
        ASSERT_NE(Form2, nullptr);
    }
    void TearDown() override
    {
        // The executors are global and hold lambdas that refer to locals of the test body, which
        // are gone by now. They must not outlive the test.
        SetFileDialogExecutor(nullptr);
        SetBrowseForFolderExecutor(nullptr);
        Application->DestroyForms();
        Screen->Cursor = crDefault;
    }

    TempTree Tree;
    // Built from Tree, so it must stay declared after it: members are constructed in order of
    // declaration and destroyed in reverse.
    ShellHome Env{Tree};
};

// Takes a QObject because a menu action such as N1 is no widget. Push buttons, check boxes and
// radio buttons all go through QAbstractButton, while a group box keeps its text as a title. Any
// other type is reported as a failure and gives an empty string, so the caller's loop can
// continue.
QString TextOf(QObject* Component)
{
    if (auto* box = qobject_cast<QGroupBox*>(Component)) return box->title();
    if (auto* button = qobject_cast<QAbstractButton*>(Component)) return button->text();
    if (auto* label = qobject_cast<QLabel*>(Component)) return label->text();
    if (auto* action = qobject_cast<QAction*>(Component)) return action->text();
    ADD_FAILURE() << Component->objectName().toStdString() << " shows no text";
    return {};
}

struct CaptionRow {
    // Each row has to say which form it means, because a component name may occur on both:
    // CheckBox1 does, with different captions.
    QObject* (*Form)();
    const char* Component;
    QString Text;
};

QObject* Main() { return Form1; }
QObject* Chooser() { return Form2; }

TEST_F(TextsTest, EveryComponentShowsItsCaption)
{
    const std::vector<CaptionRow> rows = {
        {Main, "GroupBox2", QStringLiteral("复制到的文件夹(目录)")},
        {Main, "Button3", QStringLiteral("添加文件夹")},
        {Main, "Button4", QStringLiteral("移除文件夹")},
        {Main, "Button7", QStringLiteral("清空列表")},
        {Main, "BtnSaveDirLst", QStringLiteral("导出列表")},
        {Main, "BtnImpDirLst", QStringLiteral("导入列表")},
        {Main, "GroupBox1", QStringLiteral("要复制的文件或文件夹")},
        {Main, "Button1", QStringLiteral("添加文件")},
        {Main, "Button2", QStringLiteral("移除文件(夹)")},
        {Main, "Button6", QStringLiteral("清空列表")},
        {Main, "BtnSaveFileList", QStringLiteral("导出列表")},
        {Main, "BtnImpFileList", QStringLiteral("导入列表")},
        {Main, "Button5", QStringLiteral("添加文件夹")},
        {Main, "GroupBox3", QStringLiteral("复制选项")},
        {Main, "Label1", QStringLiteral(" 目标目录下已有同名文件存在时：")},
        {Main, "BtnEmptyDestFolder", QStringLiteral("...")},
        {Main, "CheckBox1", QStringLiteral("复制时先清空（删除）目标文件夹中的原有内容")},
        {Main, "Rb1", QStringLiteral("覆盖")},
        {Main, "Rb2", QStringLiteral("跳过")},
        {Main, "Rb3", QStringLiteral("询问")},
        {Main, "BtnCopy", QStringLiteral("开始复制")},
        {Main, "GroupBox4", QStringLiteral("进度")},
        {Main, "N1", QStringLiteral("立即清空（删除）目标文件夹中的原有内容")},
        {Chooser, "CheckBox1", QStringLiteral("添加包括选定文件夹下的所有子文件夹")},
        {Chooser, "BitBtn1", QStringLiteral("确定")},
        {Chooser, "BitBtn2", QStringLiteral("取消")},
    };
    for (const CaptionRow& row : rows) {
        SCOPED_TRACE(row.Component);
        // The search goes by object name through all levels of children, so a button inside a
        // group box on a tab page is found from the form. Asking for QObject lets it find actions
        // as well.
        QObject* component = row.Form()->findChild<QObject*>(QString::fromLatin1(row.Component));
        ASSERT_NE(component, nullptr);
        EXPECT_EQ(TextOf(component), row.Text);
    }
    // The panel carries no caption; the window and the dialog take theirs at creation.
    EXPECT_TRUE(Form1->Panel1->findChildren<QLabel*>().isEmpty());
    EXPECT_EQ(Form1->windowTitle(), QStringLiteral("Kestrane"));
    EXPECT_EQ(Form2->windowTitle(), QStringLiteral("选择要添加的目录（文件夹）"));
    EXPECT_EQ(Form1->PageControl1->count(), 2);
    EXPECT_EQ(Form1->PageControl1->tabText(0), QStringLiteral("开始使用"));
    EXPECT_EQ(Form1->PageControl1->tabText(1), QStringLiteral("帮助及使用技巧"));
    // The one hint, shown by the button's own setting.
    EXPECT_EQ(Form1->BtnEmptyDestFolder->toolTip(), QStringLiteral("立即清空（删除）目标文件夹中的原有内容"));
}

TEST_F(TextsTest, TheDialogsAreGivenTheirTexts)
{
    // Stays empty if the browse dialog never opens, so a missing dialog fails the comparison
    // below, as does one without a title.
    std::optional<std::string> prompt;
    SetBrowseForFolderExecutor([&](const BROWSEINFOA& Info) -> std::optional<AnsiString> {
        prompt = Info.lpszTitle ? Info.lpszTitle : "";
        return std::nullopt;
    });
    Form1->Button5->click();
    EXPECT_EQ(prompt, Utf8ToAnsi("请选择文件夹"));

    struct Seen {
        AnsiString Filter, FileName;
        bool Saves;
    };
    // Filled in the order of the clicks below: 0 exports the sources, 1 exports the destinations,
    // 2 imports the sources, 3 adds files. A changed click order needs the indices changed too.
    std::vector<Seen> seen;
    SetFileDialogExecutor([&](const TOpenDialog& Dialog, HWND) -> std::optional<std::vector<AnsiString>> {
        seen.push_back({Dialog.Filter, Dialog.FileName, Dialog.IsSaveDialog()});
        return std::nullopt;
    });
    // Both lists need a line, since exporting an empty list brings up a notice, as the table of
    // notices below shows.
    Form1->ListBox1->Items->Add(Tree.File("a.txt"));
    Form1->ListBox2->Items->Add(Tree.Folder("d"));
    Form1->BtnSaveFileList->click();
    Form1->BtnSaveDirLst->click();
    Form1->BtnImpFileList->click();
    Form1->Button1->click();
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].Filter, Utf8ToAnsi("列表文件(*.lst)|*.lst"));
    EXPECT_EQ(seen[0].FileName, "file.lst");
    EXPECT_TRUE(seen[0].Saves);
    EXPECT_EQ(seen[1].FileName, "dir.lst");
    EXPECT_EQ(seen[2].Filter, "*.lst|*.lst");
    EXPECT_FALSE(seen[2].Saves);
    // The file dialog for sources lists every file.
    EXPECT_EQ(seen[3].Filter, "");
}

enum class Owner { MainWindow, ApplicationWindow };

struct NoticeRow {
    const char* Name;
    // Brings the box up as the user would; the presenter answers from Answers.
    std::function<void(TempTree&)> Act;
    // Queued in the order in which the boxes come: the emptied row answers IDYES to the question
    // and IDOK to the notice that follows.
    std::vector<int> Answers;
    const char* Text;  // UTF-8; "%s" stands for the path that Path gives
    std::function<std::string(TempTree&)> Path;
    // Compared with the box's flags and also used to pick this row's box out of those shown, so it
    // must tell that box from the others its action brings up.
    UINT Type;
    Owner By;
};

// The rows share one running program, and just the two lists, the folder tree and the presenter
// are renewed between them. Other settings carry over: Rb3 stays checked after the overwrite
// prompt row, which matters to a copying row added after it.
TEST_F(TextsTest, EveryNoticeAndQuestionCarriesItsText)
{
    const std::vector<NoticeRow> rows = {
        {"empty lists", [](TempTree&) { Form1->BtnCopy->click(); }, {}, "没有需要复制的文件或文件夹!", nullptr,
         MB_ICONINFORMATION, Owner::MainWindow},
        {"completion",
         [](TempTree& T) {
             Form1->ListBox1->Items->Add(T.File("src/a.txt", "a"));
             Form1->ListBox2->Items->Add(T.Folder("out"));
             Form1->BtnCopy->click();
         },
         {}, "复制工作完成！", nullptr, MB_ICONINFORMATION, Owner::MainWindow},
        {"overwrite prompt",
         [](TempTree& T) {
             // Source and destination both hold a b.txt, and Rb3 selects asking, so the copy has
             // to stop at the question. IDNO then keeps the old file.
             Form1->ListBox1->Items->Add(T.File("src/b.txt", "new"));
             T.File("out/b.txt", "old");
             Form1->ListBox2->Items->Add(T.Path("out"));
             Form1->Rb3->Checked = true;
             Form1->BtnCopy->click();
         },
         {IDNO}, "文件%s已存在，是否覆盖？", [](TempTree& T) { return T.Path("out/b.txt"); },
         MB_YESNO | MB_ICONQUESTION, Owner::ApplicationWindow},
        {"drive root",
         [](TempTree&) {
             SetBrowseForFolderExecutor([](const BROWSEINFOA&) { return std::optional<AnsiString>("/"); });
             Form1->Button5->click();
         },
         {}, "不能对整个驱动器（磁盘）进行复制！", nullptr, MB_OK | MB_ICONINFORMATION, Owner::ApplicationWindow},
        {"deletion warning", [](TempTree&) { Form1->CheckBox1->click(); }, {IDNO},
         "清空（删除）操作是不可撤消（恢复）的，您确这要继续吗？", nullptr, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2,
         Owner::ApplicationWindow},
        {"emptied",
         [](TempTree& T) {
             T.File("victim/old.txt", "old");
             Form1->ListBox2->Items->Add(T.Path("victim"));
             Form1->N1->trigger();
         },
         {IDYES, IDOK}, "目标文件夹下的内容已完全删除！", nullptr, MB_ICONINFORMATION, Owner::MainWindow},
        {"source list empty on export", [](TempTree&) { Form1->BtnSaveFileList->click(); }, {}, "当前文件列表为空！",
         nullptr, MB_ICONINFORMATION, Owner::MainWindow},
        {"destination list empty on export", [](TempTree&) { Form1->BtnSaveDirLst->click(); }, {},
         "当前目录列表为空！", nullptr, MB_ICONINFORMATION, Owner::MainWindow},
    };
    for (const NoticeRow& row : rows) {
        SCOPED_TRACE(row.Name);
        Form1->ListBox1->Items->Clear();
        Form1->ListBox2->Items->Clear();
        TempTree tree;
        ScriptedPresenter boxes;
        // The answers must be queued before the action, because the boxes open and close while the
        // click is still being handled.
        for (int answer : row.Answers) boxes.Answer({answer});
        row.Act(tree);
        // The drive root row leaves an executor that picks "/", which would otherwise answer a
        // browse dialog in later rows.
        SetBrowseForFolderExecutor(nullptr);
        ASSERT_FALSE(boxes.Shown.empty());
        // The box of this row is the one with its flags (a completion may follow a prompt).
        const ShownBox* box = nullptr;
        // Takes the first match. In the emptied row the yes/no warning comes first but has other
        // flags, so the information notice is chosen. MB_OK is 0 and makes no difference to the
        // comparison.
        for (const ShownBox& shown : boxes.Shown)
            if (shown.Type == row.Type && !box) box = &shown;
        ASSERT_NE(box, nullptr) << "no box with the flags " << row.Type;
        std::string text = row.Text;
        // The path is put in as UTF-8 so that the text is in one encoding when the next line
        // converts it whole to the code page.
        if (row.Path) text.replace(text.find("%s"), 2, AnsiToUtf8(row.Path(tree)));
        EXPECT_EQ(box->Text, Utf8ToAnsi(text));
        EXPECT_EQ(box->Caption, "Kestrane");
        // The owner is part of the behaviour: a box owned by the main window differs from one
        // owned by the application window, and the row says which is expected.
        EXPECT_EQ(box->Owner, row.By == Owner::MainWindow ? HandleOf(Form1) : Application->Handle);
    }
}

}  // namespace
