// Exporting both lists to list files and importing them, on the real main
// window, with the file dialogs answered by a script: what each dialog is
// shown as, the exact bytes written, the tests each imported line must pass,
// and the failures that go on to the default error display.

#include <QTest>
#include <cerrno>
#include <cstring>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>
#include "MainWindowFixture.h"
#include "support/ScriptedPresenter.h"
#include "support/SmallTmpfs.h"
#include "support/TempTree.h"
#include "vcl/Dialogs.h"

namespace {

// Drives export and import by clicking the real buttons, while DialogScript answers the file
// dialogs and ScriptedPresenter collects the message boxes. A test queues its answers before it
// clicks; each dialog that opens is recorded and takes one answer, and the test then compares the
// bytes on disk, the lines in the lists and the boxes shown. Side ties each list to its buttons
// and texts, so one test body can serve both. Recorded dialogs and boxes pile up within a test, so
// a loop that counts them clears them before each click.
struct SeenDialog {
    bool Save;
    TOpenOptions Options;
    AnsiString Filter;
    int FilterIndex;
    AnsiString DefaultExt;
    AnsiString FileName;
    HWND Owner;
};

// Answers the file dialogs in order: a path, or "" for cancel; cancel once
// the answers run out. Records each dialog as it was about to open.
class DialogScript {
public:
    // Puts its own executor in place and keeps the one it replaces. The lambda captures this, so
    // the object has to stay where it is for as long as the executor is installed.
    DialogScript()
        : Previous(SetFileDialogExecutor([this](const TOpenDialog& Dialog, HWND Owner) {
              // Recorded before an answer is given, so FileName is the name the dialog offers and
              // not the one chosen.
              Seen.push_back({Dialog.IsSaveDialog(), Dialog.Options, Dialog.Filter, Dialog.FilterIndex, Dialog.DefaultExt,
                              Dialog.FileName, Owner});
              std::optional<std::vector<AnsiString>> answer;
              // An empty string leaves answer unset, which means cancel, but is still popped
              // below. The queue "a", "", "b" therefore gives a choice, a cancel and another
              // choice, in that order.
              if (!Answers.empty() && !Answers.front().empty()) answer = std::vector<AnsiString>{Answers.front()};
              if (!Answers.empty()) Answers.pop_front();
              return answer;
          }))
    {
    }
    // Without this the next file dialog would call a lambda whose object is gone.
    ~DialogScript() { SetFileDialogExecutor(std::move(Previous)); }
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

    // Appends behind answers that are still waiting, so one that no dialog has taken goes to the
    // next dialog that opens.
    void Choose(std::initializer_list<std::string> Paths) { Answers.insert(Answers.end(), Paths); }

    std::vector<SeenDialog> Seen;

private:
    std::deque<std::string> Answers;
    // Declared last so that Seen and Answers are already constructed when its initialiser installs
    // an executor that uses them.
    FileDialogExecutor Previous;
};

// The last line is ended too, and an empty entry becomes a bare CR LF: "a" and "" give
// "a\r\n\r\n".
std::string Crlf(const std::vector<std::string>& Lines)
{
    std::string text;
    for (const std::string& line : Lines) text += line + "\r\n";
    return text;
}

// The two lists and the buttons that serve each.
struct Side {
    const char* Name;
    // Members are named here, not controls: the table is built at start-up, and each use resolves
    // them through the Form1 of that moment.
    TListBox* TForm1::*List;
    TButton* TForm1::*Save;
    TButton* TForm1::*Import;
    const char* EmptyNotice;
    // The name that the save dialog must propose for this list.
    const char* Offered;
};

const std::vector<Side> Sides = {
    {"sources", &TForm1::ListBox1, &TForm1::BtnSaveFileList, &TForm1::BtnImpFileList, "当前文件列表为空！", "file.lst"},
    {"destinations", &TForm1::ListBox2, &TForm1::BtnSaveDirLst, &TForm1::BtnImpDirLst, "当前目录列表为空！", "dir.lst"},
};
// References to the table's own elements, so that comparing a side with &Sources works by address.
// They have to follow Sides, because statics in one file are initialised in the order they appear.
const Side& Sources = Sides[0];
const Side& Destinations = Sides[1];

class ListFilesTest : public MainWindowTest {
protected:
    static TStrings& Items(const Side& S) { return *(Form1->*S.List)->Items; }
    static std::vector<std::string> Lines(const Side& S) { return Items(S).Lines_(); }
    // Fills the list directly, past the tests an import applies, so entries such as "/s" need not
    // exist on disk.
    static void SetLines(const Side& S, const std::vector<std::string>& Lines)
    {
        Items(S).Clear();
        for (const std::string& line : Lines) Items(S).Add(line);
    }
    // Clicked as the user does, so what a handler raises reaches the default display.
    static void ClickSave(const Side& S) { QTest::mouseClick(Form1->*S.Save, Qt::LeftButton); }
    static void ClickImport(const Side& S) { QTest::mouseClick(Form1->*S.Import, Qt::LeftButton); }
    // Expects an empty answer queue; an answer left over from before would be chosen in place of
    // ListFile.
    void Import(const Side& S, const std::string& ListFile)
    {
        Dialogs.Choose({ListFile});
        ClickImport(S);
    }

    // The ASSERT guards the accesses to element 0 and leaves only this function, so the caller
    // goes on. It demands exactly one box, which is why callers in a loop clear Boxes.Shown before
    // each click.
    void ExpectErrorShown(const std::string& Message) const
    {
        ASSERT_EQ(Boxes.Shown.size(), 1u);
        EXPECT_EQ(Boxes.Shown[0].Text, Message);
        EXPECT_EQ(Boxes.Shown[0].Type, MB_OK | MB_ICONERROR);
        EXPECT_EQ(Boxes.Shown[0].Caption, "Kestrane");
        EXPECT_EQ(Boxes.Shown[0].Owner, Form1->Handle);
    }

    // A new fixture is built for each test, so the tree, the boxes and the dialog script start out
    // empty.
    TempTree Tree;
    ScriptedPresenter Boxes;
    DialogScript Dialogs;
};

// --- export -------------------------------------------------------------------

TEST_F(ListFilesTest, ExportingAnEmptyListShowsOnlyTheNotice)
{
    for (const Side& side : Sides) {
        SCOPED_TRACE(side.Name);
        Boxes.Shown.clear();
        Dialogs.Seen.clear();
        // An answer that must stay unused. If a dialog did open, it would be accepted and the file
        // would turn up in the tree's listing.
        Dialogs.Choose({Tree.Path("never.lst")});

        ClickSave(side);

        ASSERT_EQ(Boxes.Shown.size(), 1u);
        EXPECT_EQ(Boxes.Shown[0].Text, Ansi(side.EmptyNotice));
        EXPECT_EQ(Boxes.Shown[0].Type, MB_ICONINFORMATION);
        EXPECT_EQ(Boxes.Shown[0].Owner, Form1->Handle);
        EXPECT_EQ(Boxes.Shown[0].Caption, "Kestrane");
        EXPECT_TRUE(Dialogs.Seen.empty()) << "no dialog opens";
        EXPECT_TRUE(Tree.List().empty());
    }
}

// Each export offers its own name, whatever was chosen before, in a dialog
// that asks nothing about replacing and adds no extension.
TEST_F(ListFilesTest, EveryExportOffersItsOwnNameAgain)
{
    SetLines(Sources, {"/s"});
    SetLines(Destinations, {"/d/"});
    // The same list twice running and then the two in turn: a name carried over from either list's
    // last export would show up as one of the chosen names instead of file.lst or dir.lst.
    const std::vector<const Side*> order = {&Sources, &Sources, &Destinations, &Sources, &Destinations};
    for (size_t i = 0; i < order.size(); ++i) Dialogs.Choose({Tree.Path("chosen" + std::to_string(i) + ".txt")});

    for (const Side* side : order) ClickSave(*side);

    ASSERT_EQ(Dialogs.Seen.size(), order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE(i);
        const SeenDialog& seen = Dialogs.Seen[i];
        EXPECT_EQ(seen.FileName, order[i]->Offered);
        EXPECT_TRUE(seen.Save);
        EXPECT_EQ(seen.Filter, Ansi("列表文件(*.lst)|*.lst"));
        EXPECT_EQ(seen.FilterIndex, 1);
        // Comparing the whole set also rules out ofOverwritePrompt, the option that would make the
        // dialog ask before replacing a file.
        EXPECT_TRUE(seen.Options == (TOpenOptions{ofHideReadOnly, ofEnableSizing}));
        EXPECT_EQ(seen.DefaultExt, "");
        EXPECT_EQ(seen.Owner, Application->Handle);
    }
    EXPECT_TRUE(Boxes.Shown.empty());
}

struct NameRow {
    const char* Name;
    const char* Chosen;
    const char* Existing;  // contents of a file of that name before, or nullptr
};

TEST_F(ListFilesTest, TheChosenNameIsWrittenAsTypedAndAnExistingFileReplacedWithoutAQuestion)
{
    const std::vector<NameRow> rows = {
        {"no extension", "mylist", nullptr},
        {"another extension", "list.txt", nullptr},
        {"a Chinese name", "列表", nullptr},
        {"an existing file", "old.lst", "old contents, longer than the new\r\n"},
    };
    SetLines(Sources, {"/a"});
    for (const NameRow& row : rows) {
        SCOPED_TRACE(row.Name);
        // A tree for each row, so the chosen name can be required to be the only entry. That
        // catches an extension added to "mylist" as well as a temporary file left beside it.
        TempTree tree;
        if (row.Existing) tree.File(row.Chosen, row.Existing);
        Dialogs.Choose({tree.Path(row.Chosen)});
        Boxes.Shown.clear();

        ClickSave(Sources);

        EXPECT_EQ(tree.List(), std::vector<std::string>{row.Chosen});
        // The new text is 4 bytes long, so a write over old.lst that did not cut it off would
        // leave the rest of the old contents behind.
        EXPECT_EQ(tree.Read(row.Chosen), "/a\r\n");
        EXPECT_TRUE(Boxes.Shown.empty());
    }
}

TEST_F(ListFilesTest, ACancelledExportWritesNothing)
{
    SetLines(Destinations, {"/d/"});
    Dialogs.Choose({""});
    ClickSave(Destinations);
    // Shows that a dialog did open, so the empty tree is the result of the cancel and not of a
    // click that went nowhere.
    ASSERT_EQ(Dialogs.Seen.size(), 1u);
    EXPECT_TRUE(Tree.List().empty());
    EXPECT_TRUE(Boxes.Shown.empty());
}

struct BytesRow {
    const char* Name;
    std::vector<std::string> Entries;
    std::string Expected;
};

// The entries' own bytes, each ended by CR LF, and nothing else.
TEST_F(ListFilesTest, AnExportHoldsEachEntryFollowedByCrLf)
{
    // The second row mixes blanks at both ends, bytes that are not valid UTF-8 and text that is.
    // Trimming or converting an entry on its way to the file would change the expected bytes.
    const std::vector<BytesRow> rows = {
        {"one entry", {"/a/b.txt"}, "/a/b.txt\r\n"},
        {"entries kept byte for byte",
         {"/d/\xCE\xC4\xBC\xFE/", " /blank at both ends ", "/not utf-8 \xFF\xFE", "/d/文件"},
         "/d/\xCE\xC4\xBC\xFE/\r\n /blank at both ends \r\n/not utf-8 \xFF\xFE\r\n/d/文件\r\n"},
    };
    for (const Side& side : Sides) {
        for (const BytesRow& row : rows) {
            SCOPED_TRACE(std::string(side.Name) + ": " + row.Name);
            SetLines(side, row.Entries);
            // Side and row together name the file, so an export that wrote nothing cannot pass on
            // a file from an earlier round.
            const std::string path = Tree.Path(std::string(side.Name) + row.Name);
            Dialogs.Choose({path});
            ClickSave(side);
            EXPECT_EQ(Tree.Read(std::string(side.Name) + row.Name), row.Expected);
            EXPECT_EQ(Lines(side), row.Entries) << "the list stays as it was";
        }
    }
}

struct CreateFailureRow {
    const char* Name;
    std::function<bool(TempTree&)> Arrange;  // false: cannot be arranged here
    const char* Target;
    // The errno whose text has to end the message.
    int Err;
};

// The save refuses, with the system's reason, and nothing changes on disk.
TEST_F(ListFilesTest, ATargetThatCannotBeWrittenFailsWithCannotCreateFileAndStaysAsItWas)
{
    // Permission bits do not stop root from opening a file for writing. In the 0444 row the
    // expected EACCES therefore has to come from the program's own check, not from the open.
    if (!RunningAsRoot()) GTEST_SKIP() << "chattr +i needs root, and root also proves that a read-only file is respected";
    const std::vector<CreateFailureRow> rows = {
        {"new file in a folder that refuses changes",
         [](TempTree& T) { T.Folder("locked"); return T.SetImmutable("locked"); }, "locked/dir.lst", EPERM},
        {"existing file in a folder that refuses changes",
         [](TempTree& T) { T.File("locked/dir.lst", "old\r\n"); return T.SetImmutable("locked"); }, "locked/dir.lst", EPERM},
        {"read-only existing file",
         [](TempTree& T) { T.File("ro.lst", "old\r\n"); T.Chmod("ro.lst", 0444); return true; }, "ro.lst", EACCES},
        {"existing file that cannot be opened for writing",
         [](TempTree& T) { T.File("fixed.lst", "old\r\n"); return T.SetImmutable("fixed.lst"); }, "fixed.lst", EPERM},
    };
    SetLines(Destinations, {"/new/"});
    for (const CreateFailureRow& row : rows) {
        SCOPED_TRACE(row.Name);
        TempTree tree;
        // GTEST_SKIP returns from the whole test, so a file system that refuses the flag also ends
        // the rows that follow.
        if (!row.Arrange(tree)) GTEST_SKIP() << "chattr +i refused in " << tree.Path();
        const bool existed = tree.Exists(row.Target);
        const std::string target = row.Target;
        // The folder whose listing must not change: "locked/dir.lst" gives "locked", while
        // "ro.lst" has no slash and gives "", the tree itself.
        const std::string folder = target.find('/') == std::string::npos ? "" : target.substr(0, target.rfind('/'));
        const std::vector<std::string> before = tree.List(folder);
        Boxes.Shown.clear();
        Dialogs.Choose({tree.Path(row.Target)});

        ClickSave(Destinations);

        ExpectErrorShown("Cannot create file \"" + tree.Path(row.Target) + "\". " + std::strerror(row.Err));
        if (existed) {
            EXPECT_EQ(tree.Read(row.Target), "old\r\n");
        } else {
            EXPECT_FALSE(tree.Exists(row.Target));
        }
        EXPECT_EQ(tree.List(folder), before) << "no temporary file is left behind";
    }
}

// A disk that fills up half-way: the error, and the file that stood there
// before is kept whole; nothing is left beside it.
TEST_F(ListFilesTest, AFullDiskFailsWithStreamWriteErrorAndKeepsTheOldFile)
{
    for (bool existing : {true, false}) {
        SCOPED_TRACE(existing ? "replacing a file" : "a new file");
        TempTree tree;
        // Declared after tree, and so destroyed before the tree it is mounted in.
        SmallTmpfs disk(tree, "small", 64 * 1024);
        if (!disk.Mounted()) GTEST_SKIP() << disk.Reason();
        if (existing) tree.File("small/list.lst", "/old/entry\r\n");
        std::vector<std::string> entries;
        // Each line has 41 bytes of path, one to four digits and CR LF. The 4000 lines come to
        // 186,890 bytes against a disk of 65,536, so the space runs out while the text is being
        // written.
        for (int i = 0; i < 4000; ++i) entries.push_back("/a/rather/long/path/to/make/the/text/big/" + std::to_string(i));
        SetLines(Sources, entries);
        Boxes.Shown.clear();
        Dialogs.Choose({tree.Path("small/list.lst")});

        ClickSave(Sources);

        ExpectErrorShown("Stream write error");
        if (existing) {
            EXPECT_EQ(tree.Read("small/list.lst"), "/old/entry\r\n");
        }
        EXPECT_EQ(tree.List("small"), existing ? std::vector<std::string>{"list.lst"} : std::vector<std::string>{});
    }
}

// --- import -------------------------------------------------------------------

// What was exported comes back, in order, less what is gone from disk; a
// second import into the same list adds nothing.
TEST_F(ListFilesTest, ExportClearImportGivesBackWhatStillExistsInOrder)
{
    // Folders are listed both with and without a trailing slash, and each has to come back the way
    // it was written.
    const std::vector<std::string> sources = {
        Tree.File("s/b.txt", "b"), Tree.Folder("s/folder") + "/", Tree.File("s/gone.txt", "x"),
        Tree.Folder("s/bare"), Tree.File("s/文件.txt", "x"), Tree.File("s/a.txt", "a"),
    };
    const std::vector<std::string> destinations = {
        Tree.Folder("d/z") + "/", Tree.Folder("d/gone") + "/", Tree.Folder("d/a"), Tree.Folder("d/a/deep") + "/",
    };
    struct Row {
        const Side* S;
        std::vector<std::string> Entries;
        std::string Gone;
    };
    for (const Row& row : {Row{&Sources, sources, "s/gone.txt"}, Row{&Destinations, destinations, "d/gone"}}) {
        SCOPED_TRACE(row.S->Name);
        SetLines(*row.S, row.Entries);
        const std::string file = Tree.Path(std::string(row.S->Name) + ".lst");
        Dialogs.Choose({file});
        ClickSave(*row.S);
        // Gone is a file for one list and a folder for the other. Both removals are tried, the one
        // that does not fit fails, and the check below confirms that the path is gone.
        rmdir(Tree.Path(row.Gone).c_str());
        unlink(Tree.Path(row.Gone).c_str());
        ASSERT_FALSE(Tree.Exists(row.Gone));
        Items(*row.S).Clear();

        Import(*row.S, file);
        std::vector<std::string> expected;
        // Compared as a prefix because the folder's entry ends in a slash that Gone does not have.
        for (const std::string& entry : row.Entries)
            if (entry.rfind(Tree.Path(row.Gone), 0) != 0) expected.push_back(entry);
        EXPECT_EQ(Lines(*row.S), expected);

        Import(*row.S, file);
        EXPECT_EQ(Lines(*row.S), expected) << "a second import appends nothing";
        EXPECT_TRUE(Boxes.Shown.empty());
    }
}

struct MembershipRow {
    const char* Name;
    std::vector<std::string> Listed;  // before; relative to the tree
    std::vector<std::string> File;
    std::vector<std::string> Expected;
};

// Membership ignores letter case and looks at the list as it grows, so of
// two spellings the first one met stays, though both exist here.
// A path met twice is kept once, as first met; names that differ only in
// letter case are two files or folders here, and both are taken.
TEST_F(ListFilesTest, APathMetTwiceIsKeptOnceAndOtherLetterCaseIsAnotherPath)
{
    Tree.File("Mix/a.txt");
    Tree.File("Mix/A.TXT");
    Tree.Folder("Dst");
    Tree.Folder("dST");
    const std::vector<std::pair<const Side*, MembershipRow>> rows = {
        {&Sources, {"twice in the file", {}, {"Mix/a.txt", "Mix/a.txt"}, {"Mix/a.txt"}}},
        {&Sources, {"two names in two cases", {}, {"Mix/A.TXT", "Mix/a.txt"}, {"Mix/A.TXT", "Mix/a.txt"}}},
        {&Sources, {"listed already", {"Mix/a.txt"}, {"Mix/a.txt", "Mix/A.TXT"}, {"Mix/a.txt", "Mix/A.TXT"}}},
        {&Destinations, {"twice in the file, and in another case", {}, {"Dst/", "dST/", "Dst/"}, {"Dst/", "dST/"}}},
        {&Destinations, {"listed already", {"dST"}, {"dST", "Dst", "Dst/"}, {"dST", "Dst", "Dst/"}}},
    };
    auto absolute = [this](const std::vector<std::string>& Rel) {
        std::vector<std::string> paths;
        for (const std::string& r : Rel) paths.push_back(Tree.Path(r));
        return paths;
    };
    for (const auto& [side, row] : rows) {
        SCOPED_TRACE(std::string(side->Name) + ": " + row.Name);
        SetLines(*side, absolute(row.Listed));
        Import(*side, Tree.File("list.lst", Crlf(absolute(row.File))));
        EXPECT_EQ(Lines(*side), absolute(row.Expected));
    }
}

struct LineRow {
    const char* Name;
    std::string Line;   // "@" stands for the tree's path
    bool Source;        // appended by the source import
    bool Destination;   // appended by the destination import
};

// Each list's own tests: a source is a file or a folder but not the root; a
// destination is a folder, the root included. Lines join as written.
TEST_F(ListFilesTest, EachImportAppendsOnlyTheLinesThatPassItsTests)
{
    Tree.File("f.txt");
    Tree.Folder("folder");
    Tree.Link("link-to-folder", Tree.Path("folder"));
    Tree.Link("dangling", Tree.Path("nothing"));
    // Links are judged by their target, so the link to a folder passes both tests and the dangling
    // one passes neither. A slash after a file's name asks for a folder and fails for both lists.
    // "//" passes as the root for destinations and is listed as "//", not shortened.
    const std::vector<LineRow> rows = {
        {"a file", "@/f.txt", true, false},
        {"a file with a trailing delimiter", "@/f.txt/", false, false},
        {"a folder with its delimiter", "@/folder/", true, true},
        {"a folder without it", "@/folder", true, true},
        {"a link to a folder", "@/link-to-folder", true, true},
        {"a dangling link", "@/dangling", false, false},
        {"the root", "/", false, true},
        {"the root written twice", "//", false, true},
        {"a missing path", "@/missing", false, false},
        {"an empty line", "", false, false},
        {"blanks around a file", " @/f.txt", false, false},
    };
    for (const LineRow& row : rows) {
        std::string line = row.Line;
        if (const size_t at = line.find('@'); at != std::string::npos) line.replace(at, 1, Tree.Path());
        // Both imports read this one file, so a different outcome can only come from the tests
        // each list applies.
        const std::string file = Tree.File("list.lst", line + "\r\n");
        for (const Side* side : {&Sources, &Destinations}) {
            SCOPED_TRACE(std::string(side->Name) + ": " + row.Name);
            Items(*side).Clear();
            Import(*side, file);
            const bool appended = side == &Sources ? row.Source : row.Destination;
            EXPECT_EQ(Lines(*side), appended ? std::vector<std::string>{line} : std::vector<std::string>{});
        }
    }
}

struct LineEndRow {
    const char* Name;
    std::string Text;   // "@" stands for the tree's path
    std::vector<std::string> Expected;
};

// The file is read by the list-file rules, every line staged first.
TEST_F(ListFilesTest, LinesAreCutAtCrLfCrOrLfAndANulEndsTheText)
{
    Tree.File("a");
    Tree.File("b");
    Tree.File("c");
    // The NUL row gives its length, 16, because a string made from the pointer alone would end at
    // the NUL after 8 characters. All three files exist, so "@/c" is missing from that result only
    // because reading stopped. In the last row the three leading bytes become part of the first
    // path, which then names nothing on disk.
    const std::vector<LineEndRow> rows = {
        {"CR LF, the last line without one", "@/a\r\n@/b\r\n@/c", {"@/a", "@/b", "@/c"}},
        {"lone LF and lone CR", "@/a\n@/b\r@/c\n", {"@/a", "@/b", "@/c"}},
        {"LF CR makes an empty line, passed over", "@/a\n\r@/b", {"@/a", "@/b"}},
        {"a NUL ends the text", std::string("@/a\r\n@/b\0\r\n@/c\r\n", 16), {"@/a", "@/b"}},
        {"a byte-order mark is part of the first line", "\xEF\xBB\xBF@/a\r\n@/b\r\n", {"@/b"}},
    };
    // Works on the full length of the string, so the NUL and what follows it survive. The search
    // starts from the front each time, which relies on the tree's path having no "@" in it.
    auto expand = [this](std::string S) {
        for (size_t at; (at = S.find('@')) != std::string::npos;) S.replace(at, 1, Tree.Path());
        return S;
    };
    for (const LineEndRow& row : rows) {
        SCOPED_TRACE(row.Name);
        Items(Sources).Clear();
        Import(Sources, Tree.File("list.lst", expand(row.Text)));
        std::vector<std::string> expected;
        for (const std::string& line : row.Expected) expected.push_back(expand(line));
        EXPECT_EQ(Lines(Sources), expected);
    }
}

TEST_F(ListFilesTest, RelativeLinesAreTestedAgainstTheCurrentDirectoryAndJoinAsWritten)
{
    Tree.File("here/rel.txt");
    Tree.Folder("here/sub");
    Tree.Folder("elsewhere");
    // The list file itself is chosen by its absolute path, so the current directory affects only
    // the lines in it.
    const std::string file = Tree.File("list.lst", Crlf({"rel.txt", "sub", "./sub/", "missing"}));
    struct Row {
        const char* Cwd;
        std::vector<std::string> Sources;
        std::vector<std::string> Destinations;
    };
    // From "here", rel.txt is refused as a destination because it is a file. "sub" and "./sub/"
    // name the same folder but are both kept, since entries are compared as text and not resolved.
    // From "elsewhere" the same file yields nothing.
    const std::vector<Row> rows = {
        {"here", {"rel.txt", "sub", "./sub/"}, {"sub", "./sub/"}},
        {"elsewhere", {}, {}},
    };
    CwdGuard cwd;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Cwd);
        ASSERT_EQ(chdir(Tree.Path(row.Cwd).c_str()), 0);
        Items(Sources).Clear();
        Items(Destinations).Clear();
        Import(Sources, file);
        Import(Destinations, file);
        EXPECT_EQ(Lines(Sources), row.Sources);
        EXPECT_EQ(Lines(Destinations), row.Destinations);
    }
}

struct ButtonRow {
    const char* Name;
    const Side* S;
    bool ShownBefore;
    bool Passes;       // the file holds a line that passes
    bool ShownAfter;
};

// Only a destination import that appends a line shows the "..." button.
TEST_F(ListFilesTest, TheButtonIsShownByADestinationImportThatAppendsAndLeftAsItWasOtherwise)
{
    const std::string folder = Tree.Folder("dest");
    const std::vector<ButtonRow> rows = {
        {"destination line appended", &Destinations, false, true, true},
        {"nothing passes, hidden", &Destinations, false, false, false},
        {"nothing passes, shown", &Destinations, true, false, true},
        {"source import appending", &Sources, false, true, false},
    };
    for (const ButtonRow& row : rows) {
        SCOPED_TRACE(row.Name);
        Items(*row.S).Clear();
        Form1->BtnEmptyDestFolder->Visible = row.ShownBefore;
        // A missing path and an empty line come first, so the import has to get past refused lines
        // before the one that decides. The folder would pass the tests of either list, which
        // leaves the side as the only reason for a different button.
        const std::string file = Tree.File("list.lst", Crlf({Tree.Path("missing"), "", row.Passes ? folder : "/nothing/"}));

        Import(*row.S, file);

        EXPECT_EQ(Items(*row.S).Count(), row.Passes ? 1 : 0);
        EXPECT_EQ(Form1->BtnEmptyDestFolder->Visible, row.ShownAfter);
        EXPECT_TRUE(Form1->BtnEmptyDestFolder->Enabled);
    }
}

// The import dialog is set up once and keeps the last file chosen, for
// either list; only a confirmed choice changes it.
TEST_F(ListFilesTest, TheImportDialogOffersTheLastFileChosenForEitherList)
{
    // Both files are empty, so these imports succeed without adding lines and only the dialog's
    // memory is at work.
    const std::string first = Tree.File("first.lst", "");
    const std::string second = Tree.File("second.lst", "");
    Dialogs.Choose({first, second, "", first});
    for (const Side* side : {&Sources, &Destinations, &Sources, &Destinations}) ClickImport(*side);

    ASSERT_EQ(Dialogs.Seen.size(), 4u);
    // The first dialog has no earlier choice, the second offers first and the third offers second.
    // The third is cancelled, so the fourth offers second again; its own answer, first, is what
    // FileName holds at the end.
    const std::vector<std::string> offered = {"", first, second, second};
    for (size_t i = 0; i < offered.size(); ++i) {
        SCOPED_TRACE(i);
        const SeenDialog& seen = Dialogs.Seen[i];
        EXPECT_EQ(seen.FileName, offered[i]);
        EXPECT_FALSE(seen.Save);
        EXPECT_EQ(seen.Filter, "*.lst|*.lst");
        EXPECT_EQ(seen.FilterIndex, 1);
        EXPECT_TRUE(seen.Options == (TOpenOptions{ofHideReadOnly, ofFileMustExist, ofEnableSizing}));
        EXPECT_FALSE(seen.Options.Contains(ofAllowMultiSelect));
        EXPECT_EQ(seen.DefaultExt, "");
        EXPECT_EQ(seen.Owner, Application->Handle);
    }
    EXPECT_EQ(Form1->OpenDialog2->FileName, first);
    EXPECT_TRUE(Boxes.Shown.empty());
}

struct OpenFailureRow {
    const char* Name;
    const char* Chosen;
    int Err;
};

// A file that cannot be read changes neither the list nor the staged lines.
TEST_F(ListFilesTest, AFileThatCannotBeOpenedFailsBeforeAnythingChanges)
{
    Tree.Folder("a folder");
    // On Linux a folder can be opened for reading and fails with EISDIR only when it is read, yet
    // it has to be reported with the same "Cannot open file" message.
    const std::vector<OpenFailureRow> rows = {
        {"gone since it was chosen", "vanished.lst", ENOENT},
        {"a folder", "a folder", EISDIR},
    };
    for (const OpenFailureRow& row : rows) {
        SCOPED_TRACE(row.Name);
        SetLines(Sources, {"/kept"});
        SetLines(Destinations, {"/kept/"});
        // ListBox3 is where an import stages its lines. The marker would be lost if the staging
        // list were cleared before the file had been read, so that order matters.
        Form1->ListBox3->Items->Clear();
        Form1->ListBox3->Items->Add("staged before");
        for (const Side* side : {&Sources, &Destinations}) {
            // Each side raises its own error, and ExpectErrorShown accepts exactly one box.
            Boxes.Shown.clear();
            Import(*side, Tree.Path(row.Chosen));
            ExpectErrorShown("Cannot open file \"" + Tree.Path(row.Chosen) + "\". " + std::strerror(row.Err));
        }
        EXPECT_EQ(Lines(Sources), std::vector<std::string>{"/kept"});
        EXPECT_EQ(Lines(Destinations), std::vector<std::string>{"/kept/"});
        EXPECT_EQ(Form1->ListBox3->Items->Lines_(), std::vector<std::string>{"staged before"});
    }
}

// A list that refuses a line ends the import there; what went in stays.
TEST_F(ListFilesTest, AListThatRefusesALineKeepsWhatWasAppendedBefore)
{
    const std::vector<std::string> folders = {Tree.Folder("one"), Tree.Folder("two"), Tree.Folder("three")};
    // All three folders pass the destination tests, so it is the limit that stops the third. The
    // error surfaces from the insertion itself, after two lines have gone in.
    Items(Destinations).SetLineLimit(2);
    Import(Destinations, Tree.File("list.lst", Crlf(folders)));
    ExpectErrorShown("Unable to insert a line");
    EXPECT_EQ(Lines(Destinations), (std::vector<std::string>{folders[0], folders[1]}));
    // The error cuts the import short, so showing the button cannot be left to a step that runs
    // only when every line has been appended.
    EXPECT_TRUE(Form1->BtnEmptyDestFolder->Visible);
}

}  // namespace
