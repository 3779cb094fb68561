/*
 * Win32 file and folder calls made over unlink, rmdir, mkdir and the runtime's current-folder
 * helpers. Each BOOL call refuses a null path before it touches the disk and ends in Succeed or
 * Fail, so the last error is set on either outcome.
 */
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include "rtl/CurrentDir.h"
#include "rtl/SysUtils.h"
#include "win32/LastErrorInternal.h"

using namespace win32call;

BOOL DeleteFileA(LPCSTR FileName)
{
    if (!FileName) return Fail(ERROR_INVALID_PARAMETER);
    return unlink(FileName) == 0 ? Succeed() : FailFromErrno();
}

BOOL RemoveDirectoryA(LPCSTR PathName)
{
    if (!PathName) return Fail(ERROR_INVALID_PARAMETER);
    if (rmdir(PathName) == 0) return Succeed();
    // Kept because the lstat and stat below may overwrite errno.
    int err = errno;
    if (err == ENOTDIR) {
        // A link to a folder goes as the link alone; what it points to stays.
        std::string link = PathName;
        while (link.size() > 1 && link.back() == '/') link.pop_back();
        struct stat st;
        // lstat looks at the link itself, the stat after it at the target: a link to a plain file,
        // or to nothing, still fails with ENOTDIR.
        if (lstat(link.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && stat(link.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
            return unlink(link.c_str()) == 0 ? Succeed() : FailFromErrno();
    }
    return FailFromErrno(err);
}

BOOL CreateDirectoryA(LPCSTR PathName, void* /*SecurityAttributes*/)
{
    if (!PathName) return Fail(ERROR_INVALID_PARAMETER);
    if (mkdir(PathName, 0777) == 0) return Succeed();
    return errno == EEXIST ? Fail(ERROR_ALREADY_EXISTS) : FailFromErrno();
}

DWORD GetCurrentDirectoryA(DWORD BufferLength, LPSTR Buffer)
{
    AnsiString dir = GetCurrentDir();
    if (dir.empty()) {
        FailFromErrno();
        return 0;
    }
    Succeed();
    // Too small a buffer: the size it needs, terminator included, and nothing copied.
    if (!Buffer || BufferLength <= dir.size()) return static_cast<DWORD>(dir.size() + 1);
    // For "/tmp" a BufferLength of 4 gives 5 and copies nothing; 5 copies the path and gives 4.
    std::memcpy(Buffer, dir.c_str(), dir.size() + 1);
    return static_cast<DWORD>(dir.size());
}

BOOL SetCurrentDirectoryA(LPCSTR PathName)
{
    if (!PathName) return Fail(ERROR_INVALID_PARAMETER);
    int err = ChangeDir(PathName);
    return err == 0 ? Succeed() : FailFromErrno(err);
}
