/*
 * Turns the disk and the mounted volumes into the ShellFolder lists a folder tree is filled from.
 * DesktopFolder gives the root, and ChildFolders takes a folder so obtained and chooses by its
 * Kind how the level below is put together. Real paths travel in Key as bytes, while DisplayName
 * serves for showing and sorting. No list is kept between calls, so each call reads the disk anew.
 */
#include "vcl/ShellNamespace.h"

#include <QCollator>
#include <QSet>
#include <QStandardPaths>
#include <QStorageInfo>
#include <algorithm>
#include "rtl/SysUtils.h"
#include "vcl/QtBridge.h"

namespace {

// The leading "::" is what IsFileSystem() tests for; an absolute path begins with "/" and so
// cannot be taken for one of these ids.
const char* const DesktopId = "::desktop";
const char* const ComputerId = "::computer";

// Sorting as a file manager does: digits by value, letter case ignored. The C
// locale's collation does neither, so it falls back to the program's own language.
QCollator FileManagerCollator()
{
    QLocale locale;
    if (locale.language() == QLocale::C) locale = QLocale(QLocale::Chinese, QLocale::China);
    QCollator collator(locale);
    // Puts "Disk 2" before "Disk 10", where comparing character by character would put "Disk 10"
    // first.
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

void SortByDisplayName(std::vector<ShellFolder>& Folders)
{
    const QCollator collator = FileManagerCollator();
    std::stable_sort(Folders.begin(), Folders.end(), [&](const ShellFolder& A, const ShellFolder& B) {
        const int order = collator.compare(A.DisplayName, B.DisplayName);
        // Names that differ only in case, such as "Docs" and "docs", collate as equal; the bytes
        // of Key then decide ("Docs" first), so the order does not hang on how the directory was
        // read.
        return order != 0 ? order < 0 : A.Key < B.Key;
    });
}

AnsiString LocationPath(QStandardPaths::StandardLocation Location)
{
    const QString path = QStandardPaths::writableLocation(Location);
    return path.isEmpty() ? AnsiString() : PathFromQString(path);
}

// Each Key is the full path: "/home" and "a" give "/home/a", while "/" already ends in the
// delimiter and gives "/a". ListedSubfolders has sorted the names, so the order is kept as it
// comes.
std::vector<ShellFolder> FolderNodes(const AnsiString& Parent)
{
    std::vector<ShellFolder> folders;
    for (const AnsiString& name : ListedSubfolders(Parent))
        folders.push_back({ShellNodeKind::Folder, IncludeTrailingPathDelimiter(Parent) + name, ToQString(name)});
    return folders;
}

// Memory, process and kernel file systems that a file manager does not offer as volumes.
bool IsPseudoFileSystem(const QByteArray& Type)
{
    static const QSet<QByteArray> pseudo = {
        "autofs", "binfmt_misc", "bpf", "cgroup", "cgroup2", "configfs", "debugfs", "devpts",
        "devtmpfs", "efivarfs", "fusectl", "hugetlbfs", "mqueue", "nsfs", "proc", "pstore",
        "ramfs", "rpc_pipefs", "securityfs", "squashfs", "sysfs", "tmpfs", "tracefs"};
    return pseudo.contains(Type);
}

bool IsSystemMountPoint(const QString& Root)
{
    for (const char* prefix : {"/proc", "/sys", "/dev", "/run"}) {
        const QString p = QString::fromLatin1(prefix);
        // The added slash keeps the match to whole path components: "/dev/shm" is a system mount
        // point, "/devices" is not.
        if (Root == p || Root.startsWith(p + u'/')) return true;
    }
    return false;
}

std::vector<ShellFolder> ComputerChildren()
{
    std::vector<ShellFolder> volumes;
    QSet<QString> seen;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        // "/" is left out because it is added by hand below, and a path mounted over more than
        // once is listed once.
        if (!volume.isValid() || !volume.isReady() || root == QStringLiteral("/") || seen.contains(root)) continue;
        if (IsPseudoFileSystem(volume.fileSystemType()) || IsSystemMountPoint(root)) continue;
        const AnsiString path = PathFromQString(root);
        if (!DirectoryExists(path)) continue;  // a file bind-mounted over a file
        seen.insert(root);
        volumes.push_back({ShellNodeKind::Volume, path, volume.displayName()});
    }
    SortByDisplayName(volumes);
    // Inserted after the sort, so the root stays first whatever the volumes are called, and is
    // there even when no volume passed the tests.
    volumes.insert(volumes.begin(), {ShellNodeKind::Volume, AnsiString(1, PathDelim), QStringLiteral("/")});
    return volumes;
}

std::vector<ShellFolder> DesktopChildren(const ShellFolder& Desktop)
{
    std::vector<ShellFolder> children;
    const AnsiString home = LocationPath(QStandardPaths::HomeLocation);
    if (!home.empty() && DirectoryExists(home)) {
        const AnsiString name = ExtractFileName(home);
        // A home of "/" has no last component to show, hence the fixed label.
        children.push_back({ShellNodeKind::Home, home, name.empty() ? QStringLiteral("主文件夹") : ToQString(name)});
    }
    children.push_back({ShellNodeKind::Computer, ComputerId, QStringLiteral("计算机")});
    // A virtual desktop has an id for its Key and no directory to read, so it ends with the
    // computer.
    if (Desktop.IsFileSystem()) {
        for (ShellFolder& folder : FolderNodes(Desktop.Key)) children.push_back(std::move(folder));
    }
    return children;
}

}  // namespace

ShellFolder DesktopFolder()
{
    const AnsiString desktop = LocationPath(QStandardPaths::DesktopLocation);
    const bool exists = !desktop.empty() && DirectoryExists(desktop);
    return {ShellNodeKind::Desktop, exists ? desktop : AnsiString(DesktopId), QStringLiteral("桌面")};
}

std::vector<ShellFolder> ChildFolders(const ShellFolder& Parent)
{
    switch (Parent.Kind) {
    case ShellNodeKind::Desktop: return DesktopChildren(Parent);
    case ShellNodeKind::Computer: return ComputerChildren();
    // Home, Volume and Folder all carry a real path in Key, so their children are plain
    // subfolders.
    default: return FolderNodes(Parent.Key);
    }
}

std::vector<AnsiString> ListedSubfolders(const AnsiString& Folder)
{
    // The bare name stands in for Key here, not a path, so that SortByDisplayName can be used;
    // only these names are handed back.
    std::vector<ShellFolder> folders;
    TSearchRec found;
    // The mask lacks the hidden bit, so dot-folders and DOS-hidden ones are passed over.
    if (FindFirst(IncludeTrailingPathDelimiter(Folder) + "*.*", faDirectory | faSysFile | faReadOnly | faArchive, found) == 0) {
        do {
            // The search also yields ordinary files, so the directory bit is tested for each
            // entry.
            if ((found.Attr & faDirectory) && found.Name != "." && found.Name != "..")
                folders.push_back({ShellNodeKind::Folder, found.Name, ToQString(found.Name)});
        } while (FindNext(found) == 0);
    }
    FindClose(found);
    SortByDisplayName(folders);
    std::vector<AnsiString> names;
    for (ShellFolder& folder : folders) names.push_back(std::move(folder.Key));
    return names;
}
