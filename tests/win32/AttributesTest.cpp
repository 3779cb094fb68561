// GetFileAttributesA and SetFileAttributesA: DOS bits in user.DOSATTRIB,
// read-only on the owner's write permission.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include "support/SmallTmpfs.h"
#include "support/TempTree.h"
#include "support/Unprivileged.h"
#include "win32/Windows.h"

namespace {

// Checks the attribute word that GetFileAttributesA reports for files, folders and links, and then
// what SetFileAttributesA leaves on disk. The main table compares each set from three sides: the
// word read back, the raw user.DOSATTRIB text fetched by this helper, and the permission bits from
// ModeOf. The remaining cases cover names with a dot, links, an owner who is not root, and a file
// system that refuses user xattrs. Tests that store DOS bits skip when /tmp cannot hold them.
std::string DosText(const std::string& path)
{
    char buf[64];
    ssize_t n = getxattr(path.c_str(), "user.DOSATTRIB", buf, sizeof buf);
    return n < 0 ? "<none>" : std::string(buf, static_cast<size_t>(n));
}

// Uses lstat, so a link is not followed, and masks off the file type so the result compares
// directly with octal modes such as 0464. A path that cannot be examined gives 0, which no row
// expects.
mode_t ModeOf(const std::string& path)
{
    struct stat st;
    return lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

TEST(GetFileAttributesA, AttributeWordOfPaths)
{
    TempTree t;
    t.File("file");
    t.File(".dot");
    t.Folder("dir");
    t.Link("ldir", "dir");
    t.Link("dangling", "none");
    struct Row {
        std::string Path;
        DWORD Word;
    };
    // 0x80 stands alone and means no other bit applies. A link to a folder combines 0x400 and 0x10
    // into 0x410, while a dangling link has no target to add 0x10.
    const std::vector<Row> rows = {
        {t.Path("file"), 0x80}, {t.Path(".dot"), 0x02}, {t.Path("dir"), 0x10}, {t.Path("dir/"), 0x10},
        {t.Path("ldir"), 0x410}, {t.Path("dangling"), 0x400}, {t.Path("dir/."), 0x10}, {t.Path("dir/.."), 0x10},
    };
    for (const Row& r : rows) EXPECT_EQ(GetFileAttributesA(r.Path.c_str()), r.Word) << r.Path;
    EXPECT_EQ(GetFileAttributesA(t.Path("missing").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    // Walking through a regular file fails with ENOTDIR rather than ENOENT, hence the different
    // code from the missing name above.
    EXPECT_EQ(GetFileAttributesA(t.Path("file/x").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

TEST(SetFileAttributesA, WritesDosBitsAndMapsReadOnly)
{
    if (!UserXattrsSupported()) GTEST_SKIP() << "user xattrs are not supported in /tmp here";
    TempTree t;
    std::string f = t.File("f");
    // A fixed mode keeps the umask out of the result. Group write is on, so the rows show that
    // only the owner's bit goes: 0664 without 0200 is 0464.
    t.Chmod("f", 0664);
    struct Row {
        const char* Name;
        DWORD Set;
        DWORD Word;        // GetFileAttributesA afterwards
        std::string Text;  // user.DOSATTRIB afterwards
        mode_t Mode;
    };
    // Each row starts from where the one before left the file.
    const std::vector<Row> rows = {
        {"hidden", 0x02, 0x02, "0x2", 0664},
        {"hidden system archive", 0x26, 0x26, "0x26", 0664},
        {"read-only takes the owner's write", 0x21, 0x21, "0x21", 0464},
        {"read-only alone", 0x01, 0x01, "0x1", 0464},
        {"normal clears all and gives write back", 0x80, 0x80, "<none>", 0664},
        {"directory and reparse bits are not ours to set", 0x410, 0x80, "<none>", 0664},
        {"archive", 0x20, 0x20, "0x20", 0664},
        {"zero", 0, 0x80, "<none>", 0664},
    };
    for (const Row& r : rows) {
        // A value no call here would leave, so the ERROR_SUCCESS check proves that a successful
        // call writes the last error too.
        SetLastError(12345);
        EXPECT_TRUE(SetFileAttributesA(f.c_str(), r.Set)) << r.Name;
        EXPECT_EQ(GetLastError(), ERROR_SUCCESS) << r.Name;
        EXPECT_EQ(GetFileAttributesA(f.c_str()), r.Word) << r.Name;
        EXPECT_EQ(DosText(f), r.Text) << r.Name;
        EXPECT_EQ(ModeOf(f), r.Mode) << r.Name;
    }
}

TEST(SetFileAttributesA, DotPrefixStaysAndLinksAreLeftAlone)
{
    TempTree t;
    std::string dot = t.File(".dot");
    EXPECT_TRUE(SetFileAttributesA(dot.c_str(), FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(GetFileAttributesA(dot.c_str()), FILE_ATTRIBUTE_HIDDEN);
    // Read and written back with read-only cleared: the dot stays the only
    // reason it is hidden, so a copy can still replace it.
    t.Chmod(".dot", 0444);
    EXPECT_TRUE(SetFileAttributesA(dot.c_str(), GetFileAttributesA(dot.c_str()) & ~FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(GetFileAttributesA(dot.c_str()), FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(DosText(dot), "<none>");
    if (UserXattrsSupported()) {
        // A DOS hidden bit of its own is kept, and can be cleared.
        ASSERT_TRUE(t.SetDosAttributes(".dot", 0x02));
        EXPECT_TRUE(SetFileAttributesA(dot.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
        EXPECT_EQ(DosText(dot), "0x22");
        EXPECT_TRUE(SetFileAttributesA(dot.c_str(), FILE_ATTRIBUTE_NORMAL));
        EXPECT_EQ(DosText(dot), "<none>");
    }

    std::string target = t.File("target");
    std::string link = t.Link("link", "target");
    mode_t before = ModeOf(target);
    EXPECT_TRUE(SetFileAttributesA(link.c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    EXPECT_EQ(ModeOf(target), before);
    EXPECT_EQ(GetFileAttributesA(target.c_str()), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(DosText(target), "<none>");

    EXPECT_FALSE(SetFileAttributesA(t.Path("missing").c_str(), FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST(SetFileAttributesA, OwnerWithoutRootCanSetAndClearReadOnlyWithDosBits)
{
    if (!UserXattrsSupported()) GTEST_SKIP() << "user xattrs are not supported in /tmp here";
    TempTree t;
    // Opens the tree's root folder so that another user can walk into it.
    t.Chmod("", 0755);
    std::string f = t.File("mine");
    ASSERT_EQ(chown(f.c_str(), 65534, 65534), 0);
    // Setting a user xattr needs write permission, which read-only takes away:
    // the order of the two changes matters for anyone but root.
    int rc = RunUnprivileged([&] {
        // 0x23 is read-only 0x01, hidden 0x02 and archive 0x20, so one call needs both the xattr
        // and the mode change. The returned number tells which step failed.
        if (!SetFileAttributesA(f.c_str(), 0x23)) return 1;
        if (GetFileAttributesA(f.c_str()) != 0x23) return 2;
        if (!SetFileAttributesA(f.c_str(), 0x80)) return 3;
        if (GetFileAttributesA(f.c_str()) != 0x80) return 4;
        return 0;
    });
    if (rc < 0) GTEST_SKIP() << "cannot run as nobody here (needs root)";
    EXPECT_EQ(rc, 0);
}

TEST(SetFileAttributesA, WithoutUserXattrsOnlyReadOnlyCanBeSet)
{
    TempTree t;
    SmallTmpfs fs(t, "ramfs", 0, "ramfs");
    if (!fs.Mounted()) GTEST_SKIP() << fs.Reason();
    std::string f = t.File("ramfs/f");
    // Precondition of the test: if this file system accepted user xattrs, the refusals below would
    // mean nothing.
    ASSERT_EQ(setxattr(f.c_str(), "user.probe", "1", 1, 0), -1) << "ramfs took a user xattr after all";

    EXPECT_FALSE(SetFileAttributesA(f.c_str(), FILE_ATTRIBUTE_HIDDEN));
    EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
    EXPECT_EQ(GetFileAttributesA(f.c_str()), FILE_ATTRIBUTE_NORMAL);

    // Read-only lives in the permission bits, so it can be set and cleared with nowhere to store
    // user.DOSATTRIB.
    EXPECT_TRUE(SetFileAttributesA(f.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(GetFileAttributesA(f.c_str()), FILE_ATTRIBUTE_READONLY);
    EXPECT_TRUE(SetFileAttributesA(f.c_str(), FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(GetFileAttributesA(f.c_str()), FILE_ATTRIBUTE_NORMAL);
}

}  // namespace
