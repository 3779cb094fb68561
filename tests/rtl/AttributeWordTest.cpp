// The attribute word on POSIX, as the folder search reports it and as a path query gives it.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sys/xattr.h>
#include "rtl/FileAttributes.h"
#include "rtl/SysUtils.h"
#include "support/BindMount.h"
#include "support/SmallTmpfs.h"
#include "support/TempTree.h"

namespace {

// Checks that an entry's attribute word is the same whether the folder search reports it or a path
// query asks for it. Each row makes an entry in a temporary tree and names the word expected;
// CheckRows makes all entries first, searches the root once through SearchWords, then compares
// both sources row by row. Two tables feed it, one for names, modes and links, one for the DOS
// attribute xattr. The remaining tests cover path spellings and the parsing of the xattr text.
struct AttrRow {
    const char* Name;                           // the entry made in the tree
    std::function<void(TempTree&)> Make;
    uint32_t Word;
};

// Every entry of the tree's root as FindFirst reports it, by name.
std::map<std::string, uint32_t> SearchWords(const TempTree& t)
{
    std::map<std::string, uint32_t> words;
    TSearchRec f;
    // A failed search gives an empty map, which CheckRows then reports as a missing entry at its
    // first row.
    if (FindFirst(t.Path() + "/*.*", faAnyFile, f) != 0) return words;
    // FindFirst has already filled f with the first entry, so it is stored before FindNext moves
    // on.
    do words[f.Name] = static_cast<uint32_t>(f.Attr);
    while (FindNext(f) == 0);
    FindClose(f);
    return words;
}

// Every entry's answer when a fresh search is asked for one bit alone, as the
// walks ask: read that way, the word must not differ from the whole one.
std::map<std::string, uint32_t> SearchBit(const TempTree& t, uint32_t Bit)
{
    std::map<std::string, uint32_t> bits;
    TSearchRec f;
    if (FindFirst(t.Path() + "/*.*", faAnyFile, f) != 0) return bits;
    do bits[f.Name] = f.Attr & Bit;
    while (FindNext(f) == 0);
    FindClose(f);
    return bits;
}

void CheckRows(const std::vector<AttrRow>& rows)
{
    TempTree t;
    for (const AttrRow& r : rows) r.Make(t);
    std::map<std::string, uint32_t> words = SearchWords(t);
    std::map<uint32_t, std::map<std::string, uint32_t>> byBit;
    for (uint32_t bit : {0x01u, 0x02u, 0x04u, 0x10u, 0x20u, 0x80u, 0x400u}) byBit[bit] = SearchBit(t, bit);
    for (const AttrRow& r : rows) {
        SCOPED_TRACE(r.Name);
        ASSERT_TRUE(words.count(r.Name)) << "not reported by the search";
        EXPECT_EQ(words[r.Name], r.Word) << std::hex << "search gave 0x" << words[r.Name];
        for (const auto& [bit, answers] : byBit)
            EXPECT_EQ(answers.at(r.Name), r.Word & bit) << std::hex << "asked for bit 0x" << bit << " alone";
        FileStatus status;
        ASSERT_TRUE(PathStatus(t.Path(r.Name).c_str(), status));
        EXPECT_EQ(status.Attr, r.Word) << std::hex << "path query gave 0x" << status.Attr;
    }
}

// Stores the bytes exactly as given, without a closing NUL, so rows can try forms that
// SetDosAttributes would not be asked for. The entry must exist already.
void RawDosText(TempTree& t, const std::string& rel, const std::string& text)
{
    ASSERT_EQ(setxattr(t.Path(rel).c_str(), "user.DOSATTRIB", text.data(), text.size(), 0), 0);
}

TEST(AttributeWord, FromNamesModesAndLinks)
{
    // The normal bit 0x80 stands only when no other bit does. Read-only follows the owner's write
    // bit alone, so mode 0070 gives 0x01 although the group may write. A link adds 0x400 and takes
    // the directory and read-only bits from its target, as in 0x401 and 0x410, but the dot rule
    // looks at the link's own name: a link to .dot-target stays 0x400 while .dotlink gives 0x402.
    // A dangling link is still reported, with 0x400.
    const std::vector<AttrRow> rows = {
        {"plain", [](TempTree& t) { t.File("plain", "x"); }, 0x80},
        {".dotfile", [](TempTree& t) { t.File(".dotfile"); }, 0x02},
        {"..two-dots", [](TempTree& t) { t.File("..two-dots"); }, 0x02},
        {"no-owner-write", [](TempTree& t) { t.File("no-owner-write"); t.Chmod("no-owner-write", 0466); }, 0x01},
        {"group-write-only", [](TempTree& t) { t.File("group-write-only"); t.Chmod("group-write-only", 0070); }, 0x01},
        {"folder", [](TempTree& t) { t.Folder("folder"); }, 0x10},
        {".dotfolder", [](TempTree& t) { t.Folder(".dotfolder"); }, 0x12},
        {"ro-folder", [](TempTree& t) { t.Folder("ro-folder"); t.Chmod("ro-folder", 0555); }, 0x11},
        {"link-to-file", [](TempTree& t) { t.File("target-file"); t.Link("link-to-file", "target-file"); }, 0x400},
        {"target-file", [](TempTree&) {}, 0x80},
        {"link-to-ro-file", [](TempTree& t) { t.File("ro-target"); t.Chmod("ro-target", 0444); t.Link("link-to-ro-file", "ro-target"); }, 0x401},
        {"link-to-folder", [](TempTree& t) { t.Folder("target-folder"); t.Link("link-to-folder", "target-folder"); }, 0x410},
        {"link-to-dotfile", [](TempTree& t) { t.File(".dot-target"); t.Link("link-to-dotfile", ".dot-target"); }, 0x400},
        {".dotlink", [](TempTree& t) { t.Link(".dotlink", "target-file"); }, 0x402},
        {"dangling", [](TempTree& t) { t.Link("dangling", "nothing-here"); }, 0x400},
        {"dangling-into-folder", [](TempTree& t) { t.Link("dangling-into-folder", "nothing/x"); }, 0x400},
        {".", [](TempTree&) {}, 0x10},
        {"..", [](TempTree&) {}, 0x10},
    };
    CheckRows(rows);
}

TEST(AttributeWord, FromTheDosAttributeXattr)
{
    if (!UserXattrsSupported()) GTEST_SKIP() << "user xattrs are not supported in /tmp here";
    // In dos-dir-bit the stored 0x90 holds none of the bits that count, so the file falls back to
    // 0x80; unreadable or empty text ends the same way. Unlike a dot name, a hidden bit stored on
    // the target does show through a link, giving 0x402. The Samba row passes a length because a
    // string built from the bare literal would end at the first NUL.
    const std::vector<AttrRow> rows = {
        {"system-archive", [](TempTree& t) { t.File("system-archive"); t.SetDosAttributes("system-archive", 0x24); }, 0x24},
        {"dos-hidden", [](TempTree& t) { t.File("dos-hidden"); t.SetDosAttributes("dos-hidden", 0x02); }, 0x02},
        {"dos-readonly", [](TempTree& t) { t.File("dos-readonly"); t.SetDosAttributes("dos-readonly", 0x01); }, 0x01},
        {"dos-zero", [](TempTree& t) { t.File("dos-zero"); t.SetDosAttributes("dos-zero", 0); }, 0x80},
        // Only the DOS bits count; a directory or normal bit kept there decides nothing.
        {"dos-dir-bit", [](TempTree& t) { t.File("dos-dir-bit"); t.SetDosAttributes("dos-dir-bit", 0x90); }, 0x80},
        {"dos-folder-system", [](TempTree& t) { t.Folder("dos-folder-system"); t.SetDosAttributes("dos-folder-system", 0x14); }, 0x14},
        {".dot-and-dos-hidden", [](TempTree& t) { t.File(".dot-and-dos-hidden"); t.SetDosAttributes(".dot-and-dos-hidden", 0x22); }, 0x22},
        {"no-prefix", [](TempTree& t) { t.File("no-prefix"); RawDosText(t, "no-prefix", "24"); }, 0x24},
        {"upper-case", [](TempTree& t) { t.File("upper-case"); RawDosText(t, "upper-case", "0X2"); }, 0x02},
        // Samba's form: the text, a NUL, then binary data.
        {"samba-blob", [](TempTree& t) { t.File("samba-blob"); RawDosText(t, "samba-blob", std::string("0x21\0\x03\x00\xff\xff", 8)); }, 0x21},
        {"garbage", [](TempTree& t) { t.File("garbage"); RawDosText(t, "garbage", "zz"); }, 0x80},
        {"empty-value", [](TempTree& t) { t.File("empty-value"); RawDosText(t, "empty-value", ""); }, 0x80},
        {"link-to-dos-hidden", [](TempTree& t) { t.File("hidden-target"); t.SetDosAttributes("hidden-target", 0x02); t.Link("link-to-dos-hidden", "hidden-target"); }, 0x402},
        {"hidden-target", [](TempTree&) {}, 0x02},
    };
    CheckRows(rows);
}

TEST(AttributeWord, PathQueryTakesTheLastComponentForTheDotRule)
{
    TempTree t;
    t.Folder(".hid/sub");
    struct Row {
        std::string Path;
        uint32_t Word;
    };
    // A trailing slash is ignored, so ".hid/" is still hidden. A path ending in ".." is not, even
    // where it leads back to .hid: the dot rule goes by the component as written, and "." and ".."
    // are exempt from it.
    const std::vector<Row> rows = {
        {t.Path(".hid"), 0x12},
        {t.Path(".hid") + "/", 0x12},
        {t.Path(".hid/sub"), 0x10},
        {t.Path(".hid/sub/."), 0x10},
        {t.Path(".hid/sub/.."), 0x10},
        {t.Path(".hid/sub/../"), 0x10},
        {"/", 0x10},
    };
    for (const Row& r : rows) {
        FileStatus status;
        ASSERT_TRUE(PathStatus(r.Path.c_str(), status)) << r.Path;
        EXPECT_EQ(status.Attr, r.Word) << r.Path;
    }
    FileStatus status;
    EXPECT_FALSE(PathStatus(t.Path("missing").c_str(), status));
}

// A folder on which a file system is mounted is a reparse point, as a link is,
// so that the emptier never enters it; inside it the folder itself is "." alone.
TEST(AttributeWord, MountPointsAreReparsePoints)
{
    if (!RunningAsRoot()) GTEST_SKIP() << "mounting needs root";
    TempTree t;
    SmallTmpfs disk(t, "disk", 64 * 1024);
    ASSERT_TRUE(disk.Mounted()) << disk.Reason();
    BindMount bind(t, "shared", "view");
    ASSERT_TRUE(bind.Mounted()) << bind.Reason();
    t.Link("link-to-disk", "disk");

    std::map<std::string, uint32_t> words = SearchWords(t);
    EXPECT_EQ(words["disk"], 0x410u) << "a mounted tmpfs";
    EXPECT_EQ(words["view"], 0x410u) << "a bind mount of the same device";
    EXPECT_EQ(words["shared"], 0x10u) << "the folder bound elsewhere is an ordinary folder";
    EXPECT_EQ(words["link-to-disk"], 0x410u);
    // As the emptier asks: the reparse-point bit alone.
    std::map<std::string, uint32_t> reparse = SearchBit(t, 0x400);
    EXPECT_EQ(reparse["disk"], 0x400u);
    EXPECT_EQ(reparse["view"], 0x400u);
    EXPECT_EQ(reparse["shared"], 0u);
    FileStatus status;
    ASSERT_TRUE(PathStatus(disk.Path().c_str(), status));
    EXPECT_EQ(status.Attr, 0x410u);
    ASSERT_TRUE(PathStatus("/", status));
    EXPECT_EQ(status.Attr, 0x10u) << "the root is the drive, not a mount inside one";

    TSearchRec f;
    ASSERT_EQ(FindFirst(disk.Path() + "/*.*", faAnyFile, f), 0);
    std::map<std::string, uint32_t> inside;
    do inside[f.Name] = static_cast<uint32_t>(f.Attr);
    while (FindNext(f) == 0);
    FindClose(f);
    EXPECT_EQ(inside["."], 0x10u);
}

TEST(AttributeWord, ParsesDosTextLeniently)
{
    struct Row {
        std::string Text;
        uint32_t Bits;
    };
    // Digits are read as hex with or without the prefix, so "20" gives 0x20. Reading stops at the
    // first other character: "0x2g" gives 0x02 and "-1" gives 0. The result keeps only the bits of
    // 0x27 (read-only, hidden, system, archive), which is what is left of 0xffffffff.
    const std::vector<Row> rows = {
        {"0x24", 0x24}, {"0X27", 0x27}, {"20", 0x20}, {"0x", 0}, {"", 0}, {"0x2g", 0x02},
        {"0xffffffff", 0x27}, {std::string("0x4\0", 4), 0x04}, {"-1", 0},
    };
    for (const Row& r : rows) EXPECT_EQ(ParseDosAttributes(r.Text.data(), r.Text.size()), r.Bits) << r.Text;
}

}  // namespace
