// DeleteFileA, RemoveDirectoryA, CreateDirectoryA and the current directory calls.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include "rtl/SysUtils.h"
#include "support/TempTree.h"
#include "win32/Windows.h"

namespace {

// Runs the delete, remove and create calls from tables of these rows, comparing both the result
// and the last error, and then looks at what is left in the tree. Rows of one table share a tree
// and run in order, so a later row can depend on an earlier one. The current directory calls are
// tested separately, for the sizes they return and for staying put after a failure.
struct CallRow {
    const char* Name;
    std::string Rel;
    BOOL Result;
    DWORD Code;
};

TEST(DeleteFileA, RemovesFilesAndLinksOnly)
{
    TempTree t;
    t.File("file");
    t.Folder("dir");
    t.File("target", "kept");
    t.Link("link", "target");
    t.Link("dirlink", "dir");
    const std::vector<CallRow> rows = {
        {"a file", "file", TRUE, ERROR_SUCCESS},
        {"a folder", "dir", FALSE, ERROR_ACCESS_DENIED},
        {"a link: the link alone", "link", TRUE, ERROR_SUCCESS},
        {"a link to a folder: the link alone", "dirlink", TRUE, ERROR_SUCCESS},
        {"missing", "missing", FALSE, ERROR_FILE_NOT_FOUND},
    };
    for (const CallRow& r : rows) {
        EXPECT_EQ(DeleteFileA(t.Path(r.Rel).c_str()), r.Result) << r.Name;
        // Read before any other call, since each of these calls sets the last error whether it
        // succeeds or fails.
        EXPECT_EQ(GetLastError(), r.Code) << r.Name;
    }
    // "dir" and "target" outlive the links that pointed at them, so only the links were removed.
    EXPECT_EQ(t.List(), (std::vector<std::string>{"dir", "target"}));
    EXPECT_EQ(t.Read("target"), "kept");
}

TEST(RemoveDirectoryA, RemovesEmptyFoldersAndFolderLinksAlone)
{
    TempTree t;
    t.Folder("empty");
    t.File("full/inner", "x");
    t.File("elsewhere/keep", "kept");
    t.Link("link", "elsewhere");
    // A second link is needed because the row for the first one removes it. With a trailing slash
    // the path could resolve to the folder behind the link, which must stay.
    t.Link("link2", "elsewhere");
    t.File("file");
    t.Link("filelink", "file");
    const std::vector<CallRow> rows = {
        {"an empty folder", "empty", TRUE, ERROR_SUCCESS},
        {"a folder that holds something", "full", FALSE, ERROR_DIR_NOT_EMPTY},
        {"a link to a folder", "link", TRUE, ERROR_SUCCESS},
        {"a link to a folder, with a trailing delimiter", "link2/", TRUE, ERROR_SUCCESS},
        {"a file", "file", FALSE, ERROR_PATH_NOT_FOUND},
        {"a link to a file", "filelink", FALSE, ERROR_PATH_NOT_FOUND},
        {"missing", "missing", FALSE, ERROR_FILE_NOT_FOUND},
    };
    for (const CallRow& r : rows) {
        EXPECT_EQ(RemoveDirectoryA(t.Path(r.Rel).c_str()), r.Result) << r.Name;
        EXPECT_EQ(GetLastError(), r.Code) << r.Name;
    }
    EXPECT_EQ(t.List(), (std::vector<std::string>{"elsewhere", "file", "filelink", "full"}));
    EXPECT_EQ(t.Read("elsewhere/keep"), "kept");
}

TEST(CreateDirectoryA, CreatesOneFolder)
{
    TempTree t;
    t.File("file");
    // Order matters: the second row finds the folder the first one made. A missing parent is
    // reported as ERROR_FILE_NOT_FOUND, and the parent is not created.
    const std::vector<CallRow> rows = {
        {"new", "new", TRUE, ERROR_SUCCESS},
        {"exists", "new", FALSE, ERROR_ALREADY_EXISTS},
        {"a file at the name", "file", FALSE, ERROR_ALREADY_EXISTS},
        {"parent missing", "a/b", FALSE, ERROR_FILE_NOT_FOUND},
    };
    for (const CallRow& r : rows) {
        EXPECT_EQ(CreateDirectoryA(t.Path(r.Rel).c_str(), nullptr), r.Result) << r.Name;
        EXPECT_EQ(GetLastError(), r.Code) << r.Name;
    }
    EXPECT_TRUE(t.IsFolder("new"));
}

TEST(CurrentDirectoryA, GetGivesTheNeededSizeWhenTheBufferIsShort)
{
    TempTree t;
    // Declared after the tree, so it is destroyed before the tree is.
    CwdGuard guard;
    ASSERT_TRUE(SetCurrentDirectoryA(t.Path().c_str()));
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    std::string cwd = GetCurrentDir();
    DWORD len = static_cast<DWORD>(cwd.size());
    // The needed size counts the terminator, the size on success does not. For a path of 9
    // characters, sizes 0 and 9 both return 10, and size 10 returns 9.
    EXPECT_EQ(GetCurrentDirectoryA(0, nullptr), len + 1);
    std::vector<char> buf(len + 10, 'x');
    EXPECT_EQ(GetCurrentDirectoryA(len, buf.data()), len + 1);   // no room for the terminator
    // A full path starts with a slash, so the filler still standing here shows that the short call
    // did not begin writing.
    EXPECT_EQ(buf[0], 'x');
    EXPECT_EQ(GetCurrentDirectoryA(len + 1, buf.data()), len);
    EXPECT_STREQ(buf.data(), cwd.c_str());

    EXPECT_FALSE(SetCurrentDirectoryA(t.Path("missing").c_str()));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(GetCurrentDir(), cwd);
}

}  // namespace
