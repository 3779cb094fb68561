// FindFirstFileA / FindNextFileA / FindClose: no attribute filter, readdir order.
#include <gtest/gtest.h>

#include <algorithm>
#include <dirent.h>
#include <map>
#include <unistd.h>
#include "rtl/SysUtils.h"
#include "support/TempTree.h"
#include "win32/Windows.h"

namespace {

// One search result, copied out because the next FindNextFileA call fills the same data block
// again.
struct Found {
    std::string Name;
    DWORD Attr;
};

// Runs a whole search and checks that it ends properly. A search that cannot start gives an empty
// list, so callers who care about the reason call FindFirstFileA themselves.
std::vector<Found> FindAll(const char* pattern)
{
    std::vector<Found> all;
    WIN32_FIND_DATAA data;
    HANDLE h = FindFirstFileA(pattern, &data);
    if (h == INVALID_HANDLE_VALUE) return all;
    // The first result is already in data when the handle comes back, so it is stored before the
    // next one is asked for.
    do all.push_back({data.cFileName, data.dwFileAttributes.Word()});
    while (FindNextFileA(h, &data));
    // FindNextFileA returns false for the end and for a failure alike; only the last error, read
    // before FindClose can change it, tells them apart.
    EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
    EXPECT_TRUE(FindClose(h));
    return all;
}

std::vector<std::string> NamesOf(const std::vector<Found>& found)
{
    std::vector<std::string> names;
    for (const Found& f : found) names.push_back(f.Name);
    return names;
}

// The expected order straight from readdir, with "." and ".." included; a folder that cannot be
// opened gives an empty list.
std::vector<std::string> RawListing(const std::string& folder)
{
    std::vector<std::string> names;
    DIR* d = opendir(folder.c_str());
    while (dirent* e = d ? readdir(d) : nullptr) names.push_back(e->d_name);
    if (d) closedir(d);
    return names;
}

TEST(FindFirstFileA, ReportsEverythingInReaddirOrder)
{
    TempTree t;
    // Names made out of sorted order: n0, n31, n62, n93, n27 and so on. As 97 is prime, the 40
    // numbers are all different.
    for (int i = 0; i < 40; ++i) t.File("n" + std::to_string(i * 31 % 97));
    t.File(".hidden", "12345");
    t.File("\xFF\xFE\xD6\xD0", "ab");
    t.File("中文.txt");
    // The second byte is a backslash inside a name, which must not be taken for a path separator.
    t.File("\x95\x5C");
    t.Folder("sub");
    t.Folder(".hsub");
    if (UserXattrsSupported()) {
        t.File("sys");
        t.SetDosAttributes("sys", 0x06);
    }
    std::vector<std::string> raw = RawListing(t.Path());
    std::vector<std::string> sorted = raw;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_NE(raw, sorted) << "readdir happened to give sorted order; the order check proves nothing";

    std::vector<Found> found = FindAll((t.Path() + "/*.*").c_str());
    EXPECT_EQ(NamesOf(found), raw);
    // Looking up a name that was not reported adds an entry with attributes 0, which then fails
    // the comparisons below.
    std::map<std::string, Found> byName;
    for (const Found& f : found) byName[f.Name] = f;
    // "." and ".." begin with a dot but must not count as hidden, unlike .hsub.
    EXPECT_EQ(byName["."].Attr, FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(byName[".."].Attr, FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(byName[".hidden"].Attr, FILE_ATTRIBUTE_HIDDEN);
    // The names reported, byte for byte, lead to the files they came from.
    EXPECT_EQ(t.Read(byName[".hidden"].Name), "12345");
    EXPECT_EQ(t.Read(byName["\xFF\xFE\xD6\xD0"].Name), "ab");
    EXPECT_EQ(byName[".hsub"].Attr, FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN);
    if (byName.count("sys")) {
        EXPECT_EQ(byName["sys"].Attr, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    }
}

TEST(FindFirstFileA, BarePatternSearchesTheCurrentDirectory)
{
    TempTree t;
    CwdGuard guard;
    t.File("a");
    // The literal is split so that the b is not read as one more digit of the hex escape.
    t.File("\x81\x5C" "b", "xyz");
    SetCurrentDir(t.Path());
    std::vector<std::string> names = NamesOf(FindAll("*.*"));
    EXPECT_EQ(names, RawListing("."));
    // "*.*" must match names without a dot too, so both patterns give the same list.
    EXPECT_EQ(NamesOf(FindAll("*")), names);
    // The name found is the name of the file, byte for byte.
    for (const std::string& n : names) {
        if (n != "." && n != "..") {
            EXPECT_NE(GetFileAttributesA(n.c_str()), INVALID_FILE_ATTRIBUTES) << n;
        }
    }
}

TEST(FindFirstFileA, InvalidHandleWhenNothingCanBeReported)
{
    TempTree t;
    t.File("file");
    t.Folder("empty");
    struct Row {
        const char* Name;
        std::string Pattern;
        DWORD Code;
    };
    // A folder that is missing and a file used as a folder give different codes. In the empty
    // folder "." and ".." do not match *.txt, so nothing is left to report.
    const std::vector<Row> rows = {
        {"missing folder", t.Path("missing/*.*"), ERROR_FILE_NOT_FOUND},
        {"a file as folder", t.Path("file/*.*"), ERROR_PATH_NOT_FOUND},
        {"no name matches", t.Path("empty/*.txt"), ERROR_FILE_NOT_FOUND},
    };
    for (const Row& r : rows) {
        WIN32_FIND_DATAA data;
        // Clears the code left by the row before, which could otherwise pass for this row's own.
        SetLastError(0);
        EXPECT_EQ(FindFirstFileA(r.Pattern.c_str(), &data), INVALID_HANDLE_VALUE) << r.Name;
        EXPECT_EQ(GetLastError(), r.Code) << r.Name;
    }
    WIN32_FIND_DATAA data;
    EXPECT_FALSE(FindNextFileA(INVALID_HANDLE_VALUE, &data));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_FALSE(FindClose(INVALID_HANDLE_VALUE));
    // An empty folder still reports "." and "..".
    EXPECT_EQ(FindAll(t.Path("empty/*.*").c_str()).size(), 2u);
}

TEST(FindFirstFileA, FolderRemovedWhileSearchedEndsTheSearch)
{
    TempTree t;
    CwdGuard guard;
    t.Folder("gone");
    SetCurrentDir(t.Path("gone"));
    // Linux lets the current directory be removed. It can still be opened as ".", but has no
    // entries left, not even "." and "..", so the search ends before its first result.
    rmdir(t.Path("gone").c_str());
    WIN32_FIND_DATAA data;
    EXPECT_EQ(FindFirstFileA("*.*", &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

}  // namespace
