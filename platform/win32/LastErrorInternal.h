#pragma once
// How the calls end: success clears the last error, failure sets it from errno.

#include <cerrno>
#include "win32/Windows.h"

namespace win32call {

inline BOOL Succeed()
{
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

inline BOOL Fail(DWORD Code)
{
    SetLastError(Code);
    return FALSE;
}

inline BOOL FailFromErrno(int Errno = errno)
{
    return Fail(WinErrorFromErrno(Errno));
}

}  // namespace win32call
