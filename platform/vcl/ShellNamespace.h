#pragma once
// The shell's namespace on this platform, as the folder tree shows it: the
// desktop at the top; below it the home folder, the computer with the file
// system root and the mounted volumes, then the desktop's own subfolders.

#include <QString>
#include <vector>
#include "rtl/AnsiString.h"

enum class ShellNodeKind { Desktop, Home, Computer, Volume, Folder };

struct ShellFolder {
    ShellNodeKind Kind;
    // The folder's identity among its siblings: its path as bytes on disk, or,
    // for a folder that is no file-system folder, an id beginning with "::".
    AnsiString Key;
    QString DisplayName;

    bool IsFileSystem() const { return Key.rfind("::", 0) != 0; }
};

// The root: the XDG desktop folder, or a virtual desktop when that folder is missing.
ShellFolder DesktopFolder();

// The folders below Parent, in the order the tree lists them.
std::vector<ShellFolder> ChildFolders(const ShellFolder& Parent);

// The subfolders of a file-system folder that the tree lists (no hidden ones),
// as names byte for byte, sorted by name as a file manager sorts.
std::vector<AnsiString> ListedSubfolders(const AnsiString& Folder);
