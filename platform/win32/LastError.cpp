/*
 * Keeps the last error code per thread, so one thread's calls never overwrite another's.
 */
#include "win32/Windows.h"

#include "rtl/WinError.h"

namespace {
thread_local DWORD LastError = ERROR_SUCCESS;
}

DWORD GetLastError()
{
    return LastError;
}

void SetLastError(DWORD Code)
{
    LastError = Code;
}

DWORD WinErrorFromErrno(int Errno)
{
    return WindowsErrorFromErrno(Errno);
}
