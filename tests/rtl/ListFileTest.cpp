// The list file format: the reader's line ends, the writer's exact bytes, and
// the failures of loading and saving.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include "rtl/Classes.h"
#include "rtl/Exceptions.h"
#include "rtl/SysUtils.h"
#include "support/SmallTmpfs.h"
#include "support/TempTree.h"
#include "support/Unprivileged.h"

namespace {

using Lines = std::vector<std::string>;

// Pins down how text is cut into lines, which bytes are written back and what remains after a
// failure. One table of byte strings drives both SetText and LoadFromFile, so text from memory and
// from disk must give the same lines. The writer is checked by reading the file raw and by loading
// it again. Failed saves must leave the old content and no extra file behind, and failures are
// compared by exception type and full message through one helper.
Lines LinesOf(const TStrings& list)
{
    return list.Lines_();
}

struct ReadRow {
    const char* Name;
    std::string Bytes;
    Lines Expected;
};

const std::vector<ReadRow>& ReadRows()
{
    // CR LF is one line end, and a CR or LF outside that pair is one too: in "a\n\rb" the LF ends
    // "a", the CR ends an empty line and "b" is left. Text after the last line end counts as a
    // line, but nothing after it adds none. Strings containing NUL are built with their length, as
    // the constructor would otherwise stop at the first NUL.
    static const std::vector<ReadRow> rows = {
        {"CR LF", "a\r\nb\r\n", {"a", "b"}},
        {"lone CR", "a\rb\r", {"a", "b"}},
        {"lone LF", "a\nb\n", {"a", "b"}},
        {"LF CR is two line ends", "a\n\rb", {"a", "", "b"}},
        {"CR CR LF", "a\r\r\nb", {"a", "", "b"}},
        {"no final line end", "a\r\nb", {"a", "b"}},
        {"final line end adds no line", "a\r\n", {"a"}},
        {"final LF CR adds one empty line", "a\n\r", {"a", ""}},
        {"empty lines kept", "\r\n\r\na\r\n\r\n", {"", "", "a", ""}},
        {"only a line end", "\r\n", {""}},
        {"empty file", "", {}},
        {"NUL ends the text", std::string("a\r\nb\0c\r\nd", 9), {"a", "b"}},
        {"NUL first", std::string("\0abc", 4), {}},
        {"nothing trimmed", "  a \t\r\n\tb ", {"  a \t", "\tb "}},
        {"BOM bytes kept in line 1", "\xEF\xBB\xBF/a\r\n/b\r\n", {"\xEF\xBB\xBF/a", "/b"}},
        {"UTF-16 read up to its first NUL", std::string("\xFF\xFE/\0a\0\r\0\n\0", 10), {"\xFF\xFE/"}},
        {"GBK bytes unchanged", "/\xD6\xD0\xCE\xC4/\x81\x5C\r\n/\x81\x41\r\n", {"/\xD6\xD0\xCE\xC4/\x81\x5C", "/\x81\x41"}},
        {"bytes that decode as nothing", "\xFF\xFE\xFD\n\x80", {"\xFF\xFE\xFD", "\x80"}},
    };
    return rows;
}

TEST(ListFileReader, SetTextCutsLinesByTheRules)
{
    for (const ReadRow& r : ReadRows()) {
        TStringList list;
        // A line from before, to show that the new text replaces the content and is not appended
        // to it.
        list.Add("left over");
        list.SetText(r.Bytes);
        EXPECT_EQ(LinesOf(list), r.Expected) << r.Name;
    }
}

TEST(ListFileReader, LoadFromFileReadsTheSame)
{
    TempTree t;
    for (const ReadRow& r : ReadRows()) {
        std::string path = t.File("list.lst", r.Bytes);
        TStringList list;
        list.Add("left over");
        list.LoadFromFile(path);
        EXPECT_EQ(LinesOf(list), r.Expected) << r.Name;
    }
}

TEST(ListFileWriter, WritesEachLineWithCrLfAndNothingElse)
{
    TempTree t;
    struct Row {
        const char* Name;
        Lines Entries;
        std::string Bytes;
    };
    const std::vector<Row> rows = {
        {"no entries", {}, ""},
        {"one entry", {"/home/a"}, "/home/a\r\n"},
        {"several with an empty one", {"/a", "", "/\xD6\xD0\x81\x5C"}, "/a\r\n\r\n/\xD6\xD0\x81\x5C\r\n"},
    };
    for (const Row& r : rows) {
        TStringList list;
        for (const std::string& e : r.Entries) list.Add(e);
        EXPECT_EQ(list.Text(), r.Bytes) << r.Name;
        std::string path = t.Path("out.lst");
        list.SaveToFile(path);
        EXPECT_EQ(t.Read("out.lst"), r.Bytes) << r.Name;
        // The round trip covers the borderline case too: no entries give a file of 0 bytes, and
        // that loads as no lines, not as one empty line.
        TStringList back;
        back.LoadFromFile(path);
        EXPECT_EQ(LinesOf(back), r.Entries) << r.Name;
    }
    // Every row saved to the same name, so any second entry in the folder would come from the
    // writer itself.
    EXPECT_EQ(t.List(), Lines{"out.lst"}) << "a temporary was left behind";
}

TEST(ListFileWriter, ReplacesKeepingModeAndFollowingLinks)
{
    TempTree t;
    TStringList list;
    list.Add("new");
    t.File("old.lst", "a much longer old content\r\n");
    t.Chmod("old.lst", 0640);
    // 0x22 is hidden (0x02) and archive (0x20) together. File systems may refuse the attributes,
    // so the later check depends on this result.
    bool dos = t.SetDosAttributes("old.lst", 0x22);
    // Giving a file to another user needs root, so without it the owner is not checked.
    bool owned = RunningAsRoot() && chown(t.Path("old.lst").c_str(), 65534, 65534) == 0;
    list.SaveToFile(t.Path("old.lst"));
    EXPECT_EQ(t.Read("old.lst"), "new\r\n");
    struct stat st;
    ASSERT_EQ(stat(t.Path("old.lst").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    if (owned) {
        EXPECT_EQ(st.st_uid, 65534u);
    }
    if (dos) {
        TSearchRec f;
        // A pattern without wildcards finds the one file, and the record carries its attributes.
        ASSERT_EQ(FindFirst(t.Path("old.lst"), faAnyFile, f), 0);
        EXPECT_EQ(f.Attr, 0x22) << "the hidden and archive bits were lost";
        FindClose(f);
    }

    // A link keeps being a link; the file it names gets the text.
    t.File("real/target.lst", "old\r\n");
    t.Link("link.lst", "real/target.lst");
    list.SaveToFile(t.Path("link.lst"));
    // lstat looks at the link itself; stat would follow it and could not tell whether the link had
    // been replaced by a file.
    ASSERT_EQ(lstat(t.Path("link.lst").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(t.Read("real/target.lst"), "new\r\n");
    // A dangling link makes the file it names.
    t.Link("dangling.lst", "real/made.lst");
    list.SaveToFile(t.Path("dangling.lst"));
    EXPECT_EQ(t.Read("real/made.lst"), "new\r\n");
    // The extra parentheses keep the comma in the braces from splitting the macro's arguments.
    EXPECT_EQ(t.List("real"), (Lines{"made.lst", "target.lst"}));

    // A new file gets the usual mode of a new file.
    mode_t mask = umask(022);
    list.SaveToFile(t.Path("fresh.lst"));
    // Put back before the next assertion, which leaves the test on failure and would otherwise
    // keep the changed umask for later tests.
    umask(mask);
    ASSERT_EQ(stat(t.Path("fresh.lst").c_str(), &st), 0);
    // 0666 without the umask bits 022 is 0644.
    EXPECT_EQ(st.st_mode & 07777, 0644u);
}

// Turns the outcome of a call into one string, so a single comparison checks both type and
// message. An exception derived from E counts as E; another standard exception or none at all
// gives a text that matches no expected message.
template <typename E>
std::string MessageOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const E& e) {
        return e.what();
    } catch (const std::exception& e) {
        return std::string("wrong exception: ") + e.what();
    }
    return "no exception";
}

TEST(ListFileReader, CannotOpenLeavesTheListAsItWas)
{
    TempTree t;
    CwdGuard guard;
    t.Folder("folder");
    // Has to come before the table, which uses GetCurrentDir for the full name expected in the
    // message about the relative path.
    SetCurrentDir(t.Path());
    struct Row {
        const char* Name;
        std::string Path;
        std::string Message;
    };
    const std::vector<Row> rows = {
        {"missing", t.Path("missing.lst"), "Cannot open file \"" + t.Path("missing.lst") + "\". No such file or directory"},
        {"relative name given whole", "gone.lst", "Cannot open file \"" + GetCurrentDir() + "/gone.lst\". No such file or directory"},
        {"a folder", t.Path("folder"), "Cannot open file \"" + t.Path("folder") + "\". Is a directory"},
    };
    for (const Row& r : rows) {
        TStringList list;
        list.Add("kept");
        EXPECT_EQ(MessageOf<EFOpenError>([&] { list.LoadFromFile(r.Path); }), r.Message) << r.Name;
        // The file must be opened before the old lines are dropped, or a failed load would lose
        // them.
        EXPECT_EQ(LinesOf(list), Lines{"kept"}) << r.Name;
    }
}

TEST(ListFileReader, UnreadableForAnUnprivilegedUser)
{
    TempTree t;
    // Lets other users into the tree's root, so that the refusal comes from the file's own mode
    // 0600.
    t.Chmod("", 0755);
    std::string path = t.File("secret.lst", "a\r\n");
    t.Chmod("secret.lst", 0600);
    int rc = RunUnprivileged([&] {
        TStringList list;
        std::string m = MessageOf<EFOpenError>([&] { list.LoadFromFile(path); });
        return m == "Cannot open file \"" + path + "\". Permission denied" ? 0 : 1;
    });
    if (rc < 0) GTEST_SKIP() << "cannot run as nobody here (needs root)";
    EXPECT_EQ(rc, 0);
}

TEST(ListFileWriter, CannotCreateKeepsTheOldFile)
{
    TempTree t;
    TStringList list;
    list.Add("new");
    struct Row {
        const char* Name;
        std::function<bool(TempTree&)> Make;   // false: cannot be arranged here
        std::string Rel;
        std::string Reason;
    };
    // Root may write to a file of mode 0444, so under root the first refusal cannot come from the
    // system's permission check. In the second row 0x21 is read-only (0x01) with archive (0x20).
    // The rows share one tree and therefore use different names.
    const std::vector<Row> rows = {
        {"read-only by permission (also as root)", [](TempTree& t) { t.File("ro.lst", "old"); t.Chmod("ro.lst", 0444); return true; },
         "ro.lst", "Permission denied"},
        {"read-only by the DOS bit", [](TempTree& t) { t.File("dos.lst", "old"); return t.SetDosAttributes("dos.lst", 0x21); },
         "dos.lst", "Permission denied"},
        {"immutable file", [](TempTree& t) { t.File("imm.lst", "old"); return t.SetImmutable("imm.lst"); },
         "imm.lst", "Operation not permitted"},
        {"folder that refuses new files (chattr +i)", [](TempTree& t) { t.File("locked/in.lst", "old"); return t.SetImmutable("locked"); },
         "locked/in.lst", "Operation not permitted"},
        {"missing folder", [](TempTree&) { return true; }, "nowhere/x.lst", "No such file or directory"},
        {"a folder at the name", [](TempTree& t) { t.Folder("dir.lst"); return true; }, "dir.lst", "Is a directory"},
    };
    for (const Row& r : rows) {
        if (!r.Make(t)) {
            std::printf("[ skipped row ] %s: cannot be arranged here (xattrs or chattr refused)\n", r.Name);
            continue;
        }
        // Compared with a second reading afterwards, so the same check also serves the rows that
        // have no file at that name.
        std::string before = t.Read(r.Rel);
        EXPECT_EQ(MessageOf<EFCreateError>([&] { list.SaveToFile(t.Path(r.Rel)); }),
                  "Cannot create file \"" + t.Path(r.Rel) + "\". " + r.Reason) << r.Name;
        EXPECT_EQ(t.Read(r.Rel), before) << r.Name;
    }
    // Immutable files and folders cannot be deleted, so both flags are cleared before the tree
    // goes.
    t.SetImmutable("imm.lst", false);
    t.SetImmutable("locked", false);
    EXPECT_EQ(t.List("locked"), Lines{"in.lst"});
}

TEST(ListFileWriter, FullDiskIsStreamWriteErrorAndKeepsTheOldFile)
{
    TempTree t;
    // Declared after the tree that contains it, so it is destroyed first.
    SmallTmpfs disk(t, "disk", 64 * 1024);
    if (!disk.Mounted()) GTEST_SKIP() << disk.Reason();
    t.File("disk/list.lst", "old\r\n");
    TStringList list;
    // Each line takes at least 40 bytes with its CR LF, so the text is over 160000 bytes, more
    // than twice the 65536 of the disk.
    for (int i = 0; i < 4000; ++i) list.Add("/a/rather/long/path/to/fill/the/disk/" + std::to_string(i));
    EXPECT_EQ(MessageOf<EWriteError>([&] { list.SaveToFile(t.Path("disk/list.lst")); }), "Stream write error");
    EXPECT_EQ(t.Read("disk/list.lst"), "old\r\n");
    EXPECT_EQ(t.List("disk"), Lines{"list.lst"}) << "the temporary was left behind";
    // And a new file on the full disk: nothing is left at all.
    EXPECT_EQ(MessageOf<EWriteError>([&] { list.SaveToFile(t.Path("disk/new.lst")); }), "Stream write error");
    EXPECT_EQ(t.List("disk"), Lines{"list.lst"});
}

TEST(ListFileReader, LineLimitDuringLoad)
{
    TempTree t;
    std::string path = t.File("three.lst", "1\r\n2\r\n3\r\n");
    TStringList list;
    // The limit also holds for lines added by a load: the third line of the file is refused with
    // the same error as a third Add.
    list.SetLineLimit(2);
    EXPECT_EQ(MessageOf<EStringListError>([&] { list.LoadFromFile(path); }), "Unable to insert a line");
}

}  // namespace
