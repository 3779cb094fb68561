#pragma once
// TShellTreeView: the folder tree over the shell's namespace. The desktop is its
// single root; it lists folders only, without hidden ones, reads a folder's
// children when the folder is first expanded, and watches nothing. As a shell
// tree, it keeps the selection on a folder the user can see: collapsing a
// folder above the selected one selects the collapsed folder, and the
// selected folder cannot be deselected.

#include <QByteArrayList>
#include <QTreeWidget>
#include "rtl/AnsiString.h"
#include "vcl/ShellNamespace.h"

class TShellTreeView : public QTreeWidget {
    Q_OBJECT

public:
    // Builds the root, expands it one level and selects it.
    explicit TShellTreeView(QWidget* Parent = nullptr);

    // The selected folder: a file-system folder's full path as bytes; for any
    // other folder its display name, which is no existing folder; empty when
    // nothing is selected.
    AnsiString Path() const;
    bool SelectedIsFileSystemFolder() const;

    // What Path() gives for Node.
    static AnsiString PathOf(const QTreeWidgetItem* Node);
    static bool IsFileSystemFolder(const QTreeWidgetItem* Node);

    // Re-reads Node and what lies below it from the disk: folders created since
    // are listed and removed ones vanish, while the expanded folders, the
    // selected folder and the top visible folder are kept where they still exist.
    void Refresh(QTreeWidgetItem* Node);
    // Refresh of the root.
    void RefreshRoot();

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& Index, const QEvent* Event) const override;

private:
    friend class ShellTreeRenameDelegate;

    QTreeWidgetItem* MakeNode(const ShellFolder& Folder) const;
    static ShellFolder FolderOf(const QTreeWidgetItem* Node);
    void ReadChildren(QTreeWidgetItem* Node);
    void ExpandNode(QTreeWidgetItem* Node);
    void CarryExpansion(const QTreeWidgetItem* Old, QTreeWidgetItem* Fresh);
    void SelectIfOverSelection(QTreeWidgetItem* Collapsed);

    // A node's identity in the namespace: the keys from the root down to it.
    static QByteArrayList IdentityOf(const QTreeWidgetItem* Node);
    QTreeWidgetItem* ChildByKey(QTreeWidgetItem* Node, const QByteArray& Key) const;
    QTreeWidgetItem* FindByIdentity(const QByteArrayList& Identity) const;
    // As FindByIdentity, reading the folders on the way that were not read
    // yet; the node found is shown, its parents expanded.
    QTreeWidgetItem* RevealByIdentity(const QByteArrayList& Identity);
    QTreeWidgetItem* TopVisibleNode() const;

    // Renaming in place: the folder is renamed on disk first; the node takes
    // the new name only when that worked.
    void RenameNode(QTreeWidgetItem* Node, const QString& NewText);
};
