// The recursive folder emptier: what goes, what stays, links, and the
// failures it records. Every path handed to it lies inside a TempTree.

#include <gtest/gtest.h>
#include <cctype>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include "fileops/EmptyFolder.h"
#include "fileops/FileopsTestHelpers.h"
#include "rtl/SysUtils.h"
#include "support/TempTree.h"

namespace {

using Listing = std::vector<std::string>;

std::string Upper(std::string S)
{
    for (char& c : S) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return S;
}

// A tree with files, hidden entries and nested folders below A.
void Fill(TempTree& Tree)
{
    Tree.File("A/f", "f");
    Tree.File("A/.dot", "d");
    Tree.File("A/B/g", "g");
    Tree.File("A/B/C/h", "h");
    Tree.File("A/D/E/F/i", "i");
    Tree.Folder("A/G");
    Tree.Folder("A/B/H");
}

// chattr +i / -i: not even root may delete an immutable file.
bool SetImmutable(const std::string& Path, bool On)
{
    const int fd = open(Path.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = On ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    close(fd);
    return done;
}

struct Emptying {
    FailureRecord Failures;
    void Run(const std::string& Folder, const std::vector<std::string>& Entries)
    {
        const DestinationEntries entries(Entries);
        EmptyFolder(Folder, [&entries](const AnsiString& p) { return entries.Names(p); }, Failures);
    }
};

}  // namespace

TEST(DestinationEntries, NamesAFolderWhateverItsCaseAndTrailingDelimiter)
{
    const DestinationEntries entries({"/Data/Out", "/x/Y/"});
    EXPECT_TRUE(entries.Names("/data/out/"));
    EXPECT_TRUE(entries.Names("/DATA/OUT/"));
    EXPECT_TRUE(entries.Names("/x/y/"));
    EXPECT_FALSE(entries.Names("/data/out/sub/"));
    EXPECT_FALSE(entries.Names("/data/"));
    EXPECT_FALSE(entries.Names("/data/ou/"));
}

struct ProtectRow {
    const char* Name;
    std::function<std::string(const TempTree&)> Argument;
    std::function<Listing(const TempTree&)> Entries;
    Listing Remaining;  // below A afterwards
};
void PrintTo(const ProtectRow& Row, std::ostream* Out) { *Out << Row.Name; }

class EmptyProtected : public testing::TestWithParam<ProtectRow> {};

// Destination entries for A and a subfolder of it, in any letter case, with
// or without the trailing delimiter: those folders stay, emptied; every other
// folder and file is removed, and nothing is recorded.
TEST_P(EmptyProtected, KeepsTheDestinationFoldersEmpty)
{
    const ProtectRow& row = GetParam();
    TempTree tree;
    Fill(tree);
    tree.File("outside", "o");
    Emptying emptying;
    emptying.Run(row.Argument(tree), row.Entries(tree));
    EXPECT_TRUE(tree.IsFolder("A"));
    EXPECT_EQ(TreeListing(tree.Path("A")), row.Remaining);
    EXPECT_TRUE(emptying.Failures.Empty());
    EXPECT_EQ(tree.Read("outside"), "o");
}

INSTANTIATE_TEST_SUITE_P(
    , EmptyProtected,
    testing::Values(
        ProtectRow{"ExactEntries", [](const TempTree& t) { return t.Path("A"); },
                   [](const TempTree& t) { return Listing{t.Path("A") + "/", t.Path("A/B") + "/"}; }, {"B"}},
        ProtectRow{"OtherCaseWithoutDelimiter", [](const TempTree& t) { return t.Path("A"); },
                   [](const TempTree& t) { return Listing{Upper(t.Path("A")), Upper(t.Path("a/b"))}; }, {"B"}},
        ProtectRow{"ArgumentWithDelimiter", [](const TempTree& t) { return t.Path("A") + "/"; },
                   [](const TempTree& t) { return Listing{Upper(t.Path("A")) + "/", Upper(t.Path("A/B"))}; }, {"B"}},
        ProtectRow{"OnlyTheFolderGiven", [](const TempTree& t) { return t.Path("A"); },
                   [](const TempTree& t) { return Listing{t.Path("A")}; }, {}},
        // A protected folder deeper down keeps the folders above it; that is no failure.
        ProtectRow{"DeepEntryKeepsItsParents", [](const TempTree& t) { return t.Path("A"); },
                   [](const TempTree& t) { return Listing{t.Path("A"), t.Path("A/D/E")}; }, {"D", "D/E"}}),
    [](const auto& info) { return std::string(info.param.Name); });

// A folder that is no destination entry is removed itself once emptied.
TEST(EmptyFolder, RemovesAFolderThatIsNoDestinationEntry)
{
    TempTree tree;
    Fill(tree);
    Emptying emptying;
    emptying.Run(tree.Path("A"), {});
    EXPECT_FALSE(tree.Exists("A"));
    EXPECT_TRUE(emptying.Failures.Empty());
}

struct KindRow {
    const char* Name;
    std::function<bool(TempTree&)> Make;  // makes A/x (and what it needs); false: cannot here
};
void PrintTo(const KindRow& Row, std::ostream* Out) { *Out << Row.Name; }

class EmptyEveryKind : public testing::TestWithParam<KindRow> {};

// Hidden, system, read-only and archive files, and hidden and system folders
// with what they hold, all go.
TEST_P(EmptyEveryKind, DeletesIt)
{
    TempTree tree;
    tree.Folder("A");
    if (!GetParam().Make(tree)) GTEST_SKIP() << "user xattrs are not supported here";
    Emptying emptying;
    emptying.Run(tree.Path("A"), {tree.Path("A")});
    EXPECT_TRUE(tree.List("A").empty());
    EXPECT_TRUE(emptying.Failures.Empty());
}

namespace {
bool FileWithDosBits(TempTree& Tree, unsigned Bits)
{
    Tree.File("A/x");
    return Tree.SetDosAttributes("A/x", Bits);
}
}  // namespace

INSTANTIATE_TEST_SUITE_P(
    , EmptyEveryKind,
    testing::Values(
        KindRow{"DotFile", [](TempTree& t) { return !t.File("A/.x").empty(); }},
        KindRow{"ReadOnlyByMode",
                [](TempTree& t) {
                    t.File("A/x");
                    t.Chmod("A/x", 0444);
                    return true;
                }},
        KindRow{"DosHidden", [](TempTree& t) { return FileWithDosBits(t, 0x02); }},
        KindRow{"DosSystem", [](TempTree& t) { return FileWithDosBits(t, 0x04); }},
        KindRow{"DosReadOnly", [](TempTree& t) { return FileWithDosBits(t, 0x01); }},
        KindRow{"DosReadOnlyHiddenSystemArchive", [](TempTree& t) { return FileWithDosBits(t, 0x27); }},
        KindRow{"ReadOnlyFolderWithReadOnlyFile",
                [](TempTree& t) {
                    t.File("A/x/y");
                    t.Chmod("A/x/y", 0444);
                    t.Chmod("A/x", 0555);
                    return true;
                }},
        KindRow{"DotFolder", [](TempTree& t) { return !t.File("A/.x/y/z").empty(); }},
        KindRow{"DosSystemHiddenFolders",
                [](TempTree& t) {
                    t.File("A/x/y/z");
                    return t.SetDosAttributes("A/x", 0x06) && t.SetDosAttributes("A/x/y", 0x04);
                }},
        KindRow{"DanglingLink",
                [](TempTree& t) {
                    t.Link("A/x", t.Path("nowhere"));
                    return true;
                }},
        KindRow{"NamesWithBlanks", [](TempTree& t) { return !t.File("A/ x /y").empty() && !t.File("A/x ").empty(); }},
        KindRow{"NonUtf8Names", [](TempTree& t) { return !t.File("A/\xFF\xFE/\xCE\xC4").empty(); }}),
    [](const auto& info) { return std::string(info.param.Name); });

// A link to a folder outside is removed without being entered: the outside
// stays whole. A link to a file outside goes; its target is unchanged.
TEST(EmptyFolder, RemovesLinksAndLeavesWhatTheyLeadTo)
{
    TempTree tree;
    tree.File("outside/keep", "k");
    tree.File("outside/sub/deep", "d");
    const std::string file = tree.File("outside/file", "f");
    tree.Chmod("outside/file", 0444);
    tree.Link("A/dirlink", tree.Path("outside"));
    tree.Link("A/B/filelink", file);
    tree.Link("A/B/relative", "../../outside");

    Emptying emptying;
    emptying.Run(tree.Path("A"), {tree.Path("A")});

    EXPECT_TRUE(tree.List("A").empty());
    EXPECT_EQ(TreeListing(tree.Path("outside")), (Listing{"file", "keep", "sub", "sub/deep"}));
    EXPECT_EQ(tree.Read("outside/file"), "f");
    struct stat st;
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0444u);
    EXPECT_TRUE(emptying.Failures.Empty());
}

// A link that is itself a destination entry stays.
TEST(EmptyFolder, KeepsALinkThatIsADestinationEntry)
{
    TempTree tree;
    tree.File("outside/keep", "k");
    tree.Link("A/dirlink", tree.Path("outside"));
    tree.File("A/f");
    Emptying emptying;
    emptying.Run(tree.Path("A"), {tree.Path("A"), tree.Path("A/dirlink")});
    EXPECT_EQ(tree.List("A"), Listing{"dirlink"});
    EXPECT_EQ(tree.Read("outside/keep"), "k");
    EXPECT_TRUE(emptying.Failures.Empty());
}

// A file that cannot be deleted stays, every folder above it stays, all else
// goes, and exactly one failure is recorded: the file's, not its folders'.
TEST(EmptyFolder, AnUndeletableFileIsRecordedOnce)
{
    TempTree tree;
    Fill(tree);
    const std::string locked = tree.File("A/X/Y/locked", "l");
    tree.File("A/X/Y/other", "o");
    tree.File("A/X/other", "o");
    if (!SetImmutable(locked, true))
        GTEST_SKIP() << "the immutable flag cannot be set here (needs root and a file system that has it)";

    Emptying emptying;
    emptying.Run(tree.Path("A"), {tree.Path("A")});
    SetImmutable(locked, false);

    EXPECT_EQ(TreeListing(tree.Path("A")), (Listing{"X", "X/Y", "X/Y/locked"}));
    ASSERT_EQ(emptying.Failures.Count(), 1);
    EXPECT_EQ(emptying.Failures.All()[0].Path, locked);
    EXPECT_EQ(emptying.Failures.All()[0].Code, ERROR_ACCESS_DENIED);
}

// A subfolder that cannot be searched (no read permission, as an unprivileged
// user) is recorded once; its removal then fails for that same cause.
TEST(EmptyFolder, AnUnsearchableSubfolderIsRecordedOnce)
{
    TempTree tree;
    tree.File("A/f");
    tree.File("A/S/hidden-from-us");
    GiveToUnprivileged(tree.Path());
    tree.Chmod("A/S", 0300);
    const int result = RunUnprivileged([&] {
        Emptying emptying;
        emptying.Run(tree.Path("A"), {tree.Path("A")});
        if (FileExists(tree.Path("A/f"))) return 10;
        if (!FileExists(tree.Path("A/S/hidden-from-us"))) return 11;
        if (emptying.Failures.Count() != 1) return 12;
        if (emptying.Failures.All()[0].Path != tree.Path("A/S") + "/") return 13;
        if (emptying.Failures.All()[0].Code != ERROR_ACCESS_DENIED) return 14;
        return 0;
    });
    if (result == 99) GTEST_SKIP() << "cannot switch to the user nobody";
    EXPECT_EQ(result, 0) << "10 file kept, 11 unreadable content gone, 12 count, 13 path, 14 code";
}

// A folder that does not exist holds nothing to empty: nothing happens and
// nothing is recorded, whether or not it is a destination entry.
TEST(EmptyFolder, AMissingFolderIsNoFailure)
{
    for (bool isEntry : {true, false}) {
        TempTree tree;
        tree.File("f");
        Emptying emptying;
        emptying.Run(tree.Path("missing"), isEntry ? Listing{tree.Path("missing")} : Listing{});
        EXPECT_EQ(tree.List(), Listing{"f"});
        EXPECT_TRUE(emptying.Failures.Empty());
    }
}

// An empty argument must not stand for the current directory or the root:
// with the current directory in a tree of files, everything stays.
TEST(EmptyFolder, AnEmptyArgumentDoesNothing)
{
    TempTree tree;
    Fill(tree);
    const Listing before = TreeListing(tree.Path());
    CwdGuard guard;
    ASSERT_EQ(chdir(tree.Path("A").c_str()), 0);
    Emptying emptying;
    emptying.Run("", {});
    emptying.Run("", {""});
    EXPECT_EQ(TreeListing(tree.Path()), before);
    EXPECT_TRUE(emptying.Failures.Empty());
}
