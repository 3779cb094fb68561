/*
 * Each tree node carries its folder record in item data: MakeNode writes it, FolderOf reads it
 * back, and paths, refresh and rename work from it. Children are read from the disk once, when a
 * node is first expanded, refreshed or passed through on the way to a remembered folder. Refresh
 * replaces a node by a fresh one, carries the expansion over and then finds the selection and
 * scroll position again by key. A rename changes the disk first and the stored keys after it.
 */
#include "vcl/ShellCtrls.h"

#include <QFileIconProvider>
#include <QGuiApplication>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include "vcl/QtBridge.h"

namespace {

// Data roles on column 0. MakeNode sets the key and the kind; ReadRole stays unset, which reads as
// false, until ReadChildren has run for the node.
constexpr int KeyRole = Qt::UserRole;
constexpr int KindRole = Qt::UserRole + 1;
constexpr int ReadRole = Qt::UserRole + 2;

QIcon IconFor(ShellNodeKind Kind)
{
    static const QFileIconProvider provider;
    switch (Kind) {
    case ShellNodeKind::Desktop: return provider.icon(QAbstractFileIconProvider::Desktop);
    case ShellNodeKind::Computer: return provider.icon(QAbstractFileIconProvider::Computer);
    case ShellNodeKind::Volume: return provider.icon(QAbstractFileIconProvider::Drive);
    default: return provider.icon(QAbstractFileIconProvider::Folder);
    }
}

// The override cursor is a stack: what was showing before comes back with the pop.
class HourGlass {
public:
    HourGlass() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~HourGlass() { QGuiApplication::restoreOverrideCursor(); }
    HourGlass(const HourGlass&) = delete;
    HourGlass& operator=(const HourGlass&) = delete;
};

// A name that stands for one entry of the same folder.
bool IsPlainName(const AnsiString& Name)
{
    // The name gets joined to the parent's path, so a separator would move the folder elsewhere,
    // and a zero byte would end the C string early and cut the name.
    return !Name.empty() && Name != "." && Name != ".." && Name.find(PathDelim) == AnsiString::npos
        && Name.find('\0') == AnsiString::npos;
}

// Plain rename() would silently replace an empty folder that has the new name.
bool RenameFolder(const AnsiString& From, const AnsiString& To)
{
    if (renameat2(AT_FDCWD, From.c_str(), AT_FDCWD, To.c_str(), RENAME_NOREPLACE) == 0) return true;
    // EINVAL comes from a file system without RENAME_NOREPLACE, ENOSYS from a kernel without the
    // call. Another error, such as EEXIST for a taken name, is final.
    if (errno != EINVAL && errno != ENOSYS) return false;
    struct stat st;
    // lstat does not follow links, so a dangling symbolic link also counts as a taken name.
    if (lstat(To.c_str(), &st) == 0) return false;
    return std::rename(From.c_str(), To.c_str()) == 0;
}

}  // namespace

// Renaming goes to the disk instead of into the model, so a failed rename
// leaves the old name showing.
class ShellTreeRenameDelegate : public QStyledItemDelegate {
public:
    explicit ShellTreeRenameDelegate(TShellTreeView* Tree) : QStyledItemDelegate(Tree), Tree(Tree) {}

    void setModelData(QWidget* Editor, QAbstractItemModel*, const QModelIndex& Index) const override
    {
        if (auto* edit = qobject_cast<QLineEdit*>(Editor)) Tree->RenameNode(Tree->itemFromIndex(Index), edit->text());
    }

private:
    TShellTreeView* Tree;
};

TShellTreeView::TShellTreeView(QWidget* Parent) : QTreeWidget(Parent)
{
    setColumnCount(1);
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setIndentation(19);
    setSelectionMode(SingleSelection);
    setUniformRowHeights(true);
    // No shell context menu here; a right click only selects.
    setContextMenuPolicy(Qt::PreventContextMenu);
    setEditTriggers(EditKeyPressed | SelectedClicked);
    setItemDelegate(new ShellTreeRenameDelegate(this));
    // Connected before the root is expanded below. ExpandNode reads first and then fires this too;
    // the second ReadChildren returns at once.
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* Node) { ReadChildren(Node); });
    connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* Node) { SelectIfOverSelection(Node); });

    QTreeWidgetItem* root = MakeNode(DesktopFolder());
    addTopLevelItem(root);
    ExpandNode(root);
    setCurrentItem(root);
}

AnsiString TShellTreeView::Path() const
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? AnsiString() : PathOf(selected.first());
}

bool TShellTreeView::SelectedIsFileSystemFolder() const
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return !selected.isEmpty() && IsFileSystemFolder(selected.first());
}

AnsiString TShellTreeView::PathOf(const QTreeWidgetItem* Node)
{
    const ShellFolder folder = FolderOf(Node);
    return folder.IsFileSystem() ? folder.Key : FromQString(folder.DisplayName);
}

bool TShellTreeView::IsFileSystemFolder(const QTreeWidgetItem* Node)
{
    return FolderOf(Node).IsFileSystem();
}

QTreeWidgetItem* TShellTreeView::MakeNode(const ShellFolder& Folder) const
{
    auto* node = new QTreeWidgetItem;
    node->setText(0, Folder.DisplayName);
    node->setIcon(0, IconFor(Folder.Kind));
    node->setData(0, KeyRole, QByteArray::fromStdString(Folder.Key));
    node->setData(0, KindRole, static_cast<int>(Folder.Kind));
    // Whether a folder has subfolders is known once it is read.
    node->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (Folder.Kind == ShellNodeKind::Folder) flags |= Qt::ItemIsEditable;
    node->setFlags(flags);
    return node;
}

ShellFolder TShellTreeView::FolderOf(const QTreeWidgetItem* Node)
{
    return {static_cast<ShellNodeKind>(Node->data(0, KindRole).toInt()),
            Node->data(0, KeyRole).toByteArray().toStdString(), Node->text(0)};
}

void TShellTreeView::ReadChildren(QTreeWidgetItem* Node)
{
    // Collapsing and expanding again does not look at the disk. Refresh gets the current children
    // by starting from a new node, whose ReadRole is unset.
    if (Node->data(0, ReadRole).toBool()) return;
    Node->setData(0, ReadRole, true);
    QList<QTreeWidgetItem*> children;
    for (const ShellFolder& child : ChildFolders(FolderOf(Node))) children.append(MakeNode(child));
    Node->addChildren(children);
    Node->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

void TShellTreeView::ExpandNode(QTreeWidgetItem* Node)
{
    ReadChildren(Node);
    Node->setExpanded(true);
}

void TShellTreeView::RefreshRoot()
{
    Refresh(topLevelItem(0));
}

void TShellTreeView::Refresh(QTreeWidgetItem* Node)
{
    if (!Node) return;
    // Both places are remembered as key lists, because deleting Node below can destroy the items
    // these pointers refer to.
    const QTreeWidgetItem* top = TopVisibleNode();
    const QByteArrayList topIdentity = top ? IdentityOf(top) : QByteArrayList();
    const QList<QTreeWidgetItem*> selected = selectedItems();
    const QByteArrayList selectedIdentity = selected.isEmpty() ? QByteArrayList() : IdentityOf(selected.first());
    HourGlass hourGlass;

    QTreeWidgetItem* parent = Node->parent();
    QTreeWidgetItem* fresh = MakeNode(FolderOf(Node));
    // The fresh node must be in the tree before CarryExpansion, as setExpanded has no effect on an
    // item outside a view. With Node at index 2 it goes in at 3 and moves to 2 once Node is
    // deleted.
    if (parent) parent->insertChild(parent->indexOfChild(Node) + 1, fresh);
    else insertTopLevelItem(indexOfTopLevelItem(Node) + 1, fresh);
    ReadChildren(fresh);
    CarryExpansion(Node, fresh);
    // This has to precede the lookups below: the old and the fresh node have the same key, and
    // ChildByKey would return the old one, which stands first.
    delete Node;

    QTreeWidgetItem* reselected = selectedIdentity.isEmpty() ? nullptr : RevealByIdentity(selectedIdentity);
    // Deleting the selected item can make Qt pick another one. If the remembered folder is gone,
    // nothing stays selected.
    setCurrentItem(reselected);
    if (!reselected) clearSelection();
    // Done last, since making an item current can scroll the view. FindByIdentity neither reads
    // nor expands folders, so a top folder that vanished is simply not scrolled to.
    if (QTreeWidgetItem* newTop = topIdentity.isEmpty() ? nullptr : FindByIdentity(topIdentity))
        scrollToItem(newTop, PositionAtTop);
}

// Parents before their children, so a folder's fresh node exists by the time
// its expanded subfolders are looked for.
void TShellTreeView::CarryExpansion(const QTreeWidgetItem* Old, QTreeWidgetItem* Fresh)
{
    // A collapsed subfolder stays unread, so its fresh node has no children to match and folders
    // expanded beneath it are not carried over.
    if (Old->isExpanded()) ExpandNode(Fresh);
    for (int i = 0; i < Old->childCount(); ++i) {
        const QTreeWidgetItem* oldChild = Old->child(i);
        const QByteArray key = oldChild->data(0, KeyRole).toByteArray();
        for (int j = 0; j < Fresh->childCount(); ++j) {
            if (Fresh->child(j)->data(0, KeyRole).toByteArray() == key) {
                CarryExpansion(oldChild, Fresh->child(j));
                break;
            }
        }
    }
}

void TShellTreeView::SelectIfOverSelection(QTreeWidgetItem* Collapsed)
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    if (selected.isEmpty()) return;
    // Starts at the parent, so collapsing the selected folder itself changes nothing. With a/b/c
    // selected, collapsing a walks b, then a, and selects a.
    for (const QTreeWidgetItem* node = selected.first()->parent(); node; node = node->parent()) {
        if (node == Collapsed) {
            setCurrentItem(Collapsed);
            return;
        }
    }
}

QItemSelectionModel::SelectionFlags TShellTreeView::selectionCommand(const QModelIndex& Index, const QEvent* Event) const
{
    // Qt's single selection lets a click beside the folders, or Ctrl with a
    // click or Space, take the selection away.
    const QItemSelectionModel::SelectionFlags command = QTreeWidget::selectionCommand(Index, Event);
    if (!Index.isValid() || command.testFlag(QItemSelectionModel::Deselect)) return QItemSelectionModel::NoUpdate;
    return command;
}

// The key alone is not enough: a folder reached both through home and through the file system root
// is two nodes with one key. Prepending on the way up puts the root's key first, the order in
// which the lookups descend.
QByteArrayList TShellTreeView::IdentityOf(const QTreeWidgetItem* Node)
{
    QByteArrayList identity;
    for (; Node; Node = Node->parent()) identity.prepend(Node->data(0, KeyRole).toByteArray());
    return identity;
}

// The child of Node (of the top level for nullptr) that has Key.
QTreeWidgetItem* TShellTreeView::ChildByKey(QTreeWidgetItem* Node, const QByteArray& Key) const
{
    const int count = Node ? Node->childCount() : topLevelItemCount();
    for (int i = 0; i < count; ++i) {
        QTreeWidgetItem* child = Node ? Node->child(i) : topLevelItem(i);
        if (child->data(0, KeyRole).toByteArray() == Key) return child;
    }
    return nullptr;
}

QTreeWidgetItem* TShellTreeView::FindByIdentity(const QByteArrayList& Identity) const
{
    QTreeWidgetItem* node = nullptr;
    for (const QByteArray& key : Identity) {
        node = ChildByKey(node, key);
        if (!node) return nullptr;
    }
    return node;
}

QTreeWidgetItem* TShellTreeView::RevealByIdentity(const QByteArrayList& Identity)
{
    QTreeWidgetItem* node = nullptr;
    for (const QByteArray& key : Identity) {
        if (node) ReadChildren(node);
        node = ChildByKey(node, key);
        if (!node) return nullptr;
    }
    // Identity must hold at least one key, or node is still nullptr here; Refresh checks that. The
    // parents were read in the loop, so expanding them causes no further disk access.
    for (QTreeWidgetItem* parent = node->parent(); parent; parent = parent->parent()) parent->setExpanded(true);
    return node;
}

QTreeWidgetItem* TShellTreeView::TopVisibleNode() const
{
    return itemAt(viewport()->rect().topLeft());
}

void TShellTreeView::RenameNode(QTreeWidgetItem* Node, const QString& NewText)
{
    if (!Node || !IsFileSystemFolder(Node)) return;
    const AnsiString oldPath = PathOf(Node);
    const AnsiString oldName = ExtractFileName(oldPath);
    const AnsiString newName = FromQString(NewText);
    if (newName == oldName) return;
    // A text the code page cannot hold would be renamed to something else than shown.
    if (!IsPlainName(newName) || ToQString(newName) != NewText) return;
    // /home/u/old has 11 bytes and its name 3, so the first 8, /home/u/, are kept and the new name
    // is appended.
    const AnsiString newPath = oldPath.substr(0, oldPath.size() - oldName.size()) + newName;
    if (!RenameFolder(oldPath, newPath)) return;

    Node->setText(0, NewText);
    const QByteArray oldPrefix = QByteArray::fromStdString(oldPath);
    const QByteArray newPrefix = QByteArray::fromStdString(newPath);
    QList<QTreeWidgetItem*> pending{Node};
    while (!pending.isEmpty()) {
        QTreeWidgetItem* node = pending.takeLast();
        const QByteArray key = node->data(0, KeyRole).toByteArray();
        // Keys are full paths, so later reads would look under the old path if they did not
        // follow. With /home/u/old renamed to /home/u/new, the key /home/u/old/sub keeps what
        // comes after 11 bytes, /sub, and becomes /home/u/new/sub. Subfolders not read yet get
        // their keys from the new path when they are read.
        node->setData(0, KeyRole, newPrefix + key.mid(oldPrefix.size()));
        for (int i = 0; i < node->childCount(); ++i) pending.append(node->child(i));
    }
}
