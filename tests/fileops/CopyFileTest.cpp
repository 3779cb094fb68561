// One file copied under the conflict policy: the mode table, the Overwrite
// prompt, and what is recorded when the target cannot take the copy.

#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include "fileops/CopyFile.h"
#include "fileops/FileopsTestHelpers.h"
#include "rtl/Exceptions.h"
#include "support/ScriptedPresenter.h"
#include "support/TempTree.h"
#include "win32/MessageBox.h"

namespace {

const HWND AppWindow = reinterpret_cast<HWND>(0x4711);

OverwritePrompt Prompt()
{
    return OverwritePrompt{AppWindow, "Kestrane"};
}

}  // namespace

struct ModeRow {
    const char* Name;
    int Mode;
    bool TargetExists;
    int Answer;          // what the prompt answers, when it comes
    bool Asked;
    bool Replaced;
};
void PrintTo(const ModeRow& Row, std::ostream* Out) { *Out << Row.Name; }

class CopyModeTable : public testing::TestWithParam<ModeRow> {};

// Each row of the mode table: whether the question comes, with what owner,
// caption, flags and text, and whether the target ends up replaced. A kept
// target is never a failure.
TEST_P(CopyModeTable, AsksAndCopiesAsTheModeSays)
{
    const ModeRow& row = GetParam();
    TempTree tree;
    const std::string source = tree.File("src/f.txt", "new");
    if (row.TargetExists) tree.File("dst/f.txt", "old");
    tree.Folder("dst");
    const std::string target = tree.Path("dst/f.txt");

    ScriptedPresenter presenter;
    presenter.DefaultAnswer = row.Answer;
    FailureRecord failures;
    CopyFileUnderMode(source, target, row.Mode, Prompt(), failures);

    if (row.Asked) {
        ASSERT_EQ(presenter.Shown.size(), 1u);
        EXPECT_EQ(presenter.Shown[0].Owner, AppWindow);
        EXPECT_EQ(presenter.Shown[0].Caption, "Kestrane");
        EXPECT_EQ(presenter.Shown[0].Type, 0x24u);
        EXPECT_EQ(presenter.Shown[0].Text, "文件" + target + "已存在，是否覆盖？");
    } else {
        EXPECT_TRUE(presenter.Shown.empty());
    }
    EXPECT_EQ(tree.Read("dst/f.txt"), row.Replaced ? "new" : "old");
    EXPECT_TRUE(failures.Empty());
}

INSTANTIATE_TEST_SUITE_P(
    , CopyModeTable,
    testing::Values(ModeRow{"OverwriteReplaces", cmOverwrite, true, IDOK, false, true},
                    ModeRow{"SkipKeeps", cmSkip, true, IDOK, false, false},
                    ModeRow{"AskWithNoTargetCopiesUnasked", cmAsk, false, IDNO, false, true},
                    ModeRow{"AskAnsweredNoKeeps", cmAsk, true, IDNO, true, false},
                    ModeRow{"AskAnsweredYesReplaces", cmAsk, true, IDYES, true, true},
                    // A box that closes with neither answer keeps the file, as No does.
                    ModeRow{"AskClosedWithoutAnswerKeeps", cmAsk, true, 0, true, false},
                    ModeRow{"AskCancelledKeeps", cmAsk, true, IDCANCEL, true, false}),
    [](const auto& info) { return std::string(info.param.Name); });

// A skipped copy of a new file is made all the same.
TEST(CopyFileUnderMode, SkipCopiesWhenNothingIsThere)
{
    TempTree tree;
    const std::string source = tree.File("src/f", "new");
    tree.Folder("dst");
    FailureRecord failures;
    CopyFileUnderMode(source, tree.Path("dst/f"), cmSkip, Prompt(), failures);
    EXPECT_EQ(tree.Read("dst/f"), "new");
    EXPECT_TRUE(failures.Empty());
}

enum class Blocker { ReadOnlyByMode, ReadOnlyByDosBit, HiddenByDosBit, DotNameHiddenByDosBit, Folder, SameFile };

struct TargetRow {
    const char* Name;
    Blocker What;
    int Mode;
    int Answer;
    bool Asked;
    DWORD Recorded;  // 0: nothing recorded
};
void PrintTo(const TargetRow& Row, std::ostream* Out) { *Out << Row.Name; }

class CopyOntoBlockedTarget : public testing::TestWithParam<TargetRow> {};

// A target that cannot take the copy stays as it was under every mode; the
// failure is recorded with the cause that the notice names, except where the
// mode meant to keep the target anyway.
TEST_P(CopyOntoBlockedTarget, LeavesItAndRecordsTheCause)
{
    const TargetRow& row = GetParam();
    TempTree tree;
    const bool dotName = row.What == Blocker::DotNameHiddenByDosBit;
    const std::string name = dotName ? ".f" : "f";
    std::string source = tree.File("src/" + name, "new");
    const std::string target = tree.Path("dst/" + name);
    switch (row.What) {
    case Blocker::ReadOnlyByMode:
        tree.File("dst/f", "old");
        tree.Chmod("dst/f", 0444);
        break;
    case Blocker::ReadOnlyByDosBit:
    case Blocker::HiddenByDosBit:
        if (!UserXattrsSupported()) GTEST_SKIP() << "user xattrs are not supported here";
        tree.File("dst/f", "old");
        ASSERT_TRUE(tree.SetDosAttributes("dst/f", row.What == Blocker::ReadOnlyByDosBit ? 0x01 : 0x02));
        break;
    case Blocker::DotNameHiddenByDosBit:
        if (!UserXattrsSupported()) GTEST_SKIP() << "user xattrs are not supported here";
        tree.File("dst/.f", "old");
        ASSERT_TRUE(tree.SetDosAttributes("dst/.f", 0x02));
        break;
    case Blocker::Folder:
        tree.File("dst/f/inside", "old");
        break;
    case Blocker::SameFile:
        tree.File("dst/f", "old");
        source = target;
        break;
    }

    ScriptedPresenter presenter;
    presenter.DefaultAnswer = row.Answer;
    FailureRecord failures;
    CopyFileUnderMode(source, target, row.Mode, Prompt(), failures);

    EXPECT_EQ(presenter.Shown.size(), row.Asked ? 1u : 0u);
    if (row.What == Blocker::Folder)
        EXPECT_EQ(tree.Read("dst/f/inside"), "old");
    else
        EXPECT_EQ(tree.Read("dst/" + name), "old");
    if (row.Recorded == 0) {
        EXPECT_TRUE(failures.Empty());
    } else {
        ASSERT_EQ(failures.Count(), 1);
        EXPECT_EQ(failures.All()[0].Path, target);
        EXPECT_EQ(failures.All()[0].Code, row.Recorded);
    }
}

INSTANTIATE_TEST_SUITE_P(
    , CopyOntoBlockedTarget,
    testing::Values(
        TargetRow{"ReadOnlyOverwrite", Blocker::ReadOnlyByMode, cmOverwrite, 0, false, ERROR_TARGET_READ_ONLY_OR_HIDDEN},
        TargetRow{"ReadOnlySkip", Blocker::ReadOnlyByMode, cmSkip, 0, false, 0},
        TargetRow{"ReadOnlyAskYes", Blocker::ReadOnlyByMode, cmAsk, IDYES, true, ERROR_TARGET_READ_ONLY_OR_HIDDEN},
        TargetRow{"ReadOnlyAskNo", Blocker::ReadOnlyByMode, cmAsk, IDNO, true, 0},
        TargetRow{"DosReadOnlyOverwrite", Blocker::ReadOnlyByDosBit, cmOverwrite, 0, false,
                  ERROR_TARGET_READ_ONLY_OR_HIDDEN},
        TargetRow{"DotFileDosHiddenAskYes", Blocker::DotNameHiddenByDosBit, cmAsk, IDYES, true,
                  ERROR_TARGET_READ_ONLY_OR_HIDDEN},
        TargetRow{"DosHiddenOverwrite", Blocker::HiddenByDosBit, cmOverwrite, 0, false,
                  ERROR_TARGET_READ_ONLY_OR_HIDDEN},
        // A folder is no file: no question, and no mode meant to keep it.
        TargetRow{"FolderOverwrite", Blocker::Folder, cmOverwrite, 0, false, ERROR_TARGET_IS_FOLDER},
        TargetRow{"FolderSkip", Blocker::Folder, cmSkip, 0, false, ERROR_TARGET_IS_FOLDER},
        TargetRow{"FolderAsk", Blocker::Folder, cmAsk, IDYES, false, ERROR_TARGET_IS_FOLDER},
        TargetRow{"SameFileOverwrite", Blocker::SameFile, cmOverwrite, 0, false, ERROR_SHARING_VIOLATION},
        TargetRow{"SameFileAskYes", Blocker::SameFile, cmAsk, IDYES, true, ERROR_SHARING_VIOLATION},
        TargetRow{"SameFileAskNo", Blocker::SameFile, cmAsk, IDNO, true, 0},
        TargetRow{"SameFileSkip", Blocker::SameFile, cmSkip, 0, false, 0}),
    [](const auto& info) { return std::string(info.param.Name); });

// A dot-file is an everyday file here: overwrite and the answer Yes replace it
// like any other, and nothing is recorded.
TEST(CopyFileUnderMode, DotFilesAreUpdatedLikeAnyOther)
{
    struct Row {
        const char* Name;
        int Mode;
        int Answer;
    };
    for (const Row& r : {Row{"overwrite", cmOverwrite, 0}, Row{"ask, Yes", cmAsk, IDYES}}) {
        SCOPED_TRACE(r.Name);
        TempTree tree;
        const std::string source = tree.File("src/.gitignore", "new");
        tree.File("dst/.gitignore", "old");
        ScriptedPresenter presenter;
        presenter.DefaultAnswer = r.Answer;
        FailureRecord failures;
        CopyFileUnderMode(source, tree.Path("dst/.gitignore"), r.Mode, Prompt(), failures);
        EXPECT_EQ(tree.Read("dst/.gitignore"), "new");
        EXPECT_TRUE(failures.Empty()) << FailureLines(failures);
    }
}

struct SourceRow {
    const char* Name;
    std::function<bool(TempTree&)> Make;  // false: cannot be arranged here
    std::string Source;                   // relative to the tree
    std::string Target;
    DWORD Recorded;
};

// A source that cannot be read is told under its own path with the reason
// that fits, whatever stands at the target, which stays as it was.
TEST(CopyFileUnderMode, AnUnreadableSourceIsRecordedUnderItsOwnPath)
{
    const std::vector<SourceRow> rows = {
        {"missing", [](TempTree&) { return true; }, "src/gone.txt", "dst/gone.txt", ERROR_FILE_NOT_FOUND},
        {"missing, a file of its name at the target", [](TempTree& t) { t.File("dst/gone.txt", "old"); return true; },
         "src/gone.txt", "dst/gone.txt", ERROR_FILE_NOT_FOUND},
        {"a dangling link", [](TempTree& t) { t.Link("src/dangling", "nothing"); return true; }, "src/dangling",
         "dst/dangling", ERROR_FILE_NOT_FOUND},
        // A folder source deleted after it was listed takes the file way with an empty name.
        {"a vanished folder", [](TempTree&) { return true; }, "src/photos/", "dst/", ERROR_FILE_NOT_FOUND},
        {"a FIFO", [](TempTree& t) { return mkfifo(t.Path("src/fifo").c_str(), 0644) == 0; }, "src/fifo", "dst/fifo",
         ERROR_SOURCE_NOT_A_FILE},
        {"no read permission", [](TempTree& t) { t.File("src/secret", "s"); t.Chmod("src/secret", 0200); return true; },
         "src/secret", "dst/secret", ERROR_ACCESS_DENIED},
    };
    for (const SourceRow& r : rows) {
        SCOPED_TRACE(r.Name);
        TempTree tree;
        tree.Folder("src");
        tree.Folder("dst");
        if (!r.Make(tree)) {
            std::printf("[ skipped row ] %s: cannot be arranged here\n", r.Name);
            continue;
        }
        GiveToUnprivileged(tree.Path());
        const std::string source = tree.Path(r.Source);
        const std::string target = tree.Path(r.Target);
        const std::string before = tree.Exists(r.Target) && !tree.IsFolder(r.Target) ? tree.Read(r.Target) : "";
        // Unprivileged, so that a permission refuses as it does for a user.
        const int code = RunUnprivileged([&] {
            FailureRecord failures;
            CopyFileUnderMode(source, target, cmOverwrite, Prompt(), failures);
            if (failures.Count() != 1) return 10 + failures.Count();
            if (failures.All()[0].Path != source) return 20;
            return failures.All()[0].Code == r.Recorded ? 0 : 30;
        });
        EXPECT_EQ(code, 0) << "10+n: n lines; 20: another path; 30: another reason";
        if (!before.empty()) {
            EXPECT_EQ(tree.Read(r.Target), before);
        }
    }
}

// Inside a folder copy the source is named by its bare name; the line names
// the whole path all the same.
TEST(CopyFileUnderMode, TheLineNamesTheSourceAsShown)
{
    TempTree tree;
    tree.Link("src/dangling", "nothing");
    tree.Folder("dst");
    CwdGuard cwd;
    ASSERT_EQ(chdir(tree.Path("src").c_str()), 0);
    FailureRecord failures;
    CopyFileUnderMode("dangling", tree.Path("dst/dangling"), cmOverwrite, Prompt(), failures, tree.Path("src/dangling"));
    ASSERT_EQ(failures.Count(), 1);
    EXPECT_EQ(failures.All()[0].Path, tree.Path("src/dangling"));
    EXPECT_EQ(FailureLines(failures), tree.Path("src/dangling") + "（找不到文件）");
}

// What the prompt raises (the main window closed while it was open) ends the
// copy there: nothing is copied and nothing recorded.
TEST(CopyFileUnderMode, AnAbortFromThePromptPassesOut)
{
    TempTree tree;
    const std::string source = tree.File("src/f", "new");
    tree.File("dst/f", "old");
    ScriptedPresenter presenter;
    presenter.WhileOpen = [](const ShownBox&) { throw EAbort("closed"); };
    FailureRecord failures;
    EXPECT_THROW(CopyFileUnderMode(source, tree.Path("dst/f"), cmAsk, Prompt(), failures), EAbort);
    EXPECT_EQ(tree.Read("dst/f"), "old");
    EXPECT_TRUE(failures.Empty());
}

// The answer applies to the path the prompt named, even when the strings the
// caller passed change while the box is open.
TEST(CopyFileUnderMode, TheAnswerAppliesToThePathItNamed)
{
    TempTree tree;
    std::string source = tree.File("src/f", "new");
    tree.File("dst/f", "old");
    tree.File("dst/other", "other");
    std::string target = tree.Path("dst/f");
    ScriptedPresenter presenter;
    presenter.Answer({IDYES});
    presenter.WhileOpen = [&](const ShownBox&) {
        source = tree.Path("nothing");
        target = tree.Path("dst/other");
    };
    FailureRecord failures;
    CopyFileUnderMode(source, target, cmAsk, Prompt(), failures);
    EXPECT_EQ(tree.Read("dst/f"), "new");
    EXPECT_EQ(tree.Read("dst/other"), "other");
}

// In code page 936 the question is GBK around the path's own bytes.
TEST(OverwriteQuestion, IsOneEncodingInTheGbkLocale)
{
    LocaleScope gbk("zh_CN.GBK");
    if (!gbk.Active) GTEST_SKIP() << "the zh_CN.GBK locale is not installed (tools/setup generates it)";
    const std::string target = "/d/\xCE\xC4\xBC\xFE.txt";  // "/d/文件.txt" in GBK
    EXPECT_EQ(OverwriteQuestion(target), "\xCE\xC4\xBC\xFE" + target +
                                             "\xD2\xD1\xB4\xE6\xD4\xDA\xA3\xAC\xCA\xC7\xB7\xF1\xB8\xB2\xB8\xC7\xA3\xBF");
}
