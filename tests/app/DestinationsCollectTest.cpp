// The subfolder collection on the real main window: what IndexDisk appends to
// ListBox2, in which order, which folders it leaves out, and that it repaints
// the list once per folder.

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <csignal>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>
#include "DestinationsFixture.h"
#include "support/Unprivileged.h"

namespace {

// Each test builds folders on disk, calls IndexDisk directly and compares all lines of ListBox2
// with a list worked out beforehand. Directories report their entries in no fixed order, so
// wherever siblings matter the expected lines are built from ReportedSubfolders, not written out.
// ListPaints notes how many lines the list held at each paint, which shows when the walk
// repainted. IndexDisk is given its start folder with a trailing delimiter, and the lines it
// appends carry one too.
class CollectTest : public DestinationsTest {
protected:
    // How many paints of the lines one Repaint of ListBox2 makes.
    static size_t PaintsPerRepaint()
    {
        // The number is measured, not taken to be one, so the paint checks do not depend on how
        // the widget carries out a repaint. The recorder removes itself on return.
        ListPaints paints(*Form1->ListBox2);
        Form1->ListBox2->Repaint();
        return paints.Counts.size();
    }

    // Each number of lines painted PerRepaint times in a row.
    static std::vector<int> Repeated(const std::vector<int>& Counts, size_t PerRepaint)
    {
        std::vector<int> repeated;
        // This insert adds the value PerRepaint times: {1, 2} with 2 becomes {1, 1, 2, 2}.
        for (int count : Counts) repeated.insert(repeated.end(), PerRepaint, count);
        return repeated;
    }

    std::string Dir(const std::string& Rel) const { return Tree.Path(Rel) + "/"; }
};

TEST_F(CollectTest, FoldersComeDepthFirstInTheOrderTheSearchReportsThem)
{
    Tree.Folder("start/B/D");
    Tree.Folder("start/C");
    Tree.File("start/f.txt", "x");
    Tree.File("start/B/g.txt", "x");
    // This has to come before the recorder below is installed, or its own repaint would be counted
    // as one of the walk's.
    const size_t perRepaint = PaintsPerRepaint();
    // With 0 the expected paints would be an empty list, and a walk that never repaints would
    // pass.
    ASSERT_GE(perRepaint, 1u);

    // Each folder before its subfolders; siblings unsorted, as reported.
    std::vector<std::string> expected{Dir("start")};
    for (const std::string& name : ReportedSubfolders(Tree.Path("start"))) {
        expected.push_back(Dir("start/" + name));
        // D follows B directly, before any sibling. If the directory reports C first, the lines
        // are start, C, B, B/D.
        if (name == "B") expected.push_back(Dir("start/B/D"));
    }
    // The start folder, B, C and D make four. Fewer would mean that the folders could not be read
    // and the comparison proves little.
    ASSERT_EQ(expected.size(), 4u);

    ListPaints paints(*Form1->ListBox2);
    Form1->IndexDisk(Dir("start"));
    EXPECT_EQ(Destinations(), expected);
    // Painted at once after each folder, its line already there.
    EXPECT_EQ(paints.Counts, Repeated({1, 2, 3, 4}, perRepaint));
}

struct TakenRow {
    const char* Name;
    const char* Start;  // the start folder, inside the test's tree
    // Builds what lies below the start folder; false when it cannot (no xattrs).
    std::function<bool(TempTree&, const std::string& Start)> Build;
    // No row has more than one expected folder at a level, so the order can be written out here
    // without asking the directory.
    std::vector<std::string> Expected;  // below the start folder, after it
};

TEST_F(CollectTest, SystemFoldersAndWhatIsBelowThemAreLeftOutAndNothingElse)
{
    // The bits are the DOS attributes: 0x2 hidden, 0x4 system, 0x20 archive. They combine, so 0x6
    // is system and hidden, and 0x24 is system and archive. Only the system bit keeps a folder
    // out.
    const auto dos = [](TempTree& T, const std::string& Rel, unsigned Bits) { return T.SetDosAttributes(Rel, Bits); };
    const std::vector<TakenRow> rows = {
        {"dot-folder and what is below it", "r1",
         [](TempTree& T, const std::string& S) { T.Folder(S + "/.hid/inner"); return true; },
         {".hid", ".hid/inner"}},
        {"a name beginning with two dots is an ordinary hidden name", "r2",
         [](TempTree& T, const std::string& S) { T.Folder(S + "/..x"); return true; }, {"..x"}},
        {"DOS hidden", "r3",
         [&](TempTree& T, const std::string& S) { T.Folder(S + "/h/inner"); return dos(T, S + "/h", 0x2); },
         {"h", "h/inner"}},
        {"read-only", "r4",
         [](TempTree& T, const std::string& S) { T.Folder(S + "/ro/inner"); T.Chmod(S + "/ro", 0555); return true; },
         {"ro", "ro/inner"}},
        {"archive", "r5", [&](TempTree& T, const std::string& S) { T.Folder(S + "/ar"); return dos(T, S + "/ar", 0x20); },
         {"ar"}},
        {"system, with a plain folder below", "r6",
         [&](TempTree& T, const std::string& S) { T.Folder(S + "/sys/inner"); return dos(T, S + "/sys", 0x4); }, {}},
        {"system and hidden", "r7",
         [&](TempTree& T, const std::string& S) { T.Folder(S + "/sh"); return dos(T, S + "/sh", 0x6); }, {}},
        {"system one level down", "r8",
         [&](TempTree& T, const std::string& S) { T.Folder(S + "/p/sys/inner"); return dos(T, S + "/p/sys", 0x24); },
         {"p"}},
        {"files, at any depth", "r9",
         [](TempTree& T, const std::string& S) {
             // Plain files, hidden files and files in a subfolder must all add no line; only p is
             // a folder.
             T.File(S + "/f.txt", "x");
             T.File(S + "/.hidden-file", "x");
             T.File(S + "/p/g.txt", "x");
             return true;
         },
         {"p"}},
        {"a start folder marked system and hidden itself", "r10/s",
         [&](TempTree& T, const std::string& S) { T.Folder(S + "/sub"); return dos(T, S, 0x6); }, {"sub"}},
        {"a dot-folder as the start folder", "r11/.start",
         [](TempTree& T, const std::string& S) { T.Folder(S + "/sub"); return true; }, {"sub"}},
    };
    for (const TakenRow& row : rows) {
        SCOPED_TRACE(row.Name);
        Form1->ListBox2->Items->Clear();
        Tree.Folder(row.Start);
        // Only this row is passed over. GTEST_SKIP would leave the test and drop the remaining
        // rows as well.
        if (!row.Build(Tree, row.Start)) {
            std::printf("[  SKIPPED ] %s: user xattrs are not supported here\n", row.Name);
            continue;
        }
        // The start folder is expected in every row, even where it is marked system itself: the
        // attribute counts only for folders found below it.
        std::vector<std::string> expected{Dir(row.Start)};
        for (const std::string& rel : row.Expected) expected.push_back(Dir(std::string(row.Start) + "/" + rel));
        Form1->IndexDisk(Dir(row.Start));
        EXPECT_EQ(Destinations(), expected);
    }
}

// A folder listed already is not appended again, but what lies below it is
// still collected. A line in other letter case names another folder here,
// which hides nothing.
TEST_F(CollectTest, ListedFoldersStayAndTheRestIsAppendedInItsPlace)
{
    Tree.Folder("Start/B/D");
    Tree.Folder("Start/C");
    const std::vector<std::string> order = ReportedSubfolders(Tree.Path("Start"));
    const std::string first = order.at(0);
    const std::string second = order.at(1);
    auto upper = [](std::string S) {
        for (char& c : S) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return S;
    };
    Form1->ListBox2->Items->Add("/elsewhere/");
    Form1->ListBox2->Items->Add(Dir("Start"));
    Form1->ListBox2->Items->Add(Dir("Start/" + first));
    Form1->ListBox2->Items->Add(upper(Dir("Start/" + second)));

    Form1->IndexDisk(Dir("Start"));

    std::vector<std::string> expected{"/elsewhere/", Dir("Start"), Dir("Start/" + first), upper(Dir("Start/" + second))};
    if (first == "B") expected.push_back(Dir("Start/B/D"));
    expected.push_back(Dir("Start/" + second));
    if (second == "B") expected.push_back(Dir("Start/B/D"));
    EXPECT_EQ(Destinations(), expected);
}

TEST_F(CollectTest, ASecondCollectionAppendsNothingAndStillRepaintsOncePerFolder)
{
    Tree.Folder("start/B/D");
    Tree.Folder("start/C");
    const size_t perRepaint = PaintsPerRepaint();
    Form1->IndexDisk(Dir("start"));
    const std::vector<std::string> once = Destinations();
    ASSERT_EQ(once.size(), 4u);

    ListPaints paints(*Form1->ListBox2);
    Form1->IndexDisk(Dir("start"));
    EXPECT_EQ(Destinations(), once);
    // Four folders are visited and the list holds four lines throughout, so each repaint finds 4,
    // not a growing number.
    EXPECT_EQ(paints.Counts, Repeated({4, 4, 4, 4}, perRepaint));
}

TEST_F(CollectTest, ALineWithoutTheTrailingDelimiterIsAnotherEntry)
{
    Tree.Folder("start/sub");
    Form1->ListBox2->Items->Add(Tree.Path("start"));
    Form1->ListBox2->Items->Add(Tree.Path("start/sub"));
    Form1->IndexDisk(Dir("start"));
    // Lines are compared as whole text, so the path with the delimiter is not found among those
    // without it, and both folders are listed a second time.
    EXPECT_EQ(Destinations(),
              (std::vector<std::string>{Tree.Path("start"), Tree.Path("start/sub"), Dir("start"), Dir("start/sub")}));
}

struct LinkRow {
    const char* Name;
    std::function<void(TempTree&)> Build;
    // Below "start", the folders expected in the reported order of start's
    // subfolders, with what each contributes.
    std::function<std::vector<std::string>(const std::string& Subfolder)> Below;
};

TEST_F(CollectTest, LinksAreEnteredButNoFolderOfTheCurrentBranchTwice)
{
    // In the first row back leads to start and self to A, both on the branch being walked, so A
    // alone is added. In the second row L leads to A, which is a sibling and not on the branch, so
    // L and L/inner are added as well as A and A/inner. The back link seen through either is left
    // out again.
    const std::vector<LinkRow> rows = {
        {"links back to the start folder and to the folder itself",
         [](TempTree& T) {
             T.Folder("start/A");
             T.Link("start/A/back", "..");
             T.Link("start/A/self", ".");
         },
         [](const std::string& Sub) { return std::vector<std::string>{Sub}; }},
        {"a link to a sibling is walked as a folder of its own",
         [](TempTree& T) {
             T.Folder("start/A/inner");
             T.Link("start/L", "A");
             T.Link("start/A/back", "..");
         },
         [](const std::string& Sub) { return std::vector<std::string>{Sub, Sub + "/inner"}; }},
    };
    for (const LinkRow& row : rows) {
        SCOPED_TRACE(row.Name);
        // Both rows build a folder named start, so they need separate trees.
        TempTree tree;
        row.Build(tree);
        Form1->ListBox2->Items->Clear();
        std::vector<std::string> expected{tree.Path("start") + "/"};
        for (const std::string& name : ReportedSubfolders(tree.Path("start")))
            for (const std::string& rel : row.Below(name)) expected.push_back(tree.Path("start/" + rel) + "/");
        Form1->IndexDisk(tree.Path("start") + "/");
        EXPECT_EQ(Destinations(), expected);
    }
}

TEST_F(CollectTest, ASubfolderRemovedBeforeItsVisitIsAppendedWithNothingBelow)
{
    Tree.Folder("start/B/inner");
    Tree.Folder("start/C/inner");
    const std::vector<std::string> order = ReportedSubfolders(Tree.Path("start"));
    const std::string later = order.at(1);

    // When the first subfolder's line is painted, the second is already
    // collected; it goes now, with its own subfolder.
    struct RemoveOnPaint : QObject {
        std::function<void()> Remove;
        TListBox* List;
        bool eventFilter(QObject*, QEvent* Event) override
        {
            // Two lines mean the start folder and its first subfolder. The removal happens once:
            // Remove is cleared afterwards, since further paints can find the list at the same
            // length.
            if (Event->type() == QEvent::Paint && List->count() == 2 && Remove) {
                Remove();
                Remove = nullptr;
            }
            // Returning false lets the paint go on to the list.
            return false;
        }
    } remover;
    remover.List = Form1->ListBox2;
    const std::string gone = Tree.Path("start/" + later);
    remover.Remove = [gone] {
        // rmdir removes only empty folders, so inner has to go first. The results are not looked
        // at here; the check after the walk tells whether the folder is gone.
        rmdir((gone + "/inner").c_str());
        rmdir(gone.c_str());
    };
    // A scroll area receives the paints of its contents on the viewport, so a filter on the list
    // itself would miss them.
    Form1->ListBox2->viewport()->installEventFilter(&remover);
    Form1->IndexDisk(Dir("start"));
    Form1->ListBox2->viewport()->removeEventFilter(&remover);

    ASSERT_FALSE(Tree.Exists("start/" + later));
    // The removed folder keeps its line because it was collected together with its sibling. Its
    // inner folder is missing, which leaves four lines where five would otherwise stand.
    EXPECT_EQ(Destinations(), (std::vector<std::string>{Dir("start"), Dir("start/" + order.at(0)),
                                                        Dir("start/" + order.at(0) + "/inner"), Dir("start/" + later)}));
}

TEST_F(CollectTest, ALongCollectionShowsWhatAFullLayoutShowsAndReachesEveryLine)
{
    // Far more folders than the list shows, so most lines are appended out of sight.
    for (int i = 0; i < 120; ++i) Tree.Folder("start/f" + std::to_string(1000 + i));
    TListBox& list = *Form1->ListBox2;
    Form1->IndexDisk(Dir("start"));
    ASSERT_EQ(list.count(), 121);

    // As the walk left it, before the event loop runs again.
    const QImage shown = list.viewport()->grab().toImage();
    // The scroll range and page are kept along with the picture, since lines missing from the
    // layout out of sight would show only in these numbers.
    const int range = list.verticalScrollBar()->maximum();
    const int page = list.verticalScrollBar()->pageStep();
    // A range of 0 would mean that all lines fit, and nothing out of sight would be tested.
    ASSERT_GT(range, 0);

    // A full layout is the yardstick: it must change neither the picture nor the scroll bar.
    list.doItemsLayout();
    EXPECT_EQ(list.viewport()->grab().toImage(), shown);
    EXPECT_EQ(list.verticalScrollBar()->maximum(), range);
    EXPECT_EQ(list.verticalScrollBar()->pageStep(), page);

    // A waiting line is laid out as soon as it is asked for.
    Form1->IndexDisk(Dir("start"));  // nothing new; lines stay laid out
    Tree.Folder("start/zz-last");
    Form1->IndexDisk(Dir("start"));
    ASSERT_EQ(list.count(), 122);
    const QRect last = list.visualItemRect(list.item(121));
    const QRect first = list.visualItemRect(list.item(0));
    // All lines have the same height, so the line with index 121 starts 121 heights below the
    // first. A line not yet laid out would have no such position.
    EXPECT_EQ(last.top() - first.top(), 121 * first.height());
    list.ItemIndex = 121;
    // Item views may put off scrolling until events are handled, so the position is checked only
    // afterwards.
    QApplication::processEvents();
    EXPECT_TRUE(list.viewport()->rect().contains(list.visualItemRect(list.item(121))));
}

TEST_F(CollectTest, AFolderThatCannotBeOpenedIsAppendedWithNothingBelow)
{
    if (!RunningAsRoot()) GTEST_SKIP() << "needs root to run the walk as nobody in a child process";
    Tree.Folder("start/locked/inner");
    Tree.Folder("start/open/inner");
    // The tree's top folder must let other users through, or the child could not even reach start.
    Tree.Chmod("", 0755);
    Tree.Chmod("start/locked", 0);
    std::vector<std::string> expected{Dir("start")};
    for (const std::string& name : ReportedSubfolders(Tree.Path("start"))) {
        expected.push_back(Dir("start/" + name));
        // Only open contributes its subfolder. The list is worked out before the child starts,
        // while the process still has root's rights.
        if (name == "open") expected.push_back(Dir("start/open/inner"));
    }

    // Root reads any folder; nobody cannot open the locked one.
    const std::string start = Dir("start");
    // The walk runs in a child process, where a failed EXPECT would not reach this test's result.
    // The comparison is therefore returned as a number and checked by the parent.
    const int result = RunUnprivileged([&] {
        // A walk that hangs is ended by the alarm signal after 60 seconds, so the parent does not
        // wait forever.
        alarm(60);
        Form1->IndexDisk(start);
        return Destinations() == expected ? 0 : 1;
    });
    EXPECT_EQ(result, 0) << "1: the lines differed; -1: the child could not drop privileges or was killed";
}

}  // namespace
