// The recursive folder emptier: what goes, what stays, links, and the
// failures it records. Every path handed to it lies inside a TempTree.

#include <gtest/gtest.h>
#include <cctype>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <functional>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include "fileops/EmptyFolder.h"
#include "fileops/FolderId.h"
#include "fileops/FileopsTestHelpers.h"
#include "rtl/SysUtils.h"
#include "support/BindMount.h"
#include "support/SmallTmpfs.h"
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
    void Run(const std::string& Folder, const std::vector<std::string>& Entries, const KeptEntries& Kept = {})
    {
        const DestinationEntries entries(Entries);
        EmptyFolder(Folder, [&entries](const AnsiString& p) { return entries.Names(p); }, Failures, Kept);
    }
    std::set<std::pair<std::string, DWORD>> Recorded() const
    {
        std::set<std::pair<std::string, DWORD>> all;
        for (const FileFailure& f : Failures.All()) all.insert({f.Path, f.Code});
        return all;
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

// A read-only file that cannot be deleted (its folder refuses, as for an
// unprivileged user) stays without its read-only bit, as if it had been
// cleared before the deletion; a read-only file that can go just goes.
TEST(EmptyFolder, AFileThatStaysLosesItsReadOnlyBit)
{
    TempTree tree;
    tree.File("A/X/stays", "s");
    tree.File("A/goes", "g");
    GiveToUnprivileged(tree.Path());
    tree.Chmod("A/X/stays", 0444);
    tree.Chmod("A/goes", 0444);
    tree.Chmod("A/X", 0555);
    const int result = RunUnprivileged([&] {
        Emptying emptying;
        emptying.Run(tree.Path("A"), {tree.Path("A")});
        struct stat st;
        if (stat(tree.Path("A/X/stays").c_str(), &st) != 0) return 10;
        if (!(st.st_mode & S_IWUSR)) return 11;
        if (FileExists(tree.Path("A/goes"))) return 12;
        if (emptying.Failures.Count() != 1 || emptying.Failures.All()[0].Path != tree.Path("A/X/stays")) return 13;
        return 0;
    });
    tree.Chmod("A/X", 0755);
    if (result == 99) GTEST_SKIP() << "cannot switch to the user nobody";
    EXPECT_EQ(result, 0) << "10 file gone, 11 still read-only, 12 the other file stayed, 13 lines";
}

// A subfolder that cannot be listed (no read permission, as an unprivileged
// user) is told once, with that cause, when it stays; one that holds nothing
// is removed all the same, and then nothing is told.
TEST(EmptyFolder, AnUnlistableSubfolderIsToldOnlyWhenItStays)
{
    struct Row {
        const char* Name;
        bool Holds;
    };
    for (const Row& r : {Row{"holding a file", true}, Row{"empty", false}}) {
        SCOPED_TRACE(r.Name);
        TempTree tree;
        tree.File("A/f");
        tree.Folder("A/S");
        if (r.Holds) tree.File("A/S/hidden-from-us");
        GiveToUnprivileged(tree.Path());
        tree.Chmod("A/S", 0311);
        const int result = RunUnprivileged([&] {
            Emptying emptying;
            emptying.Run(tree.Path("A"), {tree.Path("A")});
            if (FileExists(tree.Path("A/f"))) return 10;
            if (DirectoryExists(tree.Path("A/S")) != r.Holds) return 11;
            if (emptying.Failures.Count() != (r.Holds ? 1 : 0)) return 12;
            if (!r.Holds) return 0;
            if (emptying.Failures.All()[0].Path != tree.Path("A/S") + "/") return 13;
            if (emptying.Failures.All()[0].Code != ERROR_ACCESS_DENIED) return 14;
            return 0;
        });
        if (result == 99) GTEST_SKIP() << "cannot switch to the user nobody";
        EXPECT_EQ(result, 0) << "10 file kept, 11 folder kept or gone, 12 lines, 13 path, 14 code";
    }
}

// A file system mounted anywhere below the folder (a disk, or a bind mount of
// a folder elsewhere) is never entered: what it holds stays whole. The mount
// point stays too, told once with the reason its removal gave; the folders
// above it are no failure of their own.
TEST(EmptyFolder, NeverEntersAMountedFileSystem)
{
    if (!RunningAsRoot()) GTEST_SKIP() << "mounting needs root";
    TempTree tree;
    tree.File("A/f");
    SmallTmpfs disk(tree, "A/B/usb", 1 << 20);
    ASSERT_TRUE(disk.Mounted()) << disk.Reason();
    tree.File("A/B/usb/photo", "p");
    tree.File("A/B/usb/sub/x", "x");
    tree.File("A/B/other", "o");
    tree.File("elsewhere/keep", "k");
    BindMount view(tree, "elsewhere", "A/view");
    ASSERT_TRUE(view.Mounted()) << view.Reason();

    Emptying emptying;
    emptying.Run(tree.Path("A"), {tree.Path("A")});

    EXPECT_EQ(TreeListing(tree.Path("A")), (Listing{"B", "B/usb", "B/usb/photo", "B/usb/sub", "B/usb/sub/x", "view", "view/keep"}));
    EXPECT_EQ(tree.Read("A/B/usb/photo"), "p");
    EXPECT_EQ(tree.Read("elsewhere/keep"), "k");
    EXPECT_EQ(emptying.Recorded(), (std::set<std::pair<std::string, DWORD>>{{tree.Path("A/B/usb"), ERROR_BUSY},
                                                                            {tree.Path("A/view"), ERROR_BUSY}}));
}

// Inside a copy run the emptying leaves the run's sources whole: a source file,
// a source folder with its tree, a source reached through a link, a link that
// is itself a source, and the folders on the way to each. All else goes, and
// nothing kept is a failure.
TEST(EmptyFolder, LeavesKeptEntriesAndTheFoldersOnTheWayToThem)
{
    TempTree tree;
    tree.File("A/doc.txt", "d");
    tree.File("A/old.txt");
    tree.File("A/X/Y/photos/p1", "1");
    tree.File("A/X/Y/photos/deep/p2", "2");
    tree.File("A/X/Y/other");
    tree.File("A/X/other");
    tree.File("A/Z/real.txt", "r");
    tree.File("A/Z/gone.txt");
    tree.Link("elsewhere/to-real", tree.Path("A/Z/real.txt"));
    tree.File("outside/o", "o");
    tree.Link("A/link-source", tree.Path("outside"));
    tree.Link("A/plain-link", tree.Path("outside"));
    KeptEntries kept;
    for (const std::string& source : {tree.Path("A/doc.txt"), tree.Path("A/X/Y/photos") + "/", tree.Path("elsewhere/to-real"),
                                      tree.Path("A/link-source"), tree.Path("nothing-here")})
        kept.Add(source);

    Emptying emptying;
    emptying.Run(tree.Path("A"), {tree.Path("A")}, kept);

    EXPECT_EQ(TreeListing(tree.Path("A")), (Listing{"X", "X/Y", "X/Y/photos", "X/Y/photos/deep", "X/Y/photos/deep/p2",
                                                     "X/Y/photos/p1", "Z", "Z/real.txt", "doc.txt", "link-source"}));
    EXPECT_EQ(tree.Read("A/X/Y/photos/deep/p2"), "2");
    EXPECT_EQ(tree.Read("outside/o"), "o");
    EXPECT_TRUE(emptying.Failures.Empty()) << FailureLines(emptying.Failures);
}

// A folder that is kept, or lies inside a kept folder (a destination inside a
// source folder, or inside a destination the run has filled), is not touched.
TEST(EmptyFolder, LeavesAFolderInsideAKeptOneWhole)
{
    TempTree tree;
    tree.File("S/backup/old", "o");
    tree.File("S/backup/sub/older", "o");
    tree.Link("via-link", tree.Path("S/backup"));
    for (const std::string& folder : {tree.Path("S/backup"), tree.Path("S/backup/sub/"), tree.Path("S"), tree.Path("via-link")}) {
        SCOPED_TRACE(folder);
        KeptEntries kept;
        kept.Add(tree.Path("S") + "/");
        Emptying emptying;
        emptying.Run(folder, {folder}, kept);
        EXPECT_EQ(TreeListing(tree.Path("S")), (Listing{"backup", "backup/old", "backup/sub", "backup/sub/older"}));
        EXPECT_TRUE(emptying.Failures.Empty());
    }
}

// The root of the file system is never emptied, however a path spells it.
// Only the test of the path is tried here: no test empties "/".
TEST(EmptyFolder, TheFileSystemRootIsKnownWhateverThePathSays)
{
    TempTree tree;
    tree.Link("to-root", "/");
    tree.Folder("plain");
    struct Row {
        std::string Path;
        bool Root;
    };
    const std::vector<Row> rows = {
        {"/", true}, {"//", true}, {"/.", true}, {"/usr/..", true}, {"/./", true}, {tree.Path("to-root"), true},
        {tree.Path("to-root") + "/", true}, {tree.Path("plain"), false}, {tree.Path(), false}, {"", false},
        {tree.Path("missing"), false}, {"/tmp", false},
    };
    for (const Row& r : rows) EXPECT_EQ(IsFileSystemRoot(r.Path), r.Root) << r.Path;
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
