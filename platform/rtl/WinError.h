#pragma once
// The one errno -> Windows error code table, shared by the run-time library
// and the Win32 calls (win32's WinErrorFromErrno answers from it).

// The Windows error code for an errno value; 0 for 0.
unsigned WindowsErrorFromErrno(int Errno);
