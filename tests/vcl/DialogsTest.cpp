// The file dialogs: what the executor seam sees and what a choice leaves in
// FileName and Files, and Qt's own file dialog driven as a user drives it.

#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QListView>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <gtest/gtest.h>
#include "ShellTreeTestSupport.h"
#include "rtl/CodePage.h"
#include "vcl/Dialogs.h"
#include "vcl/QtBridge.h"

namespace {

// Tests the file dialogs in two ways. The first tests install an executor that answers in place of
// a dialog, so they see what Execute hands over and what it does with the answer. The others let
// Execute open Qt's own QFileDialog and work it from a WhenModal callback, which has to be set up
// before Execute, since Execute returns only after the dialog is closed. Their fixture provides a
// temporary tree, an owner widget and helpers that type a name and press accept; results are then
// read from FileName, Files and FilterIndex.
class ExecutorGuard {
public:
    // Installing the new executor returns the one it replaces, so Previous is filled in the same
    // step.
    explicit ExecutorGuard(FileDialogExecutor Executor) : Previous(SetFileDialogExecutor(std::move(Executor))) {}
    // Runs on an early return from a failed ASSERT too, so an executor that captures a test's
    // locals does not outlive them.
    ~ExecutorGuard() { SetFileDialogExecutor(std::move(Previous)); }

private:
    FileDialogExecutor Previous;
};

// Returns the lines by value as a vector, so one EXPECT_EQ checks count, content and order
// together.
std::vector<AnsiString> Lines(const TStrings& Strings)
{
    return Strings.Lines_();
}

// Holds copies rather than a reference to the dialog, because Execute changes FileName after the
// executor has returned. The fields stand in the order of the braced list that fills them.
struct Seen {
    bool Save = false;
    TOpenOptions Options;
    AnsiString Filter;
    int FilterIndex = 0;
    AnsiString FileName;
    HWND Owner = nullptr;
};

// The executor sees the dialog as the caller set it up; a choice becomes Files
// and its first path FileName, which the next opening offers; a cancel, or a
// choice of nothing, changes neither.
TEST(FileDialogExecutor, ChoiceBecomesFileNameAndFiles)
{
    struct Row {
        const char* Name;
        // nullopt stands for a cancel and an empty vector for a confirmation with nothing chosen;
        // Execute must give false for both.
        std::optional<std::vector<AnsiString>> Answer;
        bool Confirmed;
    };
    const std::vector<Row> rows{{"TwoChosen", std::vector<AnsiString>{"/t/b.txt", "/t/a.txt"}, true},
                                {"Cancelled", std::nullopt, false},
                                {"NothingChosen", std::vector<AnsiString>{}, false}};
    QWidget owner;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        std::vector<Seen> seen;
        // The lambda captures seen and row by reference. Both are declared before the guard, so
        // they are still alive when it takes the executor out.
        ExecutorGuard guard([&](const TOpenDialog& Dialog, HWND Owner) {
            seen.push_back({Dialog.IsSaveDialog(), Dialog.Options, Dialog.Filter, Dialog.FilterIndex, Dialog.FileName, Owner});
            return row.Answer;
        });
        TOpenDialog dialog;
        dialog.Options = {ofHideReadOnly, ofAllowMultiSelect, ofEnableSizing};
        dialog.Filter = "*.lst|*.lst";
        // FileName and Files start with a value, so "left alone" can be told from "cleared" in the
        // rows that are not confirmed.
        dialog.FileName = "/t/earlier.txt";
        dialog.Files.Add("/t/earlier.txt");

        EXPECT_EQ(dialog.Execute(HandleOf(&owner)), row.Confirmed);
        // The second opening only records which FileName is offered after the first one; its
        // result does not matter.
        dialog.Execute(HandleOf(&owner));

        // Fatal, because the lines below index seen[0] and seen[1].
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_FALSE(seen[0].Save);
        EXPECT_EQ(seen[0].Options, (TOpenOptions{ofHideReadOnly, ofAllowMultiSelect, ofEnableSizing}));
        EXPECT_FALSE(seen[0].Options.Contains(ofFileMustExist));
        EXPECT_EQ(seen[0].Filter, "*.lst|*.lst");
        // The test never sets FilterIndex, so 1 is the dialog's own starting value: the first
        // filter, counted from 1.
        EXPECT_EQ(seen[0].FilterIndex, 1);
        EXPECT_EQ(seen[0].Owner, HandleOf(&owner));
        EXPECT_EQ(seen[0].FileName, "/t/earlier.txt");
        if (row.Confirmed) {
            // The answer lists b.txt before a.txt, so this shows that the first path is taken as
            // it comes, without sorting.
            EXPECT_EQ(seen[1].FileName, "/t/b.txt");
            EXPECT_EQ(dialog.FileName, "/t/b.txt");
            EXPECT_EQ(Lines(dialog.Files), *row.Answer);
        } else {
            EXPECT_EQ(seen[1].FileName, "/t/earlier.txt");
            EXPECT_EQ(dialog.FileName, "/t/earlier.txt");
            EXPECT_EQ(Lines(dialog.Files), std::vector<AnsiString>{"/t/earlier.txt"});
        }
    }
}

TEST(FileDialogExecutor, SeesASaveDialog)
{
    // Starts false, so it can become true only if the executor ran and was given a save dialog.
    bool save = false;
    ExecutorGuard guard([&](const TOpenDialog& Dialog, HWND) {
        save = Dialog.IsSaveDialog();
        return std::optional<std::vector<AnsiString>>();
    });
    TSaveDialog dialog;
    EXPECT_FALSE(dialog.Execute(nullptr));
    EXPECT_TRUE(save);
}

class RealFileDialogTest : public ::testing::Test {
protected:
    // Looks the field up by the object name it has in Qt's widget dialog. The result is null when
    // there is no such child, as with a native dialog.
    static QLineEdit* NameEdit(QFileDialog* Dialog) { return Dialog->findChild<QLineEdit*>("fileNameEdit"); }

    // Types Name into the name field key by key, as the user does: Qt follows
    // every key in its views and its completion list. The field has the focus,
    // or Qt writes what it selects in its views back into the field.
    static void Type(QFileDialog* Dialog, const QString& Name)
    {
        QLineEdit* edit = NameEdit(Dialog);
        ASSERT_NE(edit, nullptr);
        Dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Dialog));
        edit->setFocus();
        ASSERT_TRUE(edit->hasFocus());
        edit->clear();
        QTest::keyClicks(edit, Name);
    }

    // Enter where the keyboard delivers it: to the completion list while it is open.
    static void PressEnter(QFileDialog* Dialog)
    {
        QWidget* popup = QApplication::activePopupWidget();
        QTest::keyClick(popup ? popup : static_cast<QWidget*>(NameEdit(Dialog)), Qt::Key_Return);
    }

    // Types Name as the user does and clicks the dialog's accept button.
    static void TypeAndAccept(QFileDialog* Dialog, const QString& Name)
    {
        Type(Dialog, Name);
        // The completion list would take the click meant for the button.
        if (QWidget* popup = QApplication::activePopupWidget()) popup->hide();
        QAbstractButton* accept = AcceptButton(Dialog);
        ASSERT_NE(accept, nullptr);
        ASSERT_TRUE(accept->isEnabled()) << Name.toStdString();
        QTest::mouseClick(accept, Qt::LeftButton);
    }

    TempTree Tree;
    QWidget Owner;
    ModalWatchdog Watchdog;
};

struct SaveCase {
    const char* Name;
    const char* DefaultExt;
    const char* Typed;
    // The expected name relative to the folder; the test puts the folder and a slash before it.
    const char* Saved;
};

class RealSaveDialogTest : public RealFileDialogTest, public ::testing::WithParamInterface<SaveCase> {};

// The save dialog opens in InitialDir offering FileName; a typed name comes
// back as a full path, without an extension unless DefaultExt asks for one,
// and an existing file is taken without a question.
TEST_P(RealSaveDialogTest, TypedNameComesBackAsFullPath)
{
    const std::string folder = Tree.Folder("lists");
    Tree.File("lists/exists.lst", "old");
    TSaveDialog dialog;
    // ofOverwritePrompt is left out, which is what lets the ExistingFileNoQuestion case pass
    // without a script for a message box.
    dialog.Options = {ofHideReadOnly, ofEnableSizing};
    dialog.Filter = Utf8ToAnsi("列表文件(*.lst)|*.lst");
    dialog.DefaultExt = GetParam().DefaultExt;
    dialog.InitialDir = folder;
    dialog.FileName = "file.lst";
    // Shows that the callback ran; otherwise its expectations could be skipped unnoticed.
    bool scripted = false;
    WhenModal<QFileDialog>([&](QFileDialog* fileDialog) {
        scripted = true;
        EXPECT_EQ(fileDialog->acceptMode(), QFileDialog::AcceptSave);
        // The name field and the accept button are reached as Qt widgets, which needs Qt's own
        // dialog instead of the platform's.
        EXPECT_TRUE(fileDialog->testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_EQ(fileDialog->windowModality(), Qt::ApplicationModal);
        EXPECT_EQ(fileDialog->parentWidget(), &Owner);
        EXPECT_EQ(PathFromQString(fileDialog->directory().absolutePath()), folder);
        ASSERT_NE(NameEdit(fileDialog), nullptr);
        EXPECT_EQ(NameEdit(fileDialog)->text(), "file.lst");
        TypeAndAccept(fileDialog, GetParam().Typed);
    });

    ASSERT_TRUE(dialog.Execute(HandleOf(&Owner)));

    EXPECT_TRUE(scripted);
    // Typing "mylist" gives folder/mylist with an empty DefaultExt and folder/mylist.lst with
    // "lst". The *.lst filter alone adds no extension.
    EXPECT_EQ(dialog.FileName, folder + "/" + GetParam().Saved);
    EXPECT_EQ(Lines(dialog.Files), std::vector<AnsiString>{dialog.FileName});
    // Choosing an existing file only returns its path; the content must not be touched.
    EXPECT_EQ(Tree.Read("lists/exists.lst"), "old");
}

// The last argument names each case after its Name field, so these must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Names, RealSaveDialogTest,
    ::testing::Values(SaveCase{"WithoutExtension", "", "mylist", "mylist"},
                      SaveCase{"WithDefaultExt", "lst", "mylist", "mylist.lst"},
                      SaveCase{"ExistingFileNoQuestion", "", "exists.lst", "exists.lst"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// With ofOverwritePrompt an existing file is asked about; No keeps the dialog open.
TEST_F(RealFileDialogTest, OverwritePromptAsksAndNoKeepsTheDialogOpen)
{
    const std::string folder = Tree.Folder("lists");
    Tree.File("lists/exists.lst", "old");
    TSaveDialog dialog;
    dialog.Options = {ofHideReadOnly, ofEnableSizing, ofOverwritePrompt};
    dialog.InitialDir = folder;
    dialog.FileName = "offered.lst";
    bool asked = false;
    bool stillOpen = false;
    WhenModal<QFileDialog>([&](QFileDialog* fileDialog) {
        // The question box runs its own loop inside the accept click, so its answer has to be set
        // up before the name is accepted. TypeAndAccept returns once No has been pressed.
        WhenModal<QMessageBox>([&](QMessageBox* box) {
            asked = true;
            box->button(QMessageBox::No)->click();
        });
        TypeAndAccept(fileDialog, "exists.lst");
        stillOpen = fileDialog->isVisible();
        // Since No leaves the file dialog open, it must be rejected here for Execute to return,
        // and this is the cancel that makes the result false.
        fileDialog->reject();
    });

    EXPECT_FALSE(dialog.Execute(HandleOf(&Owner)));
    EXPECT_TRUE(asked);
    EXPECT_TRUE(stillOpen);
    // The typed name differs from the offered one, so a refused choice leaking into FileName would
    // show.
    EXPECT_EQ(dialog.FileName, "offered.lst");
}

// With ofFileMustExist only an existing file can be confirmed: for a missing
// name the accept button is disabled and Enter does not close the dialog.
TEST_F(RealFileDialogTest, FileMustExistRefusesAMissingName)
{
    struct Row {
        const char* Name;
        const char* Typed;
        // Drives all expectations: whether Execute confirms, whether accept is enabled and,
        // inverted, whether Enter leaves the dialog open.
        bool Exists;
    };
    const std::string folder = Tree.Folder("lists");
    Tree.File("lists/dir.lst");
    for (const Row& row : std::vector<Row>{{"Existing", "dir.lst", true}, {"Missing", "none.lst", false}}) {
        SCOPED_TRACE(row.Name);
        TOpenDialog dialog;
        dialog.Options = {ofHideReadOnly, ofFileMustExist, ofEnableSizing};
        dialog.Filter = "*.lst|*.lst";
        dialog.InitialDir = folder;
        bool acceptEnabled = false;
        bool stillOpen = false;
        WhenModal<QFileDialog>([&](QFileDialog* fileDialog) {
            EXPECT_EQ(fileDialog->fileMode(), QFileDialog::ExistingFile);
            EXPECT_EQ(fileDialog->nameFilters(), QStringList{"*.lst"});
            // Sets the text directly because TypeAndAccept requires an enabled button, which the
            // missing name does not give.
            NameEdit(fileDialog)->setText(row.Typed);
            acceptEnabled = AcceptButton(fileDialog)->isEnabled();
            // Qt tells a missing name in a box of its own.
            QPointer<QTimer> boxCloser = WhenModal<QMessageBox>([](QMessageBox* box) { box->accept(); });
            QTest::keyClick(NameEdit(fileDialog), Qt::Key_Return);
            // For the existing name no box appears, so the waiting timer is removed before it can
            // act on a later one. If the timer is already gone, the QPointer is null and the
            // delete does nothing.
            delete boxCloser.data();
            stillOpen = fileDialog->isVisible();
            // Enter has already closed the dialog for the existing name; only the missing one
            // needs a cancel to end Execute.
            if (stillOpen) fileDialog->reject();
        });
        EXPECT_EQ(dialog.Execute(HandleOf(&Owner)), row.Exists);
        EXPECT_EQ(acceptEnabled, row.Exists);
        EXPECT_EQ(stillOpen, !row.Exists);
        EXPECT_EQ(dialog.FileName, row.Exists ? folder + "/" + row.Typed : AnsiString());
    }
}

// Several files chosen at once come back in the dialog's order; the first one
// is offered again at the next opening.
TEST_F(RealFileDialogTest, MultiSelectGivesEveryChosenFile)
{
    const std::string folder = Tree.Folder("sources");
    Tree.File("sources/a.txt");
    Tree.File("sources/b.txt");
    TOpenDialog dialog;
    dialog.Options = {ofHideReadOnly, ofAllowMultiSelect, ofEnableSizing};
    dialog.InitialDir = folder;
    WhenModal<QFileDialog>([&](QFileDialog* fileDialog) {
        EXPECT_EQ(fileDialog->acceptMode(), QFileDialog::AcceptOpen);
        TypeAndAccept(fileDialog, "\"b.txt\" \"a.txt\"");
    });
    ASSERT_TRUE(dialog.Execute(HandleOf(&Owner)));
    EXPECT_EQ(Lines(dialog.Files), (std::vector<AnsiString>{folder + "/b.txt", folder + "/a.txt"}));
    EXPECT_EQ(dialog.FileName, folder + "/b.txt");

    dialog.InitialDir.clear();
    QString offeredFolder;
    QString offeredName;
    WhenModal<QFileDialog>([&](QFileDialog* fileDialog) {
        offeredFolder = fileDialog->directory().absolutePath();
        offeredName = NameEdit(fileDialog)->text();
        fileDialog->reject();
    });
    EXPECT_FALSE(dialog.Execute(HandleOf(&Owner)));
    EXPECT_EQ(PathFromQString(offeredFolder), folder);
    EXPECT_EQ(offeredName, "b.txt");
    EXPECT_EQ(dialog.FileName, folder + "/b.txt");
}

// Files clicked in the list with Ctrl held are chosen together, in the
// list's order, whatever the name field held before.
TEST_F(RealFileDialogTest, MultiSelectTakesFilesClickedWithCtrl)
{
    const std::string folder = Tree.Folder("sources");
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) Tree.File(std::string("sources/") + name);
    TOpenDialog dialog;
    dialog.Options = {ofHideReadOnly, ofAllowMultiSelect, ofEnableSizing};
    dialog.InitialDir = folder;
    WhenModal<QFileDialog>([&](QFileDialog* fileDialog) {
        Type(fileDialog, "typed.txt");
        auto* list = fileDialog->findChild<QListView*>("listView");
        ASSERT_NE(list, nullptr);
        fileDialog->setViewMode(QFileDialog::List);
        auto* model = fileDialog->findChild<QFileSystemModel*>();
        ASSERT_NE(model, nullptr);
        // The folder is read by a thread of Qt's: wait for its files.
        const QModelIndex root = model->index(PathToQString(folder));
        ASSERT_TRUE(QTest::qWaitFor([&] { return model->rowCount(root) == 3; }));
        for (const char* name : {"a.txt", "c.txt"}) {
            const QModelIndex file = model->index(PathToQString(folder + "/" + name));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, list->visualRect(file).center());
        }
        QTest::mouseClick(AcceptButton(fileDialog), Qt::LeftButton);
        if (fileDialog->isVisible()) fileDialog->reject();
    });
    ASSERT_TRUE(dialog.Execute(HandleOf(&Owner)));
    EXPECT_EQ(Lines(dialog.Files), (std::vector<AnsiString>{folder + "/a.txt", folder + "/c.txt"}));
}

struct TypedCase {
    const char* Name;
    const char* Typed;  // "<dir>" stands for the dialog's folder, "<elsewhere>" for another one
    std::vector<std::string> Chosen;  // the same way
};

class RealMultiSelectTypedTest : public RealFileDialogTest, public ::testing::WithParamInterface<TypedCase> {
protected:
    std::string Expand(std::string Text, const std::string& Folder, const std::string& Elsewhere) const
    {
        for (const auto& [mark, path] : {std::pair<std::string, std::string>{"<dir>", Folder}, {"<elsewhere>", Elsewhere}}) {
            for (size_t at = Text.find(mark); at != std::string::npos; at = Text.find(mark)) Text.replace(at, mark.size(), path);
        }
        return Text;
    }
};

// The multi-select dialog takes typed names without looking at the disk: each
// becomes the dialog's folder, "/" and the name (a full path taken whole), in
// the order typed, also where a name begins like a folder beside it.
TEST_P(RealMultiSelectTypedTest, TypedNamesComeBackWhetherOrNotTheyExist)
{
    const std::string folder = Tree.Folder("sources");
    const std::string elsewhere = Tree.Folder("elsewhere");
    Tree.File("sources/a.txt");
    Tree.File("sources/b.txt");
    Tree.Folder("sources/d");
    Tree.File("sources/d.lst");
    TOpenDialog dialog;
    dialog.Options = {ofHideReadOnly, ofAllowMultiSelect, ofEnableSizing};
    dialog.InitialDir = folder;
    const QString typed = QString::fromStdString(Expand(GetParam().Typed, folder, elsewhere));
    bool acceptEnabled = false;
    WhenModal<QFileDialog>([&](QFileDialog* fileDialog) {
        Type(fileDialog, typed);
        acceptEnabled = AcceptButton(fileDialog)->isEnabled();
        PressEnter(fileDialog);
        if (fileDialog->isVisible()) fileDialog->reject();
    });
    ASSERT_TRUE(dialog.Execute(HandleOf(&Owner))) << typed.toStdString();
    EXPECT_TRUE(acceptEnabled);
    std::vector<AnsiString> expected;
    for (const std::string& chosen : GetParam().Chosen) expected.push_back(Expand(chosen, folder, elsewhere));
    EXPECT_EQ(Lines(dialog.Files), expected);
    EXPECT_EQ(dialog.FileName, expected.front());
    EXPECT_EQ(Tree.List("sources"), (std::vector<std::string>{"a.txt", "b.txt", "d", "d.lst"}));
}

INSTANTIATE_TEST_SUITE_P(Names, RealMultiSelectTypedTest,
    ::testing::Values(
        TypedCase{"OneMissing", "new.txt", {"<dir>/new.txt"}},
        TypedCase{"SeveralMissingAndExisting", "\"b.txt\" \"new.txt\" \"a.txt\"",
                  {"<dir>/b.txt", "<dir>/new.txt", "<dir>/a.txt"}},
        TypedCase{"FullPathMissing", "<elsewhere>/x.txt", {"<elsewhere>/x.txt"}},
        TypedCase{"NameAndFullPath", "\"a.txt\" \"<elsewhere>/y.txt\"", {"<dir>/a.txt", "<elsewhere>/y.txt"}},
        TypedCase{"BeginningLikeAFolder", "d.lst", {"<dir>/d.lst"}},
        TypedCase{"FullPathBeginningLikeAFolder", "<dir>/d.lst", {"<dir>/d.lst"}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

struct MustExistCase {
    const char* Name;
    const char* Typed;  // "<dir>" stands for the dialog's folder
    const char* Chosen;  // nullptr: the dialog stays open
    const char* OpenedFolder;  // where the dialog stands afterwards, relative to its folder
};

class RealMustExistTypedTest : public RealFileDialogTest, public ::testing::WithParamInterface<MustExistCase> {};

// The import dialog chooses the existing file whose name or full path is typed,
// whatever its filter, also beside a folder whose name it begins with; a typed
// folder is opened instead.
TEST_P(RealMustExistTypedTest, TypedExistingFileIsChosen)
{
    const std::string folder = Tree.Folder("lists");
    Tree.Folder("lists/d");
    Tree.File("lists/d.lst");
    Tree.File("lists/notes.txt");
    TOpenDialog dialog;
    dialog.Options = {ofHideReadOnly, ofFileMustExist, ofEnableSizing};
    dialog.Filter = "*.lst|*.lst";
    dialog.InitialDir = folder;
    QString typed = GetParam().Typed;
    typed.replace(QStringLiteral("<dir>"), PathToQString(folder));
    QString openedFolder;
    WhenModal<QFileDialog>([&](QFileDialog* fileDialog) {
        Type(fileDialog, typed);
        PressEnter(fileDialog);
        QTest::qWait(20);
        openedFolder = fileDialog->directory().absolutePath();
        if (fileDialog->isVisible()) fileDialog->reject();
    });
    const bool chosen = dialog.Execute(HandleOf(&Owner));
    EXPECT_EQ(chosen, GetParam().Chosen != nullptr);
    if (GetParam().Chosen) {
        EXPECT_EQ(dialog.FileName, folder + "/" + GetParam().Chosen);
        EXPECT_EQ(Lines(dialog.Files), std::vector<AnsiString>{dialog.FileName});
    } else {
        EXPECT_EQ(PathFromQString(openedFolder), folder + "/" + GetParam().OpenedFolder);
    }
}

INSTANTIATE_TEST_SUITE_P(Names, RealMustExistTypedTest,
    ::testing::Values(MustExistCase{"Name", "d.lst", "d.lst", nullptr},
                      MustExistCase{"FullPath", "<dir>/d.lst", "d.lst", nullptr},
                      MustExistCase{"OutsideTheFilter", "notes.txt", "notes.txt", nullptr},
                      MustExistCase{"FullPathOutsideTheFilter", "<dir>/notes.txt", "notes.txt", nullptr},
                      MustExistCase{"FolderOpened", "<dir>/d", nullptr, "d"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

struct FilterCase {
    const char* Name;
    const char* Filter;  // UTF-8
    int FilterIndex;
    // Qt's filter strings in the order expected; FilterIndex and Chosen both count into this list
    // from 1.
    QStringList Shown;
    int Chosen;  // 1-based filter the user picks before accepting
};

class RealDialogFilterTest : public RealFileDialogTest, public ::testing::WithParamInterface<FilterCase> {};

// Each "description|mask" pair becomes one filter of Qt's dialog whose patterns
// are the mask; FilterIndex picks the one offered and gets the one chosen.
TEST_P(RealDialogFilterTest, FilterEntriesBecomeQtFilters)
{
    REQUIRE_CHINESE_CODE_PAGE();
    const std::string folder = Tree.Folder("lists");
    TSaveDialog dialog;
    dialog.Filter = Utf8ToAnsi(GetParam().Filter);
    dialog.FilterIndex = GetParam().FilterIndex;
    dialog.InitialDir = folder;
    WhenModal<QFileDialog>([&](QFileDialog* fileDialog) {
        EXPECT_EQ(fileDialog->nameFilters(), GetParam().Shown);
        // Subtracting 1 turns the 1-based index into a list position. In SeveralEntriesAndMasks,
        // FilterIndex 2 offers "All (*.*)" and Chosen 1 then selects "Text (*.txt *.log)", so
        // FilterIndex ends as 1.
        EXPECT_EQ(fileDialog->selectedNameFilter(), GetParam().Shown.value(GetParam().FilterIndex - 1));
        fileDialog->selectNameFilter(GetParam().Shown.value(GetParam().Chosen - 1));
        TypeAndAccept(fileDialog, "name");
    });
    ASSERT_TRUE(dialog.Execute(HandleOf(&Owner)));
    EXPECT_EQ(dialog.FilterIndex, GetParam().Chosen);
    EXPECT_EQ(dialog.FileName, folder + "/name");
}

// A mask is appended to its description in parentheses, with semicolons turned into spaces:
// "Text|*.txt;*.log" becomes "Text (*.txt *.log)". A description that already ends in the mask, or
// is the mask, stays as it is.
INSTANTIATE_TEST_SUITE_P(Filters, RealDialogFilterTest,
    ::testing::Values(FilterCase{"DescriptionEndingInMask", "列表文件(*.lst)|*.lst", 1, {"列表文件(*.lst)"}, 1},
                      FilterCase{"DescriptionIsTheMask", "*.lst|*.lst", 1, {"*.lst"}, 1},
                      FilterCase{"SeveralEntriesAndMasks", "Text|*.txt;*.log|All|*.*", 2,
                                 {"Text (*.txt *.log)", "All (*.*)"}, 1}),
    [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
