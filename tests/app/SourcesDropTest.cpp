// Drops onto the source list, sent as Qt's drag events: every path appended
// as dropped, whole and byte for byte, listed or not; the root refused with a
// notice per root; a drop taken while a notice is open handled on its own;
// nothing but ListBox1 takes drops.

#include "SourcesFixture.h"

namespace {

// A file of Tree whose full path is exactly Length bytes, made of folders of
// Fill characters.
std::string PathOfLength(TempTree& Tree, size_t Length, char Fill)
{
    size_t left = Length - Tree.Path().size() - 1;
    std::string rel;
    while (left > 200) {
        rel += std::string(100, Fill) + "/";
        left -= 101;
    }
    rel += std::string(left, Fill);
    return Tree.File(rel);
}

struct DropRow {
    const char* Name;
    std::vector<std::string> Listed;
    std::vector<std::string> Dropped;
    std::vector<std::string> Expected;
    size_t Notices;
};

TEST_F(SourcesTest, EveryDroppedPathIsAppendedAsDroppedAndEveryRootRefused)
{
    const std::string file = Tree.File("a.txt");
    const std::string folder = Tree.Folder("dir");
    const std::string of255 = PathOfLength(Tree, 255, 'f');
    const std::string of300 = PathOfLength(Tree, 300, 'g');
    const std::string notUtf8 = Tree.File("\xff\xfe-name");
    const std::string chinese = Tree.File(Ansi("中文.txt"));
    const std::string specials = Tree.File("100% a#b?c");
    ASSERT_EQ(of255.size(), 255u);
    ASSERT_EQ(of300.size(), 300u);
    const std::vector<DropRow> rows = {
        {"a file, the root and a folder", {}, {file, "/", folder}, {file, folder}, 1},
        {"a listed path is listed again", {file}, {file}, {file, file}, 0},
        {"listed in other case, listed again", {Upper(file)}, {file}, {Upper(file), file}, 0},
        {"one drop naming a path twice", {}, {file, file}, {file, file}, 0},
        {"a folder the browse button added", {folder + "/"}, {folder}, {folder + "/", folder}, 0},
        {"a path of 255 bytes, whole", {}, {of255}, {of255}, 0},
        {"a path of 300 bytes, whole", {}, {of300}, {of300}, 0},
        {"a name that is not UTF-8, byte for byte", {}, {notUtf8}, {notUtf8}, 0},
        {"a Chinese name in the system code page", {}, {chinese}, {chinese}, 0},
        {"escaped characters", {}, {specials}, {specials}, 0},
        {"a path that does not exist", {}, {Tree.Path("gone")}, {Tree.Path("gone")}, 0},
        {"a notice for each root", {}, {"/", file, "/"}, {file}, 2},
    };
    for (const DropRow& row : rows) {
        SCOPED_TRACE(row.Name);
        SetLines(*Form1->ListBox1, row.Listed);
        Boxes.Shown.clear();

        const DropOutcome outcome = DropOn(SourceListDropSite(), row.Dropped);

        EXPECT_TRUE(outcome.Entered);
        EXPECT_TRUE(outcome.Dropped);
        EXPECT_EQ(Sources(), row.Expected);
        ASSERT_EQ(Boxes.Shown.size(), row.Notices);
        for (const ShownBox& box : Boxes.Shown) ExpectDriveRootNotice(box);
    }
}

// The paths after a root wait until its notice has been closed.
TEST_F(SourcesTest, ThePathsAfterARootFollowWhenItsNoticeCloses)
{
    const std::string file = Tree.File("a.txt");
    const std::string folder = Tree.Folder("dir");
    std::vector<std::vector<std::string>> listedWhileOpen;
    Boxes.WhileOpen = [&](const ShownBox&) { listedWhileOpen.push_back(Sources()); };

    DropOn(SourceListDropSite(), {file, "/", folder});

    EXPECT_EQ(listedWhileOpen, std::vector<std::vector<std::string>>{{file}});
    EXPECT_EQ(Sources(), (std::vector<std::string>{file, folder}));
}

// The notice leaves the main window usable: a second drop while it is open
// is handled at once, whole, with its own notice (and a count of its own),
// and then the first drop goes on where it stood.
TEST_F(SourcesTest, ADropWhileANoticeIsOpenIsHandledOnItsOwn)
{
    const std::string a = Tree.File("a"), b = Tree.File("b"), c = Tree.File("c"), d = Tree.File("d"), e = Tree.File("e");
    std::vector<std::vector<std::string>> listedWhileOpen;
    Boxes.WhileOpen = [&](const ShownBox&) {
        listedWhileOpen.push_back(Sources());
        if (listedWhileOpen.size() == 1) {
            const DropOutcome inner = DropOn(SourceListDropSite(), {c, "/", d, e});
            EXPECT_TRUE(inner.Dropped);
        }
    };

    const DropOutcome outer = DropOn(SourceListDropSite(), {a, "/", b});

    EXPECT_TRUE(outer.Dropped);
    EXPECT_EQ(listedWhileOpen, (std::vector<std::vector<std::string>>{{a}, {a, c}}));
    EXPECT_EQ(Sources(), (std::vector<std::string>{a, c, d, e, b}));
    ASSERT_EQ(Boxes.Shown.size(), 2u);
    for (const ShownBox& box : Boxes.Shown) ExpectDriveRootNotice(box);
}

// Only ListBox1 (with its viewport, where Qt delivers its drags, and what
// lies inside it) takes drops; a drop on any other part of the window, the
// help browser included, is refused and changes nothing.
TEST_F(SourcesTest, NothingButTheSourceListTakesDrops)
{
    const std::string file = Tree.File("a.txt");
    std::vector<QWidget*> elsewhere{Form1};
    for (QWidget* widget : Form1->findChildren<QWidget*>()) {
        if (widget != Form1->ListBox1 && !Form1->ListBox1->isAncestorOf(widget)) elsewhere.push_back(widget);
    }
    for (QWidget* target : elsewhere) {
        SCOPED_TRACE(std::string(target->metaObject()->className()) + " " + target->objectName().toStdString());
        const DropOutcome outcome = DropOn(*target, {file});
        EXPECT_FALSE(outcome.Entered);
        EXPECT_FALSE(outcome.Dropped);
    }
    EXPECT_TRUE(Sources().empty());
    EXPECT_TRUE(Form1->ListBox2->Items->Lines_().empty());
    EXPECT_TRUE(Boxes.Shown.empty());

    EXPECT_TRUE(DropOn(*Form1->ListBox1, {file}).Dropped) << "the list's frame takes drops as its viewport does";
    EXPECT_EQ(Sources(), std::vector<std::string>{file});
}

// WMDropFiles is also the main window's own handler of the drop message:
// called with one, it adds the paths as a drop does; any other message goes
// on to the list's own procedure and changes nothing.
TEST_F(SourcesTest, TheDropMessageHandlerTakesOnlyTheDropMessage)
{
    const std::string file = Tree.File("a.txt");
    TMessage drop;
    drop.Msg = WM_DROPFILES;
    drop.WParam = reinterpret_cast<WPARAM>(CreateDropHandle({file, "/"}));

    Form1->WMDropFiles(drop);

    EXPECT_EQ(Sources(), std::vector<std::string>{file});
    EXPECT_EQ(Boxes.Shown.size(), 1u);
    EXPECT_EQ(drop.Result, 0);

    TMessage other;
    other.Msg = 0x0100;
    Form1->WMDropFiles(other);
    EXPECT_EQ(Sources(), std::vector<std::string>{file});
}

}  // namespace
