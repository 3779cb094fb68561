/*
 * Lists a folder through an opaque handle, which is a heap-allocated FolderSearch: FindFirstFileA
 * creates it, FindNextFileA advances it and FindClose deletes it, so a handle must not be used
 * once closed. When the first call fails it deletes the search itself and leaves nothing to close.
 */
#include <algorithm>
#include <cerrno>
#include <cstring>
#include "rtl/FolderSearch.h"
#include "win32/LastErrorInternal.h"

using namespace win32call;

namespace {

void Fill(const FolderEntry& Entry, WIN32_FIND_DATAA* Data)
{
    Data->dwFileAttributes = Entry.Status.Attr;
    Data->nFileSize = static_cast<uint64_t>(Entry.Status.Size);
    Data->ftLastWriteTime = Entry.Status.MTime;
    // Cuts a name longer than 259 bytes so that the terminator fits the 260-byte field.
    size_t n = std::min(Entry.Name.size(), sizeof Data->cFileName - 1);
    std::memcpy(Data->cFileName, Entry.Name.data(), n);
    Data->cFileName[n] = '\0';
}

}  // namespace

HANDLE FindFirstFileA(LPCSTR FileName, WIN32_FIND_DATAA* FindFileData)
{
    auto* search = new FolderSearch;
    FolderEntry entry;
    if (!search->Open(FileName ? FileName : "")) {
        // Saved before the delete, which may change errno.
        int err = errno;
        delete search;
        FailFromErrno(err);
        return INVALID_HANDLE_VALUE;
    }
    if (!search->Next(entry)) {
        int err = errno;
        delete search;
        Fail(err ? WinErrorFromErrno(err) : ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    Fill(entry, FindFileData);
    Succeed();
    return search;
}

BOOL FindNextFileA(HANDLE FindFile, WIN32_FIND_DATAA* FindFileData)
{
    if (!FindFile || FindFile == INVALID_HANDLE_VALUE) return Fail(ERROR_INVALID_HANDLE);
    FolderEntry entry;
    // Here errno at zero means the entries ran out, not that reading failed.
    if (!static_cast<FolderSearch*>(FindFile)->Next(entry))
        return errno ? FailFromErrno() : Fail(ERROR_NO_MORE_FILES);
    Fill(entry, FindFileData);
    return Succeed();
}

BOOL FindClose(HANDLE FindFile)
{
    if (!FindFile || FindFile == INVALID_HANDLE_VALUE) return Fail(ERROR_INVALID_HANDLE);
    delete static_cast<FolderSearch*>(FindFile);
    return Succeed();
}
