// The subfolder collection's walk and ClassifyEntry.

#include <gtest/gtest.h>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>
#include "fileops/FileopsTestHelpers.h"
#include "fileops/Subfolders.h"
#include "support/TempTree.h"

namespace {

using Listing = std::vector<std::string>;

Listing Collect(const std::string& Start)
{
    Listing visited;
    WalkSubfolders(Start, [&](const AnsiString& path) { visited.push_back(path); });
    return visited;
}

// Folder and every subfolder below it, depth first in pre-order, each
// folder's subfolders in readdir order; Leave says which subfolders the walk
// should leave out together with their trees.
Listing PreOrder(const std::string& Folder, const std::function<bool(const std::string&)>& Leave = nullptr)
{
    Listing order{Folder};
    for (const std::string& name : ReaddirOrder(Folder)) {
        const std::string path = Folder + name + "/";
        if (!IsRealFolder(Folder + name) || (Leave && Leave(path))) continue;
        Listing inner = PreOrder(path, Leave);
        order.insert(order.end(), inner.begin(), inner.end());
    }
    return order;
}

}  // namespace

struct ClassifyRow {
    const char* Name;
    const char* EntryName;
    int Attr;
    int Expected;
};
void PrintTo(const ClassifyRow& Row, std::ostream* Out) { *Out << Row.Name; }

class ClassifyEntryTable : public testing::TestWithParam<ClassifyRow> {};

// Only the directory bit and the names "." and ".." decide; leaving system
// folders out is the search mask's work.
TEST_P(ClassifyEntryTable, GivesTheKindOfEntry)
{
    TSearchRec f;
    f.Name = GetParam().EntryName;
    f.Attr = GetParam().Attr;
    EXPECT_EQ(ClassifyEntry(f), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(, ClassifyEntryTable,
                         testing::Values(ClassifyRow{"Dot", ".", 0x10, 2}, ClassifyRow{"DotDot", "..", 0x10, 2},
                                         ClassifyRow{"DotWithoutDirectoryBit", ".", 0x00, 2},
                                         ClassifyRow{"DotDotNormal", "..", 0x80, 2},
                                         ClassifyRow{"Folder", "B", 0x10, 1},
                                         ClassifyRow{"SystemHiddenFolder", "B", 0x16, 1},
                                         ClassifyRow{"FolderLink", "L", 0x410, 1},
                                         ClassifyRow{"DotNamedFolder", ".git", 0x12, 1},
                                         ClassifyRow{"ThreeDots", "...", 0x10, 1},
                                         ClassifyRow{"DotDotPrefix", "..x", 0x10, 1},
                                         ClassifyRow{"File", "f", 0x80, 0}, ClassifyRow{"ArchiveFile", "f", 0x20, 0},
                                         ClassifyRow{"DotFile", ".f", 0x02, 0},
                                         ClassifyRow{"LinkToFile", "l", 0x400, 0}),
                         [](const auto& info) { return std::string(info.param.Name); });

// start, B, D (in B), C: pre-order, each folder's subfolders in the order the
// search reports them; files add nothing.
TEST(WalkSubfolders, VisitsDepthFirstInReportedOrder)
{
    TempTree tree;
    tree.Folder("s/B/D");
    tree.Folder("s/C");
    tree.File("s/f");
    tree.File("s/B/g");
    const std::string start = tree.Path("s") + "/";
    const Listing visited = Collect(start);
    EXPECT_EQ(visited, PreOrder(start));
    EXPECT_EQ(visited.size(), 4u);
}

// Hidden folders are taken (a dot name or the DOS bit); a system-marked
// folder and everything below it are left out, hidden or not.
TEST(WalkSubfolders, TakesHiddenAndLeavesSystemFoldersOut)
{
    if (!UserXattrsSupported()) GTEST_SKIP() << "user xattrs are not supported here";
    TempTree tree;
    tree.Folder("s/.dot/in");
    tree.Folder("s/H/in");
    tree.Folder("s/S/in/deeper");
    tree.Folder("s/SH/in");
    tree.Folder("s/N/S2/in");
    ASSERT_TRUE(tree.SetDosAttributes("s/H", 0x02));
    ASSERT_TRUE(tree.SetDosAttributes("s/S", 0x04));
    ASSERT_TRUE(tree.SetDosAttributes("s/SH", 0x06));
    ASSERT_TRUE(tree.SetDosAttributes("s/N/S2", 0x24));
    const std::string start = tree.Path("s") + "/";
    const Listing visited = Collect(start);
    EXPECT_EQ(visited, PreOrder(start, [&](const std::string& p) {
                  return p == start + "S/" || p == start + "SH/" || p == start + "N/S2/";
              }));
    EXPECT_EQ(visited.size(), 6u);  // s, .dot, .dot/in, H, H/in, N in some order
}

// The start folder is taken whatever its own attributes.
TEST(WalkSubfolders, TakesASystemHiddenStartFolder)
{
    if (!UserXattrsSupported()) GTEST_SKIP() << "user xattrs are not supported here";
    TempTree tree;
    tree.Folder(".s/B");
    ASSERT_TRUE(tree.SetDosAttributes(".s", 0x06));
    const std::string start = tree.Path(".s") + "/";
    EXPECT_EQ(Collect(start), (Listing{start, start + "B/"}));
}

// A subfolder that cannot be opened by the time it is visited is still
// visited, with nothing below it.
TEST(WalkSubfolders, VisitsAFolderThatCannotBeOpenedWithNothingBelow)
{
    TempTree tree;
    tree.Folder("s/X/x1");
    tree.Folder("s/Y/y1");
    const std::string start = tree.Path("s") + "/";
    Listing visited;
    std::string removed;
    WalkSubfolders(start, [&](const AnsiString& path) {
        visited.push_back(path);
        if (removed.empty() && path != start) {
            // The first subfolder visited takes its sibling away, after the
            // start folder's search has listed both.
            removed = start + (path == start + "X/" ? "Y" : "X");
            std::filesystem::remove_all(removed);
        }
    });
    const std::string first = visited.size() > 1 ? visited[1] : "";
    ASSERT_FALSE(removed.empty());
    EXPECT_EQ(visited, (Listing{start, first, first + (first == start + "X/" ? "x1/" : "y1/"), removed + "/"}));
}

// Links to folders are entered like folders, but a folder of the current
// branch is passed over, so links back up end the walk there.
TEST(WalkSubfolders, EntersLinksButEndsLinkLoops)
{
    TempTree tree;
    tree.Folder("s/B/C");
    tree.Folder("other/O");
    tree.Link("s/B/up", tree.Path("s"));
    tree.Link("s/B/C/upup", "../..");
    tree.Link("s/B/self", ".");
    tree.Link("s/L", tree.Path("other"));
    const std::string start = tree.Path("s") + "/";
    const Listing visited = Collect(start);
    // The loops are left out; the link elsewhere is walked as a folder.
    Listing expected{start};
    for (const std::string& name : ReaddirOrder(tree.Path("s"))) {
        if (name == "B") expected.insert(expected.end(), {start + "B/", start + "B/C/"});
        if (name == "L") expected.insert(expected.end(), {start + "L/", start + "L/O/"});
    }
    EXPECT_EQ(visited, expected);
}

// What Visit raises passes out, and no search stays open.
TEST(WalkSubfolders, AnExceptionFromVisitPassesOut)
{
    TempTree tree;
    tree.Folder("s/B/D");
    tree.Folder("s/C");
    const int descriptors = OpenDescriptors();
    int calls = 0;
    EXPECT_THROW(WalkSubfolders(tree.Path("s") + "/",
                                [&](const AnsiString&) {
                                    if (++calls == 3) throw std::runtime_error("refused");
                                }),
                 std::runtime_error);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(OpenDescriptors(), descriptors);
}

// In code page 936 a folder whose name ends in a double-byte character whose
// second byte is 0x5C is entered like any other, and names are kept byte for byte.
TEST(WalkSubfolders, KeepsNamesByteForByteInTheGbkLocale)
{
    LocaleScope gbk("zh_CN.GBK");
    if (!gbk.Active) GTEST_SKIP() << "the zh_CN.GBK locale is not installed (tools/setup generates it)";
    TempTree tree;
    tree.Folder("s/\x81\x5C/\xCE\xC4");
    tree.Folder("s/\xFF\xFE");
    const std::string start = tree.Path("s") + "/";
    EXPECT_EQ(Collect(start), PreOrder(start));
    EXPECT_EQ(Collect(start).size(), 4u);
}
