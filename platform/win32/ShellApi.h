#pragma once
// The shell's drop handle: the paths of one drop, in the drop's order.

#include <vector>
#include "win32/Windows.h"

struct HDROP__ { std::vector<AnsiString> Paths; };
using HDROP = HDROP__*;

// Makes a drop handle for the given paths (the class library's drop handling calls it).
HDROP CreateDropHandle(std::vector<AnsiString> Paths);
// iFile 0xFFFFFFFF: the number of paths. Otherwise copies path iFile into the
// buffer (cut to cch - 1 bytes and terminated) and gives its length without the
// terminator; with no buffer, gives the length the buffer needs, less one.
UINT DragQueryFileA(HDROP hDrop, UINT iFile, LPSTR lpszFile, UINT cch);
// Releases the handle.
void DragFinish(HDROP hDrop);
