#pragma once
// The shell's folder-browse dialog: a prompt above a folder tree that starts
// at the desktop, with OK and Cancel.

#include <functional>
#include <optional>
#include "win32/Windows.h"

// Only file-system folders can be chosen.
constexpr UINT BIF_RETURNONLYFSDIRS = 0x0001;

// The chosen folder. Allocated by SHBrowseForFolderA; released with CoTaskMemFree.
struct ITEMIDLIST;
using PIDLIST_ABSOLUTE = ITEMIDLIST*;
using PCIDLIST_ABSOLUTE = const ITEMIDLIST*;

struct BROWSEINFOA {
    HWND hwndOwner = nullptr;         // the dialog's owner; nullptr for none
    LPSTR pszDisplayName = nullptr;   // MAX_PATH bytes for the chosen folder's display name, or nullptr
    LPCSTR lpszTitle = nullptr;       // the prompt shown above the tree, in the system code page
    UINT ulFlags = 0;
};

// Shows the dialog application-modal and gives the chosen folder, or nullptr
// when it is cancelled.
PIDLIST_ABSOLUTE SHBrowseForFolderA(BROWSEINFOA* bi);

// Copies the folder's file-system path into Path (MAX_PATH bytes). FALSE, with
// Path made empty, when the folder is no file-system folder or its path does
// not fit.
BOOL SHGetPathFromIDListA(PCIDLIST_ABSOLUTE pidl, LPSTR Path);

// Releases what SHBrowseForFolderA gave; nullptr does nothing.
void CoTaskMemFree(void* pv);

// Tests answer the dialog through an executor: it gets the request and gives
// the chosen folder's path, or nothing for cancel. An empty executor (the
// default) shows the real dialog. Gives the previous executor.
using BrowseForFolderExecutor = std::function<std::optional<AnsiString>(const BROWSEINFOA&)>;
BrowseForFolderExecutor SetBrowseForFolderExecutor(BrowseForFolderExecutor Executor);
