// The folder tree over the shell namespace: what it lists, when it reads, how
// a re-read keeps the user's place, the paths it gives, and renaming in place.

#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include "ShellTreeTestSupport.h"
#include "rtl/CodePage.h"
#include "support/LocaleGuard.h"
#include "rtl/SysUtils.h"
#include "vcl/QtBridge.h"
#include "vcl/ShellCtrls.h"

namespace {

class ShellTreeTest : public ::testing::Test {
protected:
    // The node reached from the root through the children showing Texts,
    // expanding (and so reading) each node on the way and the node itself.
    QTreeWidgetItem* Walk(TShellTreeView& View, const QStringList& Texts)
    {
        QTreeWidgetItem* node = View.topLevelItem(0);
        for (const QString& text : Texts) {
            node->setExpanded(true);
            node = ChildNamed(&View, node, text);
            if (!node) return nullptr;
        }
        node->setExpanded(true);
        return node;
    }

    void Show(TShellTreeView& View)
    {
        View.resize(260, 160);
        View.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&View));
    }

    std::string HomePath(const std::string& Rel) const { return Env.Home + "/" + Rel; }

    TempTree Tree;
    ShellHome Env{Tree};
};

bool IsSystemFolder(const std::string& Path)
{
    for (const std::string prefix : {"/proc", "/sys", "/dev", "/run"}) {
        if (Path == prefix || Path.rfind(prefix + "/", 0) == 0) return true;
    }
    return false;
}

struct DesktopCase {
    const char* Name;
    // Builds the desktop inside the home folder; gives its path, or "" for none.
    std::function<std::string(TempTree&)> Build;
};

class ShellTreeRootTest : public ShellTreeTest, public ::testing::WithParamInterface<DesktopCase> {};

// The root is the desktop, selected and expanded one level: the home folder,
// the computer, then the desktop's own subfolders in file-manager order.
TEST_P(ShellTreeRootTest, RootIsTheDesktopWithHomeComputerAndItsSubfolders)
{
    const std::string desktop = GetParam().Build(Tree);
    TShellTreeView view;

    ASSERT_EQ(view.topLevelItemCount(), 1);
    QTreeWidgetItem* root = view.topLevelItem(0);
    EXPECT_EQ(root->text(0), QStringLiteral("桌面"));
    EXPECT_TRUE(root->isExpanded());
    EXPECT_TRUE(root->isSelected());
    if (desktop.empty()) {
        EXPECT_EQ(view.Path(), Utf8ToAnsi("桌面"));
        EXPECT_FALSE(view.SelectedIsFileSystemFolder());
        EXPECT_FALSE(DirectoryExists(view.Path()));
        EXPECT_EQ(ChildTexts(root), (QStringList{"home", "计算机"}));
    } else {
        EXPECT_EQ(view.Path(), desktop);
        EXPECT_TRUE(view.SelectedIsFileSystemFolder());
        EXPECT_EQ(ChildTexts(root), (QStringList{"home", "计算机", "a2", "a10", "B"}));
    }
    QTreeWidgetItem* home = ChildNamed(&view, root, "home");
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(TShellTreeView::PathOf(home), Env.Home);
    EXPECT_EQ(home->childCount(), 0) << "read only when first expanded";

    QTreeWidgetItem* computer = ChildNamed(&view, root, "计算机");
    ASSERT_NE(computer, nullptr);
    EXPECT_EQ(computer->childCount(), 0);
    computer->setExpanded(true);
    ASSERT_GE(computer->childCount(), 1);
    EXPECT_EQ(TShellTreeView::PathOf(computer->child(0)), "/");
    for (int i = 0; i < computer->childCount(); ++i) {
        const AnsiString volume = TShellTreeView::PathOf(computer->child(i));
        EXPECT_TRUE(DirectoryExists(volume)) << volume;
        EXPECT_FALSE(IsSystemFolder(volume)) << volume;
    }
}

std::string MakeDesktopFolders(TempTree& Tree, const std::string& Rel)
{
    for (const char* name : {"a10", "a2", "B", ".dot"}) Tree.Folder(Rel + "/" + name);
    Tree.File(Rel + "/note.txt");
    return Tree.Path(Rel);
}

INSTANTIATE_TEST_SUITE_P(Desktops, ShellTreeRootTest,
    ::testing::Values(
        DesktopCase{"DesktopInHome", [](TempTree& t) { return MakeDesktopFolders(t, "home/Desktop"); }},
        DesktopCase{"DesktopNamedByUserDirs",
                    [](TempTree& t) {
                        t.File("config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/桌面\"\n");
                        return MakeDesktopFolders(t, "home/桌面");
                    }},
        DesktopCase{"NoDesktopFolder", [](TempTree&) { return std::string(); }}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Folders only, without dot-folders or DOS-hidden ones, sorted with digits by
// value and letter case ignored.
TEST_F(ShellTreeTest, ListsVisibleFoldersInFileManagerOrder)
{
    for (const char* name : {"a10", "a2", "A1", "b", "B2", "10", "9", ".dot", "dos-hidden", "dos-system"})
        Tree.Folder(std::string("home/") + name);
    Tree.File("home/file.txt");
    const bool xattrs = Tree.SetDosAttributes("home/dos-hidden", 0x2) && Tree.SetDosAttributes("home/dos-system", 0x4);
    TShellTreeView view;

    QTreeWidgetItem* home = Walk(view, {"home"});
    ASSERT_NE(home, nullptr);
    QStringList expected{"9", "10", "A1", "a2", "a10", "b", "B2", "dos-system"};
    if (!xattrs) expected.insert(7, "dos-hidden");
    EXPECT_EQ(ChildTexts(home), expected);
}

// A folder's children are read at its first expansion and not again until a
// re-read, as the tree watches nothing.
TEST_F(ShellTreeTest, ReadsChildrenOnFirstExpansionOnly)
{
    Tree.Folder("home/x");
    TShellTreeView view;
    QTreeWidgetItem* home = Walk(view, {"home"});
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(ChildTexts(home), QStringList{"x"});

    Tree.Folder("home/y");
    home->setExpanded(false);
    home->setExpanded(true);
    EXPECT_EQ(ChildTexts(home), QStringList{"x"});

    view.RefreshRoot();
    home = Walk(view, {"home"});
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(ChildTexts(home), (QStringList{"x", "y"}));
}

// A re-read lists new folders and drops removed ones while the expanded
// folders, the selection and the top visible folder stay as they were.
TEST_F(ShellTreeTest, RefreshKeepsExpandedSelectedAndTopFolders)
{
    char name[8];
    for (int i = 0; i < 40; ++i) {
        std::snprintf(name, sizeof name, "f%02d", i);
        Tree.Folder(std::string("home/") + name);
    }
    Tree.Folder("home/keep/inner/deep");
    Tree.Folder("home/keep/closed/below");
    Tree.Folder("home/gone");
    TShellTreeView view;
    Show(view);
    QTreeWidgetItem* inner = Walk(view, {"home", "keep", "inner"});
    ASSERT_NE(inner, nullptr);
    inner->setExpanded(true);
    view.setCurrentItem(inner);
    view.scrollToItem(ChildNamed(&view, Walk(view, {"home"}), "f05"), QAbstractItemView::PositionAtTop);
    ASSERT_EQ(view.itemAt(0, 0)->text(0), "f05");

    Tree.Folder("home/new");
    Tree.Folder("home/keep/inner/added");
    ASSERT_EQ(std::remove(HomePath("gone").c_str()), 0);
    std::vector<Qt::CursorShape> cursorsWhileExpanding;
    QObject::connect(&view, &QTreeWidget::itemExpanded, [&] {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        cursorsWhileExpanding.push_back(cursor ? cursor->shape() : Qt::ArrowCursor);
    });
    view.RefreshRoot();

    ASSERT_EQ(view.topLevelItemCount(), 1);
    EXPECT_EQ(view.Path(), HomePath("keep/inner"));
    QTreeWidgetItem* home = view.topLevelItem(0)->child(0);
    ASSERT_EQ(home->text(0), "home");
    ASSERT_TRUE(home->isExpanded());
    EXPECT_NE(ChildNamed(&view, home, "new"), nullptr);
    EXPECT_EQ(ChildNamed(&view, home, "gone"), nullptr);
    QTreeWidgetItem* keep = ChildNamed(&view, home, "keep");
    ASSERT_NE(keep, nullptr);
    EXPECT_TRUE(keep->isExpanded());
    QTreeWidgetItem* closed = ChildNamed(&view, keep, "closed");
    ASSERT_NE(closed, nullptr);
    EXPECT_FALSE(closed->isExpanded());
    QTreeWidgetItem* freshInner = ChildNamed(&view, keep, "inner");
    ASSERT_NE(freshInner, nullptr);
    EXPECT_TRUE(freshInner->isExpanded());
    EXPECT_EQ(ChildTexts(freshInner), (QStringList{"added", "deep"}));
    ASSERT_NE(view.itemAt(0, 0), nullptr);
    EXPECT_EQ(view.itemAt(0, 0)->text(0), "f05");

    EXPECT_FALSE(cursorsWhileExpanding.empty());
    for (Qt::CursorShape shape : cursorsWhileExpanding) EXPECT_EQ(shape, Qt::WaitCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// The cursor that showed before a re-read shows after it, whoever set it.
TEST_F(ShellTreeTest, RefreshPutsBackTheCursorItFound)
{
    TShellTreeView view;
    view.RefreshRoot();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    view.RefreshRoot();
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);
    QGuiApplication::restoreOverrideCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

struct LostSelectionCase {
    const char* Name;
    const char* Removed;  // relative to home, removed before the re-read; nullptr for none
    bool SelectFirst;
};

class ShellTreeLostSelectionTest : public ShellTreeTest, public ::testing::WithParamInterface<LostSelectionCase> {};

// A selection whose folder is gone, or no selection at all, leaves nothing
// selected after the re-read.
TEST_P(ShellTreeLostSelectionTest, NothingSelectedAfterRefresh)
{
    Tree.Folder("home/a/b");
    TShellTreeView view;
    QTreeWidgetItem* b = Walk(view, {"home", "a", "b"});
    ASSERT_NE(b, nullptr);
    if (GetParam().SelectFirst) view.setCurrentItem(b);
    else view.clearSelection();
    if (GetParam().Removed) {
        ASSERT_GT(std::filesystem::remove_all(HomePath(GetParam().Removed)), 0u);
    }

    view.RefreshRoot();

    EXPECT_TRUE(view.selectedItems().isEmpty());
    EXPECT_EQ(view.Path(), "");
    EXPECT_FALSE(view.SelectedIsFileSystemFolder());
}

INSTANTIATE_TEST_SUITE_P(Cases, ShellTreeLostSelectionTest,
    ::testing::Values(LostSelectionCase{"SelectedFolderDeleted", "a/b", true},
                      LostSelectionCase{"ParentOfSelectedDeleted", "a", true},
                      LostSelectionCase{"NothingWasSelected", nullptr, false}),
    [](const auto& Info) { return std::string(Info.param.Name); });

struct PathCase {
    const char* Name;
    QStringList Walk;  // from the root; empty: nothing selected
    std::function<AnsiString(const std::string& Home)> Expected;
    bool FileSystem;
};

class ShellTreePathTest : public ShellTreeTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(ShellTreePathTest, PathOfTheSelection)
{
    TShellTreeView view;
    if (GetParam().Walk.isEmpty()) view.clearSelection();
    else {
        QTreeWidgetItem* node = Walk(view, GetParam().Walk);
        ASSERT_NE(node, nullptr);
        view.setCurrentItem(node);
    }
    EXPECT_EQ(view.Path(), GetParam().Expected(Env.Home));
    EXPECT_EQ(view.SelectedIsFileSystemFolder(), GetParam().FileSystem);
    if (!GetParam().FileSystem) {
        EXPECT_FALSE(DirectoryExists(view.Path()));
    }
}

INSTANTIATE_TEST_SUITE_P(Nodes, ShellTreePathTest,
    ::testing::Values(
        PathCase{"HomeFolder", {"home"}, [](const std::string& h) { return h; }, true},
        PathCase{"FileSystemRoot", {"计算机", "/"}, [](const std::string&) { return AnsiString("/"); }, true},
        PathCase{"VirtualComputer", {"计算机"}, [](const std::string&) { return Utf8ToAnsi("计算机"); }, false},
        PathCase{"NothingSelected", {}, [](const std::string&) { return AnsiString(); }, false}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// A name that is not valid in the code page is shown with a replacement
// character but kept byte for byte in the path, also below it.
TEST_F(ShellTreeTest, NonUtf8NameKeptByteForByte)
{
    const std::string bad = "bad\xff\xfe";
    Tree.Folder("home/" + bad + "/inner");
    TShellTreeView view;
    QTreeWidgetItem* node = Walk(view, {"home", ToQString(bad)});
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->text(0).contains(QChar::ReplacementCharacter));
    view.setCurrentItem(node);
    EXPECT_EQ(view.Path(), HomePath(bad));
    EXPECT_TRUE(DirectoryExists(view.Path()));

    QTreeWidgetItem* inner = Walk(view, {"home", ToQString(bad), "inner"});
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(TShellTreeView::PathOf(inner), HomePath(bad + "/inner"));
}

// A right click selects the folder under the mouse.
TEST_F(ShellTreeTest, RightClickSelects)
{
    TShellTreeView view;
    Show(view);
    QTreeWidgetItem* home = Walk(view, {"home"});
    ASSERT_NE(home, nullptr);
    QTest::mouseClick(view.viewport(), Qt::RightButton, {}, view.visualItemRect(home).center());
    EXPECT_EQ(view.Path(), Env.Home);
}

struct CollapseCase {
    const char* Name;
    QStringList Selected;   // walked from the root and selected
    QStringList Collapsed;  // walked from the root and collapsed
    std::function<void(TShellTreeView&, QTreeWidgetItem*)> Collapse;
    QStringList Expected;   // the selection afterwards
};

class ShellTreeCollapseTest : public ShellTreeTest, public ::testing::WithParamInterface<CollapseCase> {};

// Collapsing a folder above the selected one selects the collapsed folder, so
// the selection is never on a folder out of sight; a re-read keeps it there.
TEST_P(ShellTreeCollapseTest, SelectionStaysInSight)
{
    Tree.Folder("home/A/B/C");
    Tree.Folder("home/Z/z");
    TShellTreeView view;
    Show(view);
    QTreeWidgetItem* selected = Walk(view, GetParam().Selected);
    ASSERT_NE(selected, nullptr);
    Walk(view, {"home", "Z"});
    view.setCurrentItem(selected);
    QTreeWidgetItem* collapsed = Walk(view, GetParam().Collapsed);
    ASSERT_NE(collapsed, nullptr);

    GetParam().Collapse(view, collapsed);

    ASSERT_FALSE(collapsed->isExpanded());
    const AnsiString expected = HomePath(GetParam().Expected.mid(1).join(u'/').toStdString());
    EXPECT_EQ(view.Path(), expected);
    ASSERT_EQ(view.selectedItems().size(), 1);
    QTreeWidgetItem* shown = view.selectedItems().first();
    for (QTreeWidgetItem* parent = shown->parent(); parent; parent = parent->parent()) EXPECT_TRUE(parent->isExpanded());
    EXPECT_EQ(view.currentItem(), shown);

    view.RefreshRoot();
    EXPECT_EQ(view.Path(), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShellTreeCollapseTest,
    ::testing::Values(
        CollapseCase{"ParentByItsButton", {"home", "A", "B"}, {"home", "A"},
                     [](TShellTreeView& V, QTreeWidgetItem* N) { ClickExpander(V, N); }, {"home", "A"}},
        CollapseCase{"GrandparentByItsButton", {"home", "A", "B", "C"}, {"home", "A"},
                     [](TShellTreeView& V, QTreeWidgetItem* N) { ClickExpander(V, N); }, {"home", "A"}},
        CollapseCase{"ParentFromCode", {"home", "A", "B"}, {"home", "A"},
                     [](TShellTreeView&, QTreeWidgetItem* N) { N->setExpanded(false); }, {"home", "A"}},
        CollapseCase{"TheSelectedFolderItself", {"home", "A"}, {"home", "A"},
                     [](TShellTreeView& V, QTreeWidgetItem* N) { ClickExpander(V, N); }, {"home", "A"}},
        CollapseCase{"AFolderBesideTheSelection", {"home", "A", "B"}, {"home", "Z"},
                     [](TShellTreeView& V, QTreeWidgetItem* N) { ClickExpander(V, N); }, {"home", "A", "B"}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// The selected folder is found again by a re-read also where its branch was
// closed without the tree being told, so that the re-read does not read it
// afresh: it is read, opened down to the folder and the folder selected.
TEST_F(ShellTreeTest, RefreshSelectsAgainAFolderInAClosedBranch)
{
    Tree.Folder("home/A/B/C");
    TShellTreeView view;
    Show(view);
    QTreeWidgetItem* c = Walk(view, {"home", "A", "B", "C"});
    ASSERT_NE(c, nullptr);
    view.setCurrentItem(c);
    {
        const QSignalBlocker untold(view);
        view.collapseAll();
    }

    view.RefreshRoot();

    EXPECT_EQ(view.Path(), HomePath("A/B/C"));
    QTreeWidgetItem* fresh = view.selectedItems().value(0);
    ASSERT_NE(fresh, nullptr);
    for (QTreeWidgetItem* parent = fresh->parent(); parent; parent = parent->parent()) EXPECT_TRUE(parent->isExpanded());
}

// Ctrl with a click or Space on the selected folder, or a click beside the
// folders, leaves it selected: the tree always has a folder selected.
TEST_F(ShellTreeTest, TheSelectedFolderCannotBeDeselected)
{
    struct Row {
        const char* Name;
        std::function<void(TShellTreeView&, QTreeWidgetItem*)> Act;
    };
    const std::vector<Row> rows = {
        {"Ctrl+click", [](TShellTreeView& V, QTreeWidgetItem* N) {
             QTest::mouseClick(V.viewport(), Qt::LeftButton, Qt::ControlModifier, V.visualItemRect(N).center());
         }},
        {"Ctrl+Space", [](TShellTreeView& V, QTreeWidgetItem*) {
             V.setFocus();
             QTest::keyClick(&V, Qt::Key_Space, Qt::ControlModifier);
         }},
        {"click below the folders", [](TShellTreeView& V, QTreeWidgetItem*) {
             QTest::mouseClick(V.viewport(), Qt::LeftButton, {}, QPoint(5, V.viewport()->height() - 5));
         }},
    };
    TShellTreeView view;
    Show(view);
    QTreeWidgetItem* home = Walk(view, {"home"});
    ASSERT_NE(home, nullptr);
    home->setExpanded(false);
    ASSERT_EQ(view.itemAt(5, view.viewport()->height() - 5), nullptr);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        view.setCurrentItem(home);
        row.Act(view, home);
        EXPECT_TRUE(home->isSelected());
        EXPECT_EQ(view.Path(), Env.Home);
    }
}

class ShellTreeRenameTest : public ShellTreeTest {
protected:
    // Renames Node in place as a user does (F2, type, Enter); false when no editor opened.
    bool RenameInPlace(TShellTreeView& View, QTreeWidgetItem* Node, const QString& Text)
    {
        View.setCurrentItem(Node);
        View.setFocus();
        QTest::keyClick(&View, Qt::Key_F2);
        auto* editor = View.findChild<QLineEdit*>();
        if (!editor || !editor->isVisible()) return false;
        editor->setText(Text);
        QTest::keyClick(editor, Qt::Key_Return);
        // The delegate commits from a queued call.
        QCoreApplication::processEvents();
        return true;
    }
};

// Renaming in place renames the folder on disk; the node and the nodes below
// it then stand for the new path.
TEST_F(ShellTreeRenameTest, RenamesTheFolderOnDisk)
{
    REQUIRE_CHINESE_CODE_PAGE();
    Tree.Folder("home/old/kid");
    TShellTreeView view;
    Show(view);
    QTreeWidgetItem* old = Walk(view, {"home", "old"});
    ASSERT_NE(old, nullptr);
    old->setExpanded(true);
    ASSERT_EQ(old->childCount(), 1);

    ASSERT_TRUE(RenameInPlace(view, old, "新的 name"));

    const std::string renamed = HomePath(Utf8ToAnsi("新的 name"));
    EXPECT_FALSE(Tree.Exists("home/old"));
    EXPECT_TRUE(DirectoryExists(renamed + "/kid"));
    EXPECT_EQ(old->text(0), "新的 name");
    EXPECT_EQ(view.Path(), renamed);
    EXPECT_EQ(TShellTreeView::PathOf(old->child(0)), renamed + "/kid");
}

struct FailedRenameCase {
    const char* Name;
    QString NewName;
};

class ShellTreeFailedRenameTest : public ShellTreeRenameTest, public ::testing::WithParamInterface<FailedRenameCase> {};

// A rename that cannot be done leaves the folder, the other folders and the
// shown name as they were (an empty folder of the new name is not replaced).
TEST_P(ShellTreeFailedRenameTest, PutsTheOldNameBack)
{
    Tree.Folder("home/old/kid");
    Tree.Folder("home/taken");
    TShellTreeView view;
    Show(view);
    QTreeWidgetItem* old = Walk(view, {"home", "old"});
    ASSERT_NE(old, nullptr);

    ASSERT_TRUE(RenameInPlace(view, old, GetParam().NewName));

    EXPECT_EQ(old->text(0), "old");
    EXPECT_EQ(view.Path(), HomePath("old"));
    EXPECT_TRUE(Tree.IsFolder("home/old/kid"));
    EXPECT_TRUE(Tree.IsFolder("home/taken"));
    EXPECT_TRUE(Tree.List("home/taken").empty());
    EXPECT_EQ(Tree.List("home"), (std::vector<std::string>{"old", "taken"}));
}

INSTANTIATE_TEST_SUITE_P(Names, ShellTreeFailedRenameTest,
    ::testing::Values(FailedRenameCase{"NameOfAnEmptyFolder", "taken"}, FailedRenameCase{"WithSeparator", "a/b"},
                      FailedRenameCase{"Empty", ""}, FailedRenameCase{"DotDot", ".."}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// In a GBK system code page the names on disk are GBK bytes: the tree shows
// them decoded, gives them back byte for byte, and renames to GBK bytes.
TEST_F(ShellTreeRenameTest, GbkNamesShownDecodedAndKeptAsBytes)
{
    REQUIRE_LOCALE(locale, "zh_CN.GBK");
    const std::string documents = "\xce\xc4\xb5\xb5";  // 文档
    Tree.Folder("home/" + documents + "/kid");
    TShellTreeView view;
    Show(view);
    QTreeWidgetItem* node = Walk(view, {"home", "文档"});
    ASSERT_NE(node, nullptr);
    view.setCurrentItem(node);
    EXPECT_EQ(view.Path(), HomePath(documents));
    EXPECT_EQ(TShellTreeView::PathOf(Walk(view, {"计算机"})), "\xbc\xc6\xcb\xe3\xbb\xfa");  // 计算机

    ASSERT_TRUE(RenameInPlace(view, node, "新名"));
    EXPECT_TRUE(Tree.IsFolder("home/\xd0\xc2\xc3\xfb/kid"));
    EXPECT_EQ(view.Path(), HomePath("\xd0\xc2\xc3\xfb"));
}

// The root, the home folder and the computer are places, not folders to rename.
TEST_F(ShellTreeRenameTest, PlacesCannotBeRenamed)
{
    TShellTreeView view;
    Show(view);
    for (const QStringList& walk : {QStringList{}, QStringList{"home"}, QStringList{"计算机"}, QStringList{"计算机", "/"}}) {
        QTreeWidgetItem* node = Walk(view, walk);
        ASSERT_NE(node, nullptr);
        EXPECT_FALSE(RenameInPlace(view, node, "renamed")) << node->text(0).toStdString();
    }
    EXPECT_TRUE(DirectoryExists(Env.Home));
}

}  // namespace
