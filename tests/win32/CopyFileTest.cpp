// CopyFileA: what it refuses (leaving the target as it was), what it copies
// besides the contents, and that a failed copy never damages or half-writes a target.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <random>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#include <unistd.h>
#include "support/SmallTmpfs.h"
#include "support/TempTree.h"
#include "support/Unprivileged.h"
#include "win32/Windows.h"

namespace {

// What stands at a path: its kind, mode, and contents, link target or names.
std::string Snapshot(const TempTree& t, const std::string& rel)
{
    // lstat describes a link itself instead of what it points to, so a link at the target that was
    // replaced by a file, or a dangling one, is told apart from "nothing".
    struct stat st;
    std::string p = t.Path(rel);
    if (lstat(p.c_str(), &st) != 0) return "nothing";
    // The mode carries the file type as well as the permissions. The inode number makes a target
    // that was swapped for another file show up even if the new one has the same mode and bytes.
    std::string s = "mode " + std::to_string(st.st_mode) + " ino " + std::to_string(st.st_ino) + ": ";
    if (S_ISLNK(st.st_mode)) {
        char buf[4096];
        // readlink adds no terminating zero, so the string is built from the returned length; a
        // failure (-1) gives an empty link text.
        ssize_t n = readlink(p.c_str(), buf, sizeof buf);
        return s + "link to " + std::string(buf, n > 0 ? static_cast<size_t>(n) : 0);
    }
    if (S_ISDIR(st.st_mode)) {
        // Only the entry names go in, so an entry added, removed or renamed in the folder changes
        // the snapshot.
        for (const std::string& n : t.List(rel)) s += n + ",";
        return s;
    }
    return s + t.Read(rel);
}

// The attribute as the text stored on disk, read without going through the Win32 calls under test.
std::string DosText(const std::string& path)
{
    char buf[64];
    // The value comes back without a terminating zero, hence the length. A negative result covers
    // an attribute that is absent, one that cannot be read and one longer than the buffer.
    ssize_t n = getxattr(path.c_str(), "user.DOSATTRIB", buf, sizeof buf);
    return n < 0 ? "<none>" : std::string(buf, static_cast<size_t>(n));
}

// One case of the table test. Source and Target are relative to the row's own tree, where src/a
// and the folder dst stand before Make adds the rest.
struct CopyRow {
    const char* Name;
    std::function<bool(TempTree&)> Make;   // false: cannot be arranged here
    std::string Source;
    std::string Target;
    BOOL FailIfExists;
    DWORD Code;                            // ERROR_SUCCESS: the copy is made
};

// For rows that need nothing beyond src/a and the empty dst.
bool Always(TempTree&) { return true; }

TEST(CopyFileA, RefusesOrCopiesAsTheTargetRequires)
{
    // The rows also fix which check wins. A missing source is reported even when fail-if-exists
    // would refuse the target, and fail-if-exists comes before the folder check, so a folder then
    // gives ERROR_FILE_EXISTS instead of ERROR_ACCESS_DENIED. Links at the target are judged by
    // what they lead to (a folder, a read-only file, the source itself), yet a permitted copy
    // replaces the link. A leading dot alone does not block replacement; the DOS hidden bit does.
    const std::vector<CopyRow> rows = {
        {"new target", Always, "src/a", "dst/a", FALSE, ERROR_SUCCESS},
        {"new target, fail-if-exists", Always, "src/a", "dst/a", TRUE, ERROR_SUCCESS},
        {"replace a file", [](TempTree& t) { t.File("dst/a", "old"); return true; }, "src/a", "dst/a", FALSE, ERROR_SUCCESS},
        {"new target named with a dot", Always, "src/a", "dst/.a", FALSE, ERROR_SUCCESS},
        {"a link at the target is replaced, its file untouched",
         [](TempTree& t) { t.File("outside/o", "outside"); t.Link("dst/l", "../outside/o"); return true; }, "src/a", "dst/l", FALSE, ERROR_SUCCESS},
        {"a dangling link at the target is replaced", [](TempTree& t) { t.Link("dst/l", "../outside/none"); return true; }, "src/a", "dst/l", FALSE, ERROR_SUCCESS},
        {"source is a link: its file is copied", [](TempTree& t) { t.Link("src/l", "a"); return true; }, "src/l", "dst/x", FALSE, ERROR_SUCCESS},
        {"fail-if-exists with a file", [](TempTree& t) { t.File("dst/a", "old"); return true; }, "src/a", "dst/a", TRUE, ERROR_FILE_EXISTS},
        {"fail-if-exists with a folder", [](TempTree& t) { t.Folder("dst/a"); return true; }, "src/a", "dst/a", TRUE, ERROR_FILE_EXISTS},
        {"fail-if-exists with a dangling link", [](TempTree& t) { t.Link("dst/a", "none"); return true; }, "src/a", "dst/a", TRUE, ERROR_FILE_EXISTS},
        {"a folder in the way", [](TempTree& t) { t.File("dst/a/inner", "x"); return true; }, "src/a", "dst/a", FALSE, ERROR_ACCESS_DENIED},
        {"a link to a folder in the way", [](TempTree& t) { t.Folder("elsewhere"); t.Link("dst/a", "../elsewhere"); return true; }, "src/a", "dst/a", FALSE, ERROR_ACCESS_DENIED},
        {"read-only by permission", [](TempTree& t) { t.File("dst/a", "old"); t.Chmod("dst/a", 0444); return true; }, "src/a", "dst/a", FALSE, ERROR_ACCESS_DENIED},
        {"read-only by the DOS bit", [](TempTree& t) { t.File("dst/a", "old"); return t.SetDosAttributes("dst/a", 0x21); }, "src/a", "dst/a", FALSE, ERROR_ACCESS_DENIED},
        // A dot-file is an everyday file here, and a copy must be able to update it.
        {"a dot-file is replaced", [](TempTree& t) { t.File("dst/.a", "old"); return true; }, "src/a", "dst/.a", FALSE, ERROR_SUCCESS},
        {"a dot-file with the DOS hidden bit", [](TempTree& t) { t.File("dst/.a", "old"); return t.SetDosAttributes("dst/.a", 0x02); }, "src/a", "dst/.a", FALSE, ERROR_ACCESS_DENIED},
        {"hidden by the DOS bit", [](TempTree& t) { t.File("dst/a", "old"); return t.SetDosAttributes("dst/a", 0x02); }, "src/a", "dst/a", FALSE, ERROR_ACCESS_DENIED},
        {"a link to a read-only file", [](TempTree& t) { t.File("outside/ro", "ro"); t.Chmod("outside/ro", 0444); t.Link("dst/a", "../outside/ro"); return true; },
         "src/a", "dst/a", FALSE, ERROR_ACCESS_DENIED},
        {"the same file", Always, "src/a", "src/a", FALSE, ERROR_SHARING_VIOLATION},
        {"the same file through a link at the target", [](TempTree& t) { t.Link("dst/a", "../src/a"); return true; }, "src/a", "dst/a", FALSE, ERROR_SHARING_VIOLATION},
        {"the same file through a link as the source", [](TempTree& t) { t.File("dst/a", "old"); t.Link("src/l", "../dst/a"); return true; }, "src/l", "dst/a", FALSE, ERROR_SHARING_VIOLATION},
        {"the same file through a hard link", [](TempTree& t) { return link(t.Path("src/a").c_str(), t.Path("dst/a").c_str()) == 0; }, "src/a", "dst/a", FALSE, ERROR_SHARING_VIOLATION},
        {"missing source", [](TempTree& t) { t.File("dst/a", "old"); return true; }, "src/none", "dst/a", FALSE, ERROR_FILE_NOT_FOUND},
        {"missing source, new target", Always, "src/none", "dst/a", FALSE, ERROR_FILE_NOT_FOUND},
        {"missing source, fail-if-exists with a file", [](TempTree& t) { t.File("dst/a", "old"); return true; }, "src/none", "dst/a", TRUE, ERROR_FILE_NOT_FOUND},
        {"source is a folder", [](TempTree& t) { t.Folder("src/dir"); return true; }, "src/dir", "dst/a", FALSE, ERROR_ACCESS_DENIED},
        {"source is a FIFO (no hang)", [](TempTree& t) { return mkfifo(t.Path("src/fifo").c_str(), 0644) == 0; }, "src/fifo", "dst/a", FALSE, ERROR_ACCESS_DENIED},
        {"target folder missing", Always, "src/a", "dst/nowhere/a", FALSE, ERROR_PATH_NOT_FOUND},
        {"target path through a file", [](TempTree& t) { t.File("dst/file"); return true; }, "src/a", "dst/file/a", FALSE, ERROR_PATH_NOT_FOUND},
    };
    for (const CopyRow& r : rows) {
        SCOPED_TRACE(r.Name);
        // A fresh tree for each row, since many rows set up the same names, such as dst/a, in
        // different ways.
        TempTree t;
        t.File("src/a", "source contents");
        t.Folder("dst");
        // Make fails where, for example, DOS attributes cannot be stored; the row is then named in
        // the output so that it does not pass unnoticed.
        if (!r.Make(t)) {
            std::printf("[ skipped row ] %s: cannot be arranged here\n", r.Name);
            continue;
        }
        // Taken after Make and before the call, so that the arrangement itself does not count as a
        // change.
        std::string before = Snapshot(t, r.Target);
        std::string outside = Snapshot(t, "outside");
        // A value that no row expects. A call that leaves the last error alone fails the check
        // below, so a successful copy too has to set it, to ERROR_SUCCESS.
        SetLastError(12345);
        BOOL ok = CopyFileA(t.Path(r.Source).c_str(), t.Path(r.Target).c_str(), r.FailIfExists);
        EXPECT_EQ(GetLastError(), r.Code);
        EXPECT_EQ(Snapshot(t, "outside"), outside) << "something outside the destination changed";
        if (r.Code == ERROR_SUCCESS) {
            EXPECT_TRUE(ok);
            struct stat st;
            // lstat again: with stat, a link left in place and written through would pass as a
            // regular file.
            ASSERT_EQ(lstat(t.Path(r.Target).c_str(), &st), 0);
            EXPECT_TRUE(S_ISREG(st.st_mode));
            EXPECT_EQ(t.Read(r.Target), "source contents");
        } else {
            EXPECT_FALSE(ok);
            EXPECT_EQ(Snapshot(t, r.Target), before) << "the target changed";
        }
        // No temporary is ever left beside the target.
        for (const std::string& n : t.List("dst")) EXPECT_EQ(n.find("kestrane"), std::string::npos) << n;
        // Checked for refused rows too: where source and target are the same file, opening the
        // target for writing could have emptied the source.
        EXPECT_EQ(t.Read("src/a"), "source contents");
    }
}

// A source that is no regular file is refused from what stat tells, before
// anything opens it: opening a device can have effects of its own.
TEST(CopyFileA, NeverOpensASourceThatIsNoFile)
{
    TempTree t;
    t.Folder("dst");
    ASSERT_EQ(mkfifo(t.Path("fifo").c_str(), 0644), 0);
    // A node of its own: the shared /dev/null is opened by others all the time.
    const bool device = mknod(t.Path("null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    struct Row {
        const char* Name;
        std::string Source;
    };
    std::vector<Row> rows = {{"a FIFO", t.Path("fifo")}};
    if (device) rows.push_back({"a device", t.Path("null")});
    else std::printf("[ skipped row ] a device: mknod needs root\n");
    for (const Row& r : rows) {
        SCOPED_TRACE(r.Name);
        // Non-blocking, because the passing case is the one without events: a blocking read of the
        // watch would then wait forever.
        const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ASSERT_GE(watch, 0);
        // Only opens are watched, and the watch starts after the node was made, so an event can
        // only come from an open during the copy.
        ASSERT_GE(inotify_add_watch(watch, r.Source.c_str(), IN_OPEN), 0);
        EXPECT_FALSE(CopyFileA(r.Source.c_str(), t.Path("dst/a").c_str(), FALSE));
        EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
        char events[4096];
        // With nothing queued read fails and returns -1; a single open would return the bytes of
        // at least one event.
        EXPECT_LT(read(watch, events, sizeof events), 0) << "the source was opened";
        close(watch);
        EXPECT_FALSE(t.Exists("dst/a"));
    }
}

TEST(CopyFileA, CopiesModeTimesAndDosAttributes)
{
    TempTree t;
    std::string src = t.File("src/a", "data");
    bool dos = t.SetDosAttributes("src/a", 0x24);
    t.Chmod("src/a", 0640);
    // Access time first, then modification time. They differ, so swapping them shows, and the
    // nanoseconds use all nine digits: a copy that kept only microseconds would give 987654000
    // instead of 987654321.
    const struct timespec times[2] = {{1000000000, 123456789}, {987654321, 987654321}};
    // The times are set last, since writing the contents would move the modification time again.
    ASSERT_EQ(utimensat(AT_FDCWD, src.c_str(), times, 0), 0);
    t.File("dst/replaced", "old old old");
    // The replaced target is longer than the source: writing "data" over "old old old" without
    // cutting it short would leave "dataold old".
    for (const char* target : {"dst/new", "dst/replaced"}) {
        SCOPED_TRACE(target);
        std::string dst = t.Path(target);
        // Reading the source may move its access time: the copy takes the one before.
        struct stat a, b;
        // Read anew on each pass, because the copy made in the pass before may have moved the
        // source's access time.
        ASSERT_EQ(stat(src.c_str(), &a), 0);
        ASSERT_TRUE(CopyFileA(src.c_str(), dst.c_str(), FALSE));
        // Taken before the contents are read below, as that read could move the copy's own access
        // time.
        ASSERT_EQ(stat(dst.c_str(), &b), 0);
        EXPECT_EQ(b.st_mode & 07777, 0640u);
        EXPECT_EQ(b.st_mtim.tv_sec, times[1].tv_sec);
        EXPECT_EQ(b.st_mtim.tv_nsec, times[1].tv_nsec);
        EXPECT_EQ(b.st_atim.tv_sec, a.st_atim.tv_sec);
        EXPECT_EQ(b.st_atim.tv_nsec, a.st_atim.tv_nsec);
        EXPECT_EQ(t.Read(target), "data");
        if (dos) {
            // The stored text and the value reported by the API are checked separately, so an
            // error made alike in writing and reading cannot hide.
            EXPECT_EQ(DosText(dst), "0x24");
            EXPECT_EQ(GetFileAttributesA(dst.c_str()), 0x24u);
        }
    }
    if (!dos) std::printf("user xattrs refused here: the DOS attributes were not checked\n");
}

TEST(CopyFileA, ReadOnlySourceWithDosBitsCopiesForAnOrdinaryUser)
{
    if (!UserXattrsSupported()) GTEST_SKIP() << "user xattrs are not supported in /tmp here";
    TempTree t;
    // Opens the top of the tree to other users; without search permission on it the unprivileged
    // user could not reach the source at all.
    t.Chmod("", 0755);
    std::string src = t.File("src/a", "data");
    // Set before the mode goes to 0444, since storing a user attribute needs write permission on
    // the file. The copy faces the same order: an ordinary user cannot add the attribute once the
    // new file is read-only.
    t.SetDosAttributes("src/a", 0x21);
    t.Chmod("src/a", 0444);
    std::string dst = t.Folder("dst");
    ASSERT_EQ(chown(dst.c_str(), 65534, 65534), 0);
    int rc = RunUnprivileged([&] {
        // The callback can hand back only a number, so the error is folded into it: access denied
        // (5) arrives as 15, while 1 means that the copy was made with the wrong attributes.
        if (!CopyFileA(src.c_str(), (dst + "/a").c_str(), FALSE)) return 10 + static_cast<int>(GetLastError() % 100);
        return GetFileAttributesA((dst + "/a").c_str()) == 0x21 ? 0 : 1;
    });
    if (rc < 0) GTEST_SKIP() << "cannot run as nobody here (needs root)";
    EXPECT_EQ(rc, 0);
}

TEST(CopyFileA, UnreadableSourceLeavesTheTargetAsItWas)
{
    TempTree t;
    t.Chmod("", 0755);
    std::string src = t.File("src/secret", "secret");
    // Readable by its owner alone, so the unprivileged user is refused the source.
    t.Chmod("src/secret", 0600);
    std::string dst = t.Folder("dst");
    t.File("dst/old", "old");
    ASSERT_EQ(chown(dst.c_str(), 65534, 65534), 0);
    // Both the folder and the old target belong to the unprivileged user, so the refusal can only
    // come from the source.
    ASSERT_EQ(chown(t.Path("dst/old").c_str(), 65534, 65534), 0);
    int rc = RunUnprivileged([&] {
        if (CopyFileA(src.c_str(), (dst + "/old").c_str(), FALSE) || GetLastError() != ERROR_ACCESS_DENIED) return 1;
        if (CopyFileA(src.c_str(), (dst + "/new").c_str(), FALSE) || GetLastError() != ERROR_ACCESS_DENIED) return 2;
        return 0;
    });
    if (rc < 0) GTEST_SKIP() << "cannot run as nobody here (needs root)";
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(t.Read("dst/old"), "old");
    // The exact listing rules out both an empty "new" and a leftover temporary.
    EXPECT_EQ(t.List("dst"), std::vector<std::string>{"old"});
}

// The fixed seed gives the same bytes on every run, and each call starts the sequence again, so a
// shorter result is the beginning of a longer one.
std::string RandomBytes(size_t n)
{
    std::mt19937 rng(7);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(rng());
    return s;
}

TEST(CopyFileA, FullDiskLeavesTheOldTargetWholeAndNoPartialNewOne)
{
    TempTree t;
    SmallTmpfs disk(t, "disk", 64 * 1024);
    if (!disk.Mounted()) GTEST_SKIP() << disk.Reason();
    // Four times what the disk can hold, and kept outside it, so the copy runs out of space
    // partway through writing.
    std::string big = t.File("src/big", RandomBytes(256 * 1024));
    t.File("disk/old", "old contents");

    EXPECT_FALSE(CopyFileA(big.c_str(), t.Path("disk/old").c_str(), FALSE));
    EXPECT_EQ(GetLastError(), ERROR_DISK_FULL);
    // This holds only if the old file is not emptied or overwritten before the new contents are
    // complete.
    EXPECT_EQ(t.Read("disk/old"), "old contents");
    EXPECT_EQ(t.List("disk"), std::vector<std::string>{"old"});

    EXPECT_FALSE(CopyFileA(big.c_str(), t.Path("disk/new").c_str(), FALSE));
    EXPECT_EQ(GetLastError(), ERROR_DISK_FULL);
    EXPECT_EQ(t.List("disk"), std::vector<std::string>{"old"});
}

TEST(CopyFileA, ContentsCopyWholeWithinAndAcrossFileSystems)
{
    TempTree t;
    // Room for the largest row (3145745 bytes) together with the 200001 bytes of the row before,
    // should old and new stand side by side during a replacement.
    SmallTmpfs other(t, "other", 8 * 1024 * 1024);
    struct Row {
        const char* Name;
        size_t Size;
    };
    // The odd sizes end in a partly filled block, and the empty file must still produce a target.
    const std::vector<Row> sizes = {{"empty", 0}, {"one byte", 1}, {"odd size", 200001}, {"several megabytes", 3 * 1024 * 1024 + 17}};
    for (const Row& r : sizes) {
        std::string contents = RandomBytes(r.Size);
        std::string src = t.File("src/f", contents);
        // The target names stay the same from row to row, so every row after the first replaces a
        // shorter file.
        EXPECT_TRUE(CopyFileA(src.c_str(), t.Path("same-fs").c_str(), FALSE)) << r.Name;
        EXPECT_EQ(t.Read("same-fs"), contents) << r.Name;
        if (other.Mounted()) {
            EXPECT_TRUE(CopyFileA(src.c_str(), t.Path("other/f").c_str(), FALSE)) << r.Name;
            EXPECT_EQ(t.Read("other/f"), contents) << r.Name;
        }
    }
    // A failed mount does not skip the test, as the copies within one file system have been
    // checked all the same.
    if (!other.Mounted()) std::printf("%s: the copy across file systems was not checked\n", other.Reason().c_str());
}

}  // namespace
