#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <sys/xattr.h>
#include "rtl/FileAttributes.h"
#include "win32/LastErrorInternal.h"

using namespace win32call;

namespace {

// Writes the DOS bits to user.DOSATTRIB, removing it when none remain. Only
// the read-only bit may be dropped on a file system without user xattrs: the
// owner's write permission carries it as well.
bool WriteDosBits(const char* Path, uint32_t Bits)
{
    if (Bits == 0) {
        if (removexattr(Path, attr::DosXattrName) == 0 || errno == ENODATA || errno == ENOTSUP) return true;
        return false;
    }
    char text[16];
    int n = std::snprintf(text, sizeof text, "0x%x", Bits);
    if (setxattr(Path, attr::DosXattrName, text, static_cast<size_t>(n), 0) == 0) return true;
    return errno == ENOTSUP && (Bits & ~attr::ReadOnly) == 0;
}

}  // namespace

DWORD GetFileAttributesA(LPCSTR FileName)
{
    FileStatus status;
    if (!FileName || !PathStatus(FileName, status)) {
        FailFromErrno(FileName ? errno : EINVAL);
        return INVALID_FILE_ATTRIBUTES;
    }
    Succeed();
    return status.Attr;
}

BOOL SetFileAttributesA(LPCSTR FileName, DWORD FileAttributes)
{
    if (!FileName) return Fail(ERROR_INVALID_PARAMETER);
    struct stat st;
    if (lstat(FileName, &st) != 0) return FailFromErrno();
    // A link's own mode and xattrs cannot be set here, and its target is not ours to change.
    if (S_ISLNK(st.st_mode)) return Succeed();

    uint32_t dos = FileAttributes & attr::DosBits;
    // The dot of a name shows the file hidden whatever its DOS bits say; a
    // word read from it and written back (to clear read-only, say) must not
    // turn that into a DOS hidden bit, which would then refuse every copy.
    FileStatus status;
    if ((dos & attr::Hidden) && PathStatus(FileName, status) && HiddenByNameOnly(status)) dos &= ~attr::Hidden;
    mode_t mode = (dos & attr::ReadOnly) ? (st.st_mode & ~S_IWUSR) : (st.st_mode | S_IWUSR);
    bool modeChanges = (mode & 07777) != (st.st_mode & 07777);
    // Setting a user xattr needs write permission: grant it before, take it after.
    bool grantFirst = modeChanges && (mode & S_IWUSR);
    if (grantFirst && chmod(FileName, mode & 07777) != 0) return FailFromErrno();
    if (!WriteDosBits(FileName, dos)) {
        int err = errno;
        if (grantFirst) chmod(FileName, st.st_mode & 07777);
        return FailFromErrno(err);
    }
    if (modeChanges && !grantFirst && chmod(FileName, mode & 07777) != 0) return FailFromErrno();
    return Succeed();
}
