// GetCurrentDir and SetCurrentDir, with paths longer than one system call takes.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>
#include "rtl/SysUtils.h"
#include "support/TempTree.h"
#include "support/Unprivileged.h"

namespace {

// Exercises the change and reading of the current folder with very long paths and with paths that
// must be refused. A helper class builds folders deeper than one system call can name, so the
// functions under test have to go there and report the place in pieces. The failure tests then
// check the error code, its text and that the current folder has not moved. Expected folders are
// resolved with realpath first, because the temporary folder may itself be reached through a link.
std::string RealPath(const std::string& p)
{
    char* r = realpath(p.c_str(), nullptr);
    std::string s = r ? r : "";
    std::free(r);
    return s;
}

// A chain of folders deeper than PATH_MAX, made by relative steps; removed
// again the same way, since the tree's own removal cannot reach that deep.
class DeepChain {
public:
    DeepChain(const std::string& Base, int Depth) : Base(Base), Depth(Depth)
    {
        CwdGuard back;
        if (chdir(Base.c_str()) != 0) return;
        Full = RealPath(Base);
        for (int i = 0; i < Depth; ++i) {
            if (mkdir(Name.c_str(), 0755) != 0 || chdir(Name.c_str()) != 0) return;
            Full += "/" + Name;
        }
    }
    // Walks down again and counts the levels it can enter, so a chain that the constructor left
    // unfinished is removed too, as far as it was made.
    ~DeepChain()
    {
        CwdGuard back;
        if (chdir(Base.c_str()) != 0) return;
        int made = 0;
        while (made < Depth && chdir(Name.c_str()) == 0) ++made;
        // Steps up before each rmdir, because the name is relative to the parent and a folder must
        // be empty to be removed; the deepest one goes first.
        for (; made > 0; --made)
            if (chdir("..") != 0 || rmdir(Name.c_str()) != 0) return;
    }
    std::string Full;   // the whole path of the deepest folder
    const std::string Name = std::string(200, 'd');

private:
    std::string Base;
    int Depth;
};

TEST(CurrentDir, GetAndSetPathsLongerThanPathMax)
{
    TempTree t;
    CwdGuard guard;
    // Declared after the tree, so it is destroyed before it and the deep folders are gone when the
    // tree removes itself.
    DeepChain chain(t.Path(), 30);
    // Thirty levels of a slash and 200 letters add 6030 bytes, against a PATH_MAX of 4096 on
    // Linux. If the constructor gave up early, Full is shorter and the test stops here.
    ASSERT_GT(chain.Full.size(), static_cast<size_t>(PATH_MAX));

    SetCurrentDir(chain.Full);
    EXPECT_EQ(GetCurrentDir(), chain.Full);
    SetCurrentDir("/");
    EXPECT_EQ(GetCurrentDir(), "/");
    // Back to the deep folder, and a long relative path from the tree's root.
    SetCurrentDir(chain.Full + "/");
    // The slash at the end of the path given does not come back in the path reported.
    EXPECT_EQ(GetCurrentDir(), chain.Full);
    SetCurrentDir(t.Path());
    std::string relative;
    for (int i = 0; i < 30; ++i) relative += chain.Name + "/";
    SetCurrentDir(relative);
    EXPECT_EQ(GetCurrentDir(), chain.Full);
    // A long path that fails part-way leaves the current directory where it was.
    EXPECT_THROW(SetCurrentDir(chain.Full + "/missing/" + chain.Name), EInOutError);
    EXPECT_EQ(GetCurrentDir(), chain.Full);
}

TEST(CurrentDir, FailedChangeRaisesTheRunTimeText)
{
    TempTree t;
    CwdGuard guard;
    t.File("file");
    t.Link("loop-a", "loop-b");
    t.Link("loop-b", "loop-a");
    struct Row {
        const char* Name;
        std::string Path;
        int Code;
        const char* Text;
    };
    // Codes without a text of their own are reported as "I/O error" and the number. The name of
    // 300 letters is over the 255 bytes that common Linux file systems allow, and the two links
    // name each other, so following them never ends.
    const std::vector<Row> rows = {
        {"missing", t.Path("missing"), 2, "File not found"},
        {"empty", "", 2, "File not found"},
        {"a file", t.Path("file"), 3, "Invalid filename"},
        {"through a file", t.Path("file/sub"), 3, "Invalid filename"},
        {"name too long", t.Path(std::string(300, 'x')), 206, "I/O error 206"},
        {"link loop", t.Path("loop-a"), 1921, "I/O error 1921"},
    };
    SetCurrentDir(t.Path());
    for (const Row& r : rows) {
        try {
            SetCurrentDir(r.Path);
            ADD_FAILURE() << r.Name << ": no exception";
        } catch (const EInOutError& e) {
            EXPECT_EQ(e.ErrorCode, r.Code) << r.Name;
            EXPECT_STREQ(e.what(), r.Text) << r.Name;
        }
        EXPECT_EQ(GetCurrentDir(), RealPath(t.Path())) << r.Name;
    }
}

TEST(CurrentDir, RefusedFolderIsAccessDeniedForAnUnprivilegedUser)
{
    TempTree t;
    t.Chmod("", 0755);
    t.Folder("closed");
    t.Chmod("closed", 0700);
    std::string closed = t.Path("closed");
    // The outcome travels in the return value: 5 for the expected error and text, 1 for another
    // EInOutError, 0 if the folder was entered. A negative value means the function could not be
    // run as another user.
    int code = RunUnprivileged([&] {
        try {
            SetCurrentDir(closed);
            return 0;
        } catch (const EInOutError& e) {
            return e.ErrorCode == 5 && std::string(e.what()) == "File access denied" ? 5 : 1;
        }
    });
    if (code < 0) GTEST_SKIP() << "cannot run as nobody here (needs root)";
    EXPECT_EQ(code, 5);
}

TEST(InOutErrorText, TextsOfTheRunTimeLibrary)
{
    const std::vector<std::pair<int, std::string>> rows = {
        {2, "File not found"}, {3, "Invalid filename"}, {4, "Too many open files"},
        {5, "File access denied"}, {32, "I/O error 32"}, {0, "I/O error 0"}, {1117, "I/O error 1117"},
    };
    for (const auto& [code, text] : rows) EXPECT_EQ(InOutErrorText(code), text) << code;
}

}  // namespace
