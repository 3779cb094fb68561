/*
 * Keeps the paths of one drop on the heap from CreateDropHandle until DragFinish, with
 * DragQueryFileA reading them in between.
 */
#include "win32/ShellApi.h"

#include <algorithm>
#include <cstring>

HDROP CreateDropHandle(std::vector<AnsiString> Paths)
{
    return new HDROP__{std::move(Paths)};
}

UINT DragQueryFileA(HDROP hDrop, UINT iFile, LPSTR lpszFile, UINT cch)
{
    if (!hDrop) return 0;
    if (iFile == 0xFFFFFFFF) return static_cast<UINT>(hDrop->Paths.size());
    if (iFile >= hDrop->Paths.size()) return 0;
    const AnsiString& path = hDrop->Paths[iFile];
    if (!lpszFile) return static_cast<UINT>(path.size());
    // cch is unsigned, so cch - 1 below would wrap round to a huge count.
    if (cch == 0) return 0;
    size_t n = std::min<size_t>(path.size(), cch - 1);
    std::memcpy(lpszFile, path.data(), n);
    lpszFile[n] = '\0';
    return static_cast<UINT>(n);
}

void DragFinish(HDROP hDrop)
{
    delete hDrop;
}
