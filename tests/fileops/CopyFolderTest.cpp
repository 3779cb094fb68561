// The recursive folder copier: the walk and its order, the current directory
// on every way out, merging, cycles, and the failures it records.

#include <gtest/gtest.h>
#include <algorithm>
#include <cerrno>
#include <functional>
#include <string>
#include <vector>
#include "fileops/CopyFolder.h"
#include "fileops/FileopsTestHelpers.h"
#include "rtl/Exceptions.h"
#include "rtl/SysUtils.h"
#include "support/ScriptedPresenter.h"
#include "support/TempTree.h"
#include "win32/MessageBox.h"

namespace {

using Listing = std::vector<std::string>;

const HWND AppWindow = reinterpret_cast<HWND>(0x4711);

// src: files a and c, folder B holding b.
void SmallSource(TempTree& Tree)
{
    Tree.File("src/a", "a");
    Tree.File("src/B/b", "b");
    Tree.File("src/c", "c");
}

// The targets the copier meets, in the order it should meet them: each
// folder's entries in readdir order, a subfolder's whole tree before the
// next entry of its parent.
Listing WalkOrder(const std::string& Source, const std::string& Dest)
{
    Listing order;
    for (const std::string& name : ReaddirOrder(Source)) {
        if (IsRealFolder(Source + "/" + name)) {
            Listing inner = WalkOrder(Source + "/" + name, Dest + "/" + name);
            order.insert(order.end(), inner.begin(), inner.end());
        } else {
            order.push_back(Dest + "/" + name);
        }
    }
    return order;
}

struct Copy {
    FailureRecord Failures;
    FolderCopier Copier{OverwritePrompt{AppWindow, "Kestrane"}, Failures};
    bool Run(const std::string& Source, const std::string& Dest, int Mode) { return Copier.CopyFolder(Source, Dest, Mode); }
    Listing FailedPaths() const
    {
        Listing paths;
        for (const FileFailure& f : Failures.All()) paths.push_back(f.Path);
        std::sort(paths.begin(), paths.end());
        return paths;
    }
};

}  // namespace

// Files and subfolders are handled in one sequence, in the order the search
// reports, each subfolder's tree before the next entry (a, B, b, c when the
// search gives a, B, c).
TEST(CopyFolder, WalksInTheOrderTheSearchReports)
{
    TempTree tree;
    SmallSource(tree);
    tree.File("src/B/D/d", "d");
    tree.File("src/e", "e");
    for (const char* old : {"dst/a", "dst/B/b", "dst/B/D/d", "dst/c", "dst/e"}) tree.File(old, "old");

    ScriptedPresenter presenter;
    presenter.DefaultAnswer = IDYES;
    Copy copy;
    EXPECT_TRUE(copy.Run(tree.Path("src"), tree.Path("dst"), cmAsk));

    Listing asked;
    for (const ShownBox& box : presenter.Shown) asked.push_back(box.Text);
    Listing expected;
    for (const std::string& target : WalkOrder(tree.Path("src"), tree.Path("dst")))
        expected.push_back(OverwriteQuestion(target));
    EXPECT_EQ(asked, expected);
    EXPECT_EQ(tree.Read("dst/B/D/d"), "d");
}

struct TreeRow {
    const char* Name;
    const char* SourceSuffix;  // appended to the source path as listed
    bool DestExists;
};
void PrintTo(const TreeRow& Row, std::ostream* Out) { *Out << Row.Name; }

class CopyWholeTree : public testing::TestWithParam<TreeRow> {};

// The same tree arrives whether the source ends in a delimiter or not, and a
// destination that exists already receives it merged; the current directory
// and the open descriptors are as before.
TEST_P(CopyWholeTree, CopiesEveryFolderAndFile)
{
    const TreeRow& row = GetParam();
    TempTree tree;
    SmallSource(tree);
    tree.File("src/B/C/d", "d");
    tree.File("src/.hidden", "h");
    tree.Folder("src/empty");
    if (row.DestExists) {
        tree.File("dst/x/z", "kept");
        tree.File("dst/x/B/b", "old");
    }
    CwdGuard guard;
    const std::string before = GetCurrentDir();
    const int descriptors = OpenDescriptors();

    Copy copy;
    EXPECT_TRUE(copy.Run(tree.Path("src") + row.SourceSuffix, tree.Path("dst/x"), cmOverwrite));

    Listing expected{".hidden", "B", "B/C", "B/C/d", "B/b", "a", "c", "empty"};
    if (row.DestExists) expected.push_back("z");
    EXPECT_EQ(TreeListing(tree.Path("dst/x")), expected);
    EXPECT_EQ(tree.Read("dst/x/B/b"), "b");
    EXPECT_EQ(tree.Read("dst/x/B/C/d"), "d");
    if (row.DestExists) {
        EXPECT_EQ(tree.Read("dst/x/z"), "kept");
    }
    EXPECT_TRUE(copy.Failures.Empty());
    EXPECT_EQ(GetCurrentDir(), before);
    EXPECT_EQ(OpenDescriptors(), descriptors);
}

INSTANTIATE_TEST_SUITE_P(, CopyWholeTree,
                         testing::Values(TreeRow{"NewDest", "", false}, TreeRow{"SourceWithDelimiter", "/", false},
                                         TreeRow{"SourceWithTwoDelimiters", "//", false},
                                         TreeRow{"MergedIntoExistingDest", "", true}),
                         [](const auto& info) { return std::string(info.param.Name); });

// An empty source folder still yields its folder, with the missing parents.
TEST(CopyFolder, EmptySourceCreatesDestWithItsParents)
{
    TempTree tree;
    tree.Folder("src");
    Copy copy;
    EXPECT_TRUE(copy.Run(tree.Path("src"), tree.Path("dst/x/y"), cmOverwrite));
    EXPECT_TRUE(tree.IsFolder("dst/x/y"));
    EXPECT_TRUE(tree.List("dst/x/y").empty());
}

// A source that cannot be entered raises at once: nothing created, the
// current directory unchanged.
TEST(CopyFolder, MissingSourceRaisesFileNotFound)
{
    TempTree tree;
    CwdGuard guard;
    const std::string before = GetCurrentDir();
    Copy copy;
    try {
        copy.Run(tree.Path("missing"), tree.Path("dst"), cmOverwrite);
        FAIL() << "no EInOutError";
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.ErrorCode, 2);
        EXPECT_STREQ(e.what(), "File not found");
    }
    EXPECT_FALSE(tree.Exists("dst"));
    EXPECT_EQ(GetCurrentDir(), before);
}

// A source at depth Depth that cannot be entered (no permission, as an
// unprivileged user): the exception passes out through every level, each
// closing its search and setting the directory back.
class CopyUnenterableFolder : public testing::TestWithParam<int> {};

TEST_P(CopyUnenterableFolder, RestoresTheDirectoryThroughEveryLevel)
{
    const int depth = GetParam();
    TempTree tree;
    std::string rel = "src";
    for (int level = 1; level < depth; ++level) {
        tree.File(rel + "/f", "f");
        rel += "/d" + std::to_string(level);
    }
    tree.File(rel + "/inside", "x");
    tree.Folder("dst");
    tree.Folder("cwd");
    GiveToUnprivileged(tree.Path());
    tree.Chmod(rel, 0);

    const int result = RunUnprivileged([&] {
        if (chdir(tree.Path("cwd").c_str()) != 0) return 10;
        const std::string before = GetCurrentDir();
        const int descriptors = OpenDescriptors();
        Copy copy;
        try {
            copy.Run(tree.Path("src"), tree.Path("dst/src"), cmOverwrite);
            return 11;  // no exception
        } catch (const EInOutError& e) {
            if (e.ErrorCode != 5 || std::string(e.what()) != "File access denied") return 12;
        }
        if (GetCurrentDir() != before) return 13;
        if (OpenDescriptors() != descriptors) return 14;
        // The level above created the folder's copy before trying to enter it; it stays empty.
        if (depth == 1 && DirectoryExists(tree.Path("dst/src"))) return 16;
        if (depth > 1 && (!DirectoryExists(tree.Path("dst/" + rel)) || !tree.List("dst/" + rel).empty())) return 15;
        return 0;
    });
    if (result == 99) GTEST_SKIP() << "cannot switch to the user nobody";
    EXPECT_EQ(result, 0) << "10 chdir, 11 no exception, 12 wrong exception, 13 directory, 14 descriptors, 15/16 dest folders";
}

INSTANTIATE_TEST_SUITE_P(, CopyUnenterableFolder, testing::Values(1, 2, 3, 5),
                         [](const auto& info) { return "Depth" + std::to_string(info.param); });

// What the prompt raises at any depth (the main window closed meanwhile)
// passes out the same way.
class CopyAbortedAtDepth : public testing::TestWithParam<int> {};

TEST_P(CopyAbortedAtDepth, RestoresTheDirectoryThroughEveryLevel)
{
    TempTree tree;
    std::string rel;
    for (int level = 1; level < GetParam(); ++level) rel += "d" + std::to_string(level) + "/";
    tree.File("src/" + rel + "f", "new");
    tree.File("dst/" + rel + "f", "old");
    CwdGuard guard;
    const std::string before = GetCurrentDir();
    const int descriptors = OpenDescriptors();

    ScriptedPresenter presenter;
    presenter.WhileOpen = [](const ShownBox&) { throw EAbort("closed"); };
    Copy copy;
    EXPECT_THROW(copy.Run(tree.Path("src"), tree.Path("dst"), cmAsk), EAbort);
    EXPECT_EQ(GetCurrentDir(), before);
    EXPECT_EQ(OpenDescriptors(), descriptors);
    EXPECT_EQ(tree.Read("dst/" + rel + "f"), "old");
}

INSTANTIATE_TEST_SUITE_P(, CopyAbortedAtDepth, testing::Values(1, 2, 4),
                         [](const auto& info) { return "Depth" + std::to_string(info.param); });

// A source that can be entered but not listed gives false, creates nothing,
// and is recorded: its content was not copied.
TEST(CopyFolder, UnlistableSourceGivesFalseAndIsRecorded)
{
    TempTree tree;
    tree.File("src/f", "f");
    tree.Folder("dst");
    GiveToUnprivileged(tree.Path());
    tree.Chmod("src", 0111);
    const int result = RunUnprivileged([&] {
        Copy copy;
        if (copy.Run(tree.Path("src"), tree.Path("dst/src"), cmOverwrite)) return 10;
        if (DirectoryExists(tree.Path("dst/src"))) return 11;
        if (copy.Failures.Count() != 1 || copy.Failures.All()[0].Path != tree.Path("src") ||
            copy.Failures.All()[0].Code != ERROR_ACCESS_DENIED)
            return 12;
        return 0;
    });
    if (result == 99) GTEST_SKIP() << "cannot switch to the user nobody";
    EXPECT_EQ(result, 0) << "10 result true, 11 dest created, 12 failure record";
}

struct CycleRow {
    const char* Name;
    std::function<void(TempTree&)> Arrange;  // adds to the small source
    const char* Dest;
    Listing DestListing;  // what the destination holds afterwards
};
void PrintTo(const CycleRow& Row, std::ostream* Out) { *Out << Row.Name; }

class CopyCycle : public testing::TestWithParam<CycleRow> {};

// A destination inside the source and a link back to a folder above both end:
// each source folder's content is copied once, and no folder of the branch or
// of the copy's own output is entered.
TEST_P(CopyCycle, TerminatesAndCopiesEachFolderOnce)
{
    const CycleRow& row = GetParam();
    TempTree tree;
    SmallSource(tree);
    row.Arrange(tree);
    Copy copy;
    EXPECT_TRUE(copy.Run(tree.Path("src"), tree.Path(row.Dest), cmOverwrite));
    EXPECT_EQ(TreeListing(tree.Path(row.Dest)), row.DestListing);
    EXPECT_TRUE(copy.Failures.Empty());
}

INSTANTIATE_TEST_SUITE_P(
    , CopyCycle,
    testing::Values(
        CycleRow{"DestInsideSource", [](TempTree&) {}, "src/out", {"B", "B/b", "a", "c"}},
        CycleRow{"DestInsideASubfolder", [](TempTree&) {}, "src/B/out", {"B", "B/b", "a", "c"}},
        CycleRow{"DestExistingSubfolder", [](TempTree& t) { t.Folder("src/B/out"); }, "src/B/out",
                 {"B", "B/b", "a", "c"}},
        CycleRow{"LinkToTheSourceAbove", [](TempTree& t) { t.Link("src/B/up", t.Path("src")); }, "dst",
                 {"B", "B/b", "a", "c"}},
        CycleRow{"RelativeLinkToTheParent", [](TempTree& t) { t.Link("src/B/C/up", "../.."); }, "dst",
                 {"B", "B/C", "B/b", "a", "c"}},
        CycleRow{"LinkToItself", [](TempTree& t) { t.Link("src/B/self", "."); }, "dst", {"B", "B/b", "a", "c"}},
        CycleRow{"LinkToTheDestination",
                 [](TempTree& t) {
                     t.Folder("dst");
                     t.Link("src/B/out", t.Path("dst"));
                 },
                 "dst", {"B", "B/b", "a", "c"}}),
    [](const auto& info) { return std::string(info.param.Name); });

// A link to a folder elsewhere is walked as a folder: what it leads to
// arrives as ordinary folders and files.
TEST(CopyFolder, LinkToAFolderElsewhereIsCopiedAsAFolder)
{
    TempTree tree;
    SmallSource(tree);
    tree.File("other/x", "x");
    tree.File("other/Y/y", "y");
    tree.Link("src/L", tree.Path("other"));
    Copy copy;
    EXPECT_TRUE(copy.Run(tree.Path("src"), tree.Path("dst"), cmOverwrite));
    EXPECT_TRUE(tree.IsFolder("dst/L"));
    EXPECT_TRUE(tree.IsFolder("dst/L/Y"));
    EXPECT_EQ(tree.Read("dst/L/Y/y"), "y");
    EXPECT_EQ(TreeListing(tree.Path("other")), (Listing{"Y", "Y/y", "x"}));
}

struct SameFolderRow {
    const char* Name;
    int Mode;
    int Answer;
    bool Asked;
    bool Recorded;
};
void PrintTo(const SameFolderRow& Row, std::ostream* Out) { *Out << Row.Name; }

class CopyIntoItself : public testing::TestWithParam<SameFolderRow> {};

// Dest is the source folder itself (the source's parent chosen as the
// destination): no folder is created, every copy fails as a copy onto
// itself, and under ask the question comes for every file.
TEST_P(CopyIntoItself, EveryCopyFailsAndNothingChanges)
{
    const SameFolderRow& row = GetParam();
    TempTree tree;
    SmallSource(tree);
    tree.File("src/B/C/d", "d");
    const Listing before = TreeListing(tree.Path("src"));
    const Listing files = WalkOrder(tree.Path("src"), tree.Path("src"));

    ScriptedPresenter presenter;
    presenter.DefaultAnswer = row.Answer;
    Copy copy;
    EXPECT_TRUE(copy.Run(tree.Path("src"), tree.Path("src"), row.Mode));

    EXPECT_EQ(TreeListing(tree.Path("src")), before);
    EXPECT_EQ(tree.Read("src/B/C/d"), "d");
    EXPECT_EQ(presenter.Shown.size(), row.Asked ? files.size() : 0u);
    if (row.Recorded) {
        Listing sorted = files;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(copy.FailedPaths(), sorted);
        for (const FileFailure& f : copy.Failures.All()) EXPECT_EQ(f.Code, ERROR_SHARING_VIOLATION) << f.Path;
    } else {
        EXPECT_TRUE(copy.Failures.Empty());
    }
}

INSTANTIATE_TEST_SUITE_P(, CopyIntoItself,
                         testing::Values(SameFolderRow{"Overwrite", cmOverwrite, 0, false, true},
                                         SameFolderRow{"Skip", cmSkip, 0, false, false},
                                         SameFolderRow{"AskYes", cmAsk, IDYES, true, true},
                                         SameFolderRow{"AskNo", cmAsk, IDNO, true, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Through the copier too, a read-only target is recorded once with its path
// under overwrite, and is no failure under skip.
TEST(CopyFolder, RecordsAReadOnlyTargetUnderOverwriteOnly)
{
    for (int mode : {cmOverwrite, cmSkip}) {
        TempTree tree;
        SmallSource(tree);
        tree.File("dst/B/b", "old");
        tree.Chmod("dst/B/b", 0444);
        Copy copy;
        copy.Run(tree.Path("src"), tree.Path("dst"), mode);
        EXPECT_EQ(tree.Read("dst/B/b"), "old");
        EXPECT_EQ(tree.Read("dst/a"), "a");
        if (mode == cmOverwrite) {
            ASSERT_EQ(copy.Failures.Count(), 1);
            EXPECT_EQ(copy.Failures.All()[0].Path, tree.Path("dst/B/b"));
            EXPECT_EQ(copy.Failures.All()[0].Code, ERROR_TARGET_READ_ONLY_OR_HIDDEN);
        } else {
            EXPECT_TRUE(copy.Failures.Empty());
        }
    }
}

// A file where a subfolder's copy should go: the folder creation is recorded
// once, the subfolder's files fail in their turn, and its own subfolders are
// still walked (their creation is tried and recorded).
TEST(CopyFolder, RecordsAFolderBlockedByAFileOnce)
{
    TempTree tree;
    tree.File("src/a", "a");
    tree.File("src/sub/f", "f");
    tree.File("src/sub/inner/g", "g");
    tree.File("dst/sub", "in the way");
    Copy copy;
    copy.Run(tree.Path("src"), tree.Path("dst"), cmOverwrite);

    EXPECT_EQ(tree.Read("dst/sub"), "in the way");
    EXPECT_EQ(tree.Read("dst/a"), "a");
    EXPECT_EQ(copy.FailedPaths(), (Listing{tree.Path("dst/sub"), tree.Path("dst/sub/f"), tree.Path("dst/sub/inner"),
                                           tree.Path("dst/sub/inner/g")}));
    for (const FileFailure& f : copy.Failures.All()) {
        if (f.Path == tree.Path("dst/sub")) {
            EXPECT_EQ(f.Code, WinErrorFromErrno(EEXIST));
        }
    }
}

// The destination itself blocked by a file: one record, not one per level.
TEST(CopyFolder, RecordsABlockedDestOnce)
{
    TempTree tree;
    tree.Folder("src");
    tree.File("dst", "in the way");
    Copy copy;
    EXPECT_TRUE(copy.Run(tree.Path("src"), tree.Path("dst"), cmOverwrite));
    ASSERT_EQ(copy.Failures.Count(), 1);
    EXPECT_EQ(copy.Failures.All()[0].Path, tree.Path("dst"));
    EXPECT_EQ(tree.Read("dst"), "in the way");
}

// In code page 936 a name ending in a double-byte character whose second byte
// is 0x5C, and names that are no text at all, are walked and copied byte for
// byte; each subfolder gets one delimiter before its names.
TEST(CopyFolder, CopiesNamesByteForByteInTheGbkLocale)
{
    LocaleScope gbk("zh_CN.GBK");
    if (!gbk.Active) GTEST_SKIP() << "the zh_CN.GBK locale is not installed (tools/setup generates it)";
    const std::string trail5C = "\x81\x5C";        // a GBK character whose second byte is 0x5C
    const std::string chinese = "\xCE\xC4\xBC\xFE";  // "文件" in GBK
    const std::string noText = "\xFF\xFE";
    TempTree tree;
    tree.File("src/" + trail5C + "/" + chinese + "/f", "1");
    tree.File("src/" + noText, "2");
    Copy copy;
    EXPECT_TRUE(copy.Run(tree.Path("src/") + trail5C, tree.Path("dst/") + trail5C, cmOverwrite));
    EXPECT_EQ(tree.Read("dst/" + trail5C + "/" + chinese + "/f"), "1");
    EXPECT_TRUE(copy.Run(tree.Path("src"), tree.Path("all"), cmOverwrite));
    EXPECT_EQ(TreeListing(tree.Path("all")), TreeListing(tree.Path("src")));
    EXPECT_EQ(TreeListing(tree.Path("all")).size(), 4u);
    EXPECT_EQ(tree.Read("all/" + noText), "2");
    EXPECT_TRUE(copy.Failures.Empty());
}
