#include <algorithm>
#include <cerrno>
#include <cstring>
#include "rtl/FolderSearch.h"
#include "win32/LastErrorInternal.h"

using namespace win32call;

namespace {

// The name is cut to the buffer, as the system's long names never are.
void FillName(const AnsiString& Name, WIN32_FIND_DATAA* Data)
{
    size_t n = std::min(Name.size(), sizeof Data->cFileName - 1);
    std::memcpy(Data->cFileName, Name.data(), n);
    Data->cFileName[n] = '\0';
}

}  // namespace

HANDLE FindFirstFileA(LPCSTR FileName, WIN32_FIND_DATAA* FindFileData)
{
    auto* search = new FolderSearch;
    AnsiString name;
    if (!search->Open(FileName ? FileName : "")) {
        int err = errno;
        delete search;
        FailFromErrno(err);
        return INVALID_HANDLE_VALUE;
    }
    if (!search->Next(name, FindFileData->dwFileAttributes)) {
        int err = errno;
        delete search;
        Fail(err ? WinErrorFromErrno(err) : ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    FillName(name, FindFileData);
    Succeed();
    return search;
}

BOOL FindNextFileA(HANDLE FindFile, WIN32_FIND_DATAA* FindFileData)
{
    if (!FindFile || FindFile == INVALID_HANDLE_VALUE) return Fail(ERROR_INVALID_HANDLE);
    AnsiString name;
    if (!static_cast<FolderSearch*>(FindFile)->Next(name, FindFileData->dwFileAttributes))
        return errno ? FailFromErrno() : Fail(ERROR_NO_MORE_FILES);
    FillName(name, FindFileData);
    return Succeed();
}

BOOL FindClose(HANDLE FindFile)
{
    if (!FindFile || FindFile == INVALID_HANDLE_VALUE) return Fail(ERROR_INVALID_HANDLE);
    delete static_cast<FolderSearch*>(FindFile);
    return Succeed();
}
