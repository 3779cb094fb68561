// The run-time folder search: the mask rule, the readdir order, names byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <dirent.h>
#include <set>
#include "rtl/SysUtils.h"
#include "support/TempTree.h"

namespace {

// Runs searches over temporary folders and compares the names found with fixed sets or with a
// plain readdir listing. A search that starts with 0 is continued until FindNext returns something
// else and is then closed; one that fails to start holds nothing to close. Tests about masks and
// patterns compare sets, since the order of a folder is up to the file system, while the order
// test compares the lists as they come. The remaining tests pin the return codes and the state of
// the search record after failure, closing and the end of the folder.
std::vector<std::string> Search(const std::string& pattern, int mask)
{
    std::vector<std::string> names;
    TSearchRec f;
    if (FindFirst(pattern, mask, f) != 0) return names;
    do names.push_back(f.Name);
    while (FindNext(f) == 0);
    FindClose(f);
    return names;
}

std::set<std::string> SearchSet(const std::string& pattern, int mask)
{
    std::vector<std::string> v = Search(pattern, mask);
    return {v.begin(), v.end()};
}

// The folder as readdir gives it, "." and ".." included, unsorted.
std::vector<std::string> RawListing(const std::string& folder)
{
    std::vector<std::string> names;
    DIR* d = opendir(folder.c_str());
    while (dirent* e = d ? readdir(d) : nullptr) names.push_back(e->d_name);
    if (d) closedir(d);
    return names;
}

TEST(FindFirst, MaskPassesOverOnlyTheSpecialBitsItLacks)
{
    if (!UserXattrsSupported()) GTEST_SKIP() << "user xattrs are not supported in /tmp here";
    TempTree t;
    t.File("file");
    t.File(".dot");
    t.File("hid");
    t.SetDosAttributes("hid", 0x02);
    t.File("sys");
    t.SetDosAttributes("sys", 0x04);
    t.File("arc");
    t.SetDosAttributes("arc", 0x20);
    t.File("ro");
    t.Chmod("ro", 0444);
    t.Folder("dir");
    t.Folder(".hdir");
    t.Folder("sdir");
    t.SetDosAttributes("sdir", 0x04);
    t.Link("ldir", "dir");
    t.Link("lfile", "file");

    // What a mask of 0 reports: the archive attribute and missing write permission keep no file
    // out, and a link to a file counts as a file.
    const std::set<std::string> plain = {"file", "arc", "ro", "lfile"};
    auto with = [&](std::initializer_list<const char*> more) {
        std::set<std::string> s = plain;
        s.insert(more.begin(), more.end());
        return s;
    };
    const std::set<std::string> all = with({".dot", "hid", "sys", "dir", ".hdir", "sdir", "ldir", ".", ".."});
    struct Row {
        int Mask;
        std::set<std::string> Reported;
    };
    // A bit in the mask lets entries of that kind in; it does not demand them. An entry with two
    // special bits needs both in the mask: ".hdir" is missing under faHidden and under faDirectory
    // alone and appears when they are combined, and "sdir" does the same with faSysFile.
    const std::vector<Row> rows = {
        {0, plain},
        {faReadOnly, plain},
        {faArchive, plain},
        {faVolumeID, plain},
        {faHidden, with({".dot", "hid"})},
        {faSysFile, with({"sys"})},
        {faDirectory, with({"dir", "ldir", ".", ".."})},
        {faHidden | faDirectory, with({".dot", "hid", "dir", ".hdir", "ldir", ".", ".."})},
        {faSysFile | faDirectory, with({"sys", "dir", "sdir", "ldir", ".", ".."})},
        {faHidden | faSysFile | faDirectory, all},
        {faAnyFile, all},
        {0x7FFFFFFF, all},
    };
    for (const Row& r : rows) EXPECT_EQ(SearchSet(t.Path() + "/*.*", r.Mask), r.Reported) << "mask 0x" << std::hex << r.Mask;
}

TEST(FindFirst, ReportsInReaddirOrderWithNamesByteForByte)
{
    TempTree t;
    const std::vector<std::string> odd = {
        "\xFF\xFE.bin",              // not UTF-8
        "caf\xE9",                   // Latin-1
        "\xD6\xD0\xCE\xC4",          // GBK 中文
        "\x81\x5C" "trail",          // GBK, second byte 0x5C
        "中文目录",                  // UTF-8
        "line\nbreak",
        " lead and trail ",
        std::string(255, 'n'),
    };
    for (const std::string& n : odd) t.File(n, n);
    for (int i = 0; i < 60; ++i) t.File("f" + std::to_string(i * 7919 % 1000));
    t.Folder("sub");

    std::vector<std::string> raw = RawListing(t.Path());
    std::vector<std::string> sorted = raw;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_NE(raw, sorted) << "readdir happened to give sorted order; the order check proves nothing";

    EXPECT_EQ(Search(t.Path() + "/*.*", faAnyFile), raw);
    EXPECT_EQ(Search(t.Path() + "/*", faAnyFile), raw);

    TSearchRec f;
    ASSERT_EQ(FindFirst(t.Path() + "/*.*", faAnyFile, f), 0);
    int found = 0;
    do {
        if (f.Name == "." || f.Name == ".." || f.Name == "sub") continue;
        // The name found opens the file it came from.
        EXPECT_TRUE(FileExists(t.Path() + "/" + f.Name)) << f.Name;
        if (std::find(odd.begin(), odd.end(), f.Name) != odd.end()) {
            ++found;
            EXPECT_EQ(t.Read(f.Name), f.Name);
        }
    } while (FindNext(f) == 0);
    FindClose(f);
    EXPECT_EQ(found, static_cast<int>(odd.size()));
}

TEST(FindFirst, PatternsMatchAsOnThePlatformDesignedFor)
{
    TempTree t;
    for (const char* n : {"a.txt", "b.TXT", "noext", ".dot", "a.txt.bak", "abc", "axc"}) t.File(n);
    struct Row {
        const char* Pattern;
        std::set<std::string> Names;
    };
    // "*.*" takes names without a dot as well, like "noext". Otherwise the whole name must match
    // and case counts: "*.txt" finds neither "a.txt.bak" nor "b.TXT".
    const std::vector<Row> rows = {
        {"*.*", {".", "..", "a.txt", "b.TXT", "noext", ".dot", "a.txt.bak", "abc", "axc"}},
        {"*", {".", "..", "a.txt", "b.TXT", "noext", ".dot", "a.txt.bak", "abc", "axc"}},
        {"*.txt", {"a.txt"}},
        {"a?c", {"abc", "axc"}},
        {"noext", {"noext"}},
    };
    for (const Row& r : rows) EXPECT_EQ(SearchSet(t.Path() + "/" + r.Pattern, faAnyFile), r.Names) << r.Pattern;
}

TEST(FindFirst, FailureLeavesNoSearchOpen)
{
    TempTree t;
    t.File("file");
    t.Folder("empty");
    struct Row {
        const char* Name;
        std::string Pattern;
        int Mask;
        int Code;
    };
    // An empty folder still lists "." and "..", so the last row matches two names and loses both
    // to the mask; that gives the same code 2 as no match at all.
    const std::vector<Row> rows = {
        {"missing folder", t.Path("missing") + "/*.*", faAnyFile, 2},
        {"a file as folder", t.Path("file") + "/*.*", faAnyFile, 3},
        {"nothing matches", t.Path("empty") + "/*.txt", faAnyFile, 2},
        {"only dot entries, folders masked out", t.Path("empty") + "/*.*", 0, 2},
    };
    for (const Row& r : rows) {
        TSearchRec f;
        EXPECT_EQ(FindFirst(r.Pattern, r.Mask, f), r.Code) << r.Name;
        EXPECT_EQ(f.FindHandle, nullptr) << r.Name;
        FindClose(f);   // closing what is not open does nothing
    }
}

TEST(FindFirst, CloseTwiceAndNeverOpenedDoNothing)
{
    TempTree t;
    // Never handed to FindFirst, so a record must be fit for closing as soon as it is constructed.
    TSearchRec never;
    FindClose(never);
    TSearchRec f;
    ASSERT_EQ(FindFirst(t.Path() + "/*.*", faAnyFile, f), 0);
    FindClose(f);
    FindClose(f);
    EXPECT_NE(FindNext(f), 0);
}

TEST(FindFirst, EndOfFolderIsNoMoreFiles)
{
    TempTree t;
    t.File("only");
    TSearchRec f;
    // Mask 0 keeps "." and ".." out, so the single file is the whole result.
    ASSERT_EQ(FindFirst(t.Path() + "/*.*", 0, f), 0);
    EXPECT_EQ(f.Name, "only");
    // A file with no attribute to report gives 0x80, not 0.
    EXPECT_EQ(f.Attr, 0x80);
    EXPECT_EQ(FindNext(f), 18);
    // Asking again after the end repeats the code and does not start over.
    EXPECT_EQ(FindNext(f), 18);
    FindClose(f);
}

}  // namespace
