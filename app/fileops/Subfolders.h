#pragma once
// The subfolder collection's walk.

#include <functional>
#include "rtl/AnsiString.h"
#include "rtl/SysUtils.h"

// 1: a folder other than "." and ".."; 2: "." or ".."; 0: anything else.
int ClassifyEntry(TSearchRec F);

// Calls Visit for StartPath (ending in PathDelim) and then, depth first in the
// order the search reports them, for every subfolder reached without passing
// through a system-marked one, each as its path with PathDelim. A folder's
// search is closed before its subfolders are visited. Folder links are entered
// like folders, but a folder that stands on the current branch already (same
// device and inode) is neither visited nor entered. What Visit raises passes out.
void WalkSubfolders(const AnsiString& StartPath, const std::function<void(const AnsiString&)>& Visit);
