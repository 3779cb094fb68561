/*
 * Runs a folder choice and hands the result out as a C-style block. SHBrowseForFolderA either asks
 * the installed executor or runs a modal dialog around TShellTreeView; both ways end in
 * MakeIdList, which packs the path with a file-system mark. SHGetPathFromIDListA reads path and
 * mark back from that block, and the caller ends its life with CoTaskMemFree.
 */
#include "vcl/ShlObj.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>
#include "vcl/QtBridge.h"
#include "vcl/ShellCtrls.h"
#include "vcl/WindowPlacement.h"

// One block from the task allocator: this header, then the path's bytes and a
// terminating zero, so CoTaskMemFree is plain free().
struct ITEMIDLIST {
    bool FileSystem;
    size_t Length;
    const char* Path() const { return reinterpret_cast<const char*>(this + 1); }
};

namespace {

BrowseForFolderExecutor& InstalledExecutor()
{
    static BrowseForFolderExecutor executor;
    return executor;
}

PIDLIST_ABSOLUTE MakeIdList(const AnsiString& Path, bool FileSystem)
{
    // The path /tmp takes the header plus 5 bytes: 4 for the path and 1 for the zero.
    void* block = std::malloc(sizeof(ITEMIDLIST) + Path.size() + 1);
    if (!block) throw std::bad_alloc();
    auto* pidl = new (block) ITEMIDLIST{FileSystem, Path.size()};
    std::memcpy(reinterpret_cast<char*>(pidl + 1), Path.c_str(), Path.size() + 1);
    return pidl;
}

void CopyDisplayName(const AnsiString& Name, LPSTR Buffer)
{
    if (!Buffer) return;
    // The zero needs a place too: a name of MAX_PATH - 1 bytes fits, one of MAX_PATH bytes gives
    // an empty string instead of a cut name.
    const bool fits = Name.size() < static_cast<size_t>(MAX_PATH);
    std::memcpy(Buffer, Name.c_str(), fits ? Name.size() + 1 : 1);
    if (!fits) Buffer[0] = '\0';
}

class BrowseForFolderDialog : public QDialog {
public:
    explicit BrowseForFolderDialog(const BROWSEINFOA& Info)
        : QDialog(WidgetOf(Info.hwndOwner)), OnlyFileSystem(Info.ulFlags & BIF_RETURNONLYFSDIRS)
    {
        setObjectName(QStringLiteral("BrowseForFolderDialog"));
        setWindowTitle(QStringLiteral("浏览文件夹"));
        setWindowModality(Qt::ApplicationModal);

        auto* prompt = new QLabel(ToQString(Info.lpszTitle ? Info.lpszTitle : ""), this);
        prompt->setWordWrap(true);
        Tree = new TShellTreeView(this);
        Tree->setObjectName(QStringLiteral("ShellTreeView"));
        Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        Buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
        Buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));

        auto* layout = new QVBoxLayout(this);
        layout->addWidget(prompt);
        layout->addWidget(Tree, 1);
        layout->addWidget(Buttons);
        resize(320, 400);

        connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        connect(Tree, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateOk(); });
        // The tree selected its root while it was built, before the signal was connected, so the
        // button's first state is set here. With BIF_RETURNONLYFSDIRS and a virtual desktop as
        // root, OK starts disabled.
        UpdateOk();
    }

    TShellTreeView* Tree;

private:
    void UpdateOk()
    {
        const bool choosable = !Tree->selectedItems().isEmpty() && (!OnlyFileSystem || Tree->SelectedIsFileSystemFolder());
        Buttons->button(QDialogButtonBox::Ok)->setEnabled(choosable);
    }

    QDialogButtonBox* Buttons;
    bool OnlyFileSystem;
};

PIDLIST_ABSOLUTE RunBrowseDialog(BROWSEINFOA& Info)
{
    // On the heap and watched: the owner may take the dialog with it while it runs.
    QPointer<BrowseForFolderDialog> dialog = new BrowseForFolderDialog(Info);
    // The program gives it the application window, which is hidden and has no
    // place to open over.
    CentreFrameOn(*dialog, MainFormOrScreen());
    const int result = dialog->exec();
    // The pointer is null when the dialog was destroyed during exec; that counts as a cancel.
    if (!dialog) return nullptr;
    PIDLIST_ABSOLUTE chosen = nullptr;
    if (result == QDialog::Accepted && !dialog->Tree->selectedItems().isEmpty()) {
        // For a folder outside the file system the block holds its display name with FileSystem
        // false, so SHGetPathFromIDListA refuses it.
        chosen = MakeIdList(dialog->Tree->Path(), dialog->Tree->SelectedIsFileSystemFolder());
        CopyDisplayName(FromQString(dialog->Tree->selectedItems().first()->text(0)), Info.pszDisplayName);
    }
    delete dialog;
    return chosen;
}

}  // namespace

PIDLIST_ABSOLUTE SHBrowseForFolderA(BROWSEINFOA* bi)
{
    if (!bi) return nullptr;
    if (const BrowseForFolderExecutor& executor = InstalledExecutor()) {
        const std::optional<AnsiString> path = executor(*bi);
        if (!path) return nullptr;
        // Reached only after a choice; a cancel leaves the caller's buffer as it was. The
        // executor's path is marked as a file-system folder without a check.
        CopyDisplayName(ExtractFileName(*path), bi->pszDisplayName);
        return MakeIdList(*path, true);
    }
    return RunBrowseDialog(*bi);
}

BOOL SHGetPathFromIDListA(PCIDLIST_ABSOLUTE pidl, LPSTR Path)
{
    if (!Path) return FALSE;
    Path[0] = '\0';
    // Length must stay below MAX_PATH because the copy below writes Length + 1 bytes.
    if (!pidl || !pidl->FileSystem || pidl->Length >= static_cast<size_t>(MAX_PATH)) return FALSE;
    std::memcpy(Path, pidl->Path(), pidl->Length + 1);
    return TRUE;
}

void CoTaskMemFree(void* pv)
{
    // Matches the malloc in MakeIdList; ITEMIDLIST has no destructor work to do.
    std::free(pv);
}

BrowseForFolderExecutor SetBrowseForFolderExecutor(BrowseForFolderExecutor Executor)
{
    // Handing the previous executor back lets a caller install its own for a while and then
    // restore it.
    return std::exchange(InstalledExecutor(), std::move(Executor));
}
