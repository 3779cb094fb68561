// FileExists, DirectoryExists and ForceDirectories.
#include <gtest/gtest.h>

#include <cerrno>
#include "rtl/SysUtils.h"
#include "support/TempTree.h"

namespace {

// Checks the existence tests and the creation of nested folders against a real temporary tree.
// Each table row names a path and what must be answered for it; the creation tests also ask
// DirectoryExists whether the folder is really there. For failures the errno left behind is part
// of the contract, so callers can tell the reasons apart.
TEST(FileRoutines, ExistsTellsFilesFromFolders)
{
    TempTree t;
    t.File("file");
    t.Folder("folder");
    t.Link("link-file", "file");
    t.Link("link-folder", "folder");
    t.Link("dangling", "nothing");
    struct Row {
        std::string Rel;
        bool File;
        bool Directory;
    };
    // Links count as what they lead to, so a dangling one is neither file nor folder. A slash at
    // the end asks for a folder, which is why "file/" is not a file either.
    const std::vector<Row> rows = {
        {"file", true, false},
        {"folder", false, true},
        {"folder/", false, true},
        {"link-file", true, false},
        {"link-folder", false, true},
        {"dangling", false, false},
        {"missing", false, false},
        {"file/", false, false},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(FileExists(t.Path(r.Rel)), r.File) << r.Rel;
        EXPECT_EQ(DirectoryExists(t.Path(r.Rel)), r.Directory) << r.Rel;
    }
    EXPECT_FALSE(FileExists(""));
    EXPECT_FALSE(DirectoryExists(""));
}

TEST(ForceDirectories, CreatesEveryMissingFolder)
{
    TempTree t;
    t.Folder("exists");
    // A folder that is already there is a success, repeated slashes count as one, and names need
    // not be valid UTF-8.
    const std::vector<std::string> rows = {"a/b/c/d", "exists", "exists/new/", "x//y///", "中文/\x81\x5C/\xFF"};
    for (const std::string& rel : rows) {
        EXPECT_TRUE(ForceDirectories(t.Path(rel))) << rel;
        EXPECT_TRUE(DirectoryExists(t.Path(rel))) << rel;
    }
    EXPECT_TRUE(ForceDirectories("/"));
}

TEST(ForceDirectories, FailsWithErrnoLeftSet)
{
    TempTree t;
    t.File("file");
    t.Folder("locked");
    struct Row {
        const char* Name;
        std::string Path;
        int Errno;
    };
    std::vector<Row> rows = {
        {"a file at the leaf", t.Path("file"), EEXIST},
        {"a file in the middle", t.Path("file/sub/leaf"), ENOTDIR},
        {"empty path", "", ENOENT},
    };
    bool immutable = t.SetImmutable("locked");
    if (immutable) rows.push_back({"parent that refuses (chattr +i)", t.Path("locked/a/b"), EPERM});
    for (const Row& r : rows) {
        // Cleared first, so a value left by the row before cannot pass for this row's result.
        errno = 0;
        EXPECT_FALSE(ForceDirectories(r.Path)) << r.Name;
        EXPECT_EQ(errno, r.Errno) << r.Name;
    }
    if (immutable) EXPECT_FALSE(t.Exists("locked/a"));
    else std::printf("chattr +i refused here: the refusing-parent row was left out\n");
    // Entries of an immutable folder cannot be removed, so the flag has to go before the tree is
    // cleaned up.
    t.SetImmutable("locked", false);
}

}  // namespace
