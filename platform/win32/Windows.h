#pragma once
// The Win32 calls the program makes, by their own names, over POSIX.

#include <cstdint>
#include "rtl/AnsiString.h"
#include "rtl/EntryAttributes.h"

using DWORD = uint32_t;
using UINT = uint32_t;
using BOOL = int;
using LPCSTR = const char*;
using LPSTR = char*;
struct HWND__;
using HWND = HWND__*;   // a window of the class library (a QWidget in platform/vcl)
using HANDLE = void*;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;
inline const HANDLE INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(~uintptr_t{0});
constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;
constexpr int MAX_PATH = 260;

// Attribute word (see the mapping in FileAttributes.cpp).
constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x01;
constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x02;
constexpr DWORD FILE_ATTRIBUTE_SYSTEM = 0x04;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x20;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
constexpr DWORD FILE_ATTRIBUTE_REPARSE_POINT = 0x400;

// Windows error codes the layer sets.
constexpr DWORD ERROR_SUCCESS = 0;
constexpr DWORD ERROR_INVALID_FUNCTION = 1;
constexpr DWORD ERROR_FILE_NOT_FOUND = 2;
constexpr DWORD ERROR_PATH_NOT_FOUND = 3;
constexpr DWORD ERROR_TOO_MANY_OPEN_FILES = 4;
constexpr DWORD ERROR_ACCESS_DENIED = 5;
constexpr DWORD ERROR_INVALID_HANDLE = 6;
constexpr DWORD ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr DWORD ERROR_NOT_SAME_DEVICE = 17;
constexpr DWORD ERROR_NO_MORE_FILES = 18;
constexpr DWORD ERROR_WRITE_PROTECT = 19;
constexpr DWORD ERROR_SHARING_VIOLATION = 32;
constexpr DWORD ERROR_HANDLE_DISK_FULL = 39;
constexpr DWORD ERROR_NOT_SUPPORTED = 50;
constexpr DWORD ERROR_FILE_EXISTS = 80;
constexpr DWORD ERROR_INVALID_PARAMETER = 87;
constexpr DWORD ERROR_DISK_FULL = 112;
constexpr DWORD ERROR_INVALID_NAME = 123;
constexpr DWORD ERROR_DIR_NOT_EMPTY = 145;
constexpr DWORD ERROR_BUSY = 170;
constexpr DWORD ERROR_ALREADY_EXISTS = 183;
constexpr DWORD ERROR_FILENAME_EXCED_RANGE = 206;
constexpr DWORD ERROR_DIRECTORY = 267;
constexpr DWORD ERROR_CANT_RESOLVE_FILENAME = 1921;
constexpr DWORD ERROR_IO_DEVICE = 1117;

DWORD GetLastError();
void SetLastError(DWORD Code);
// The one errno -> Windows code table.
DWORD WinErrorFromErrno(int Errno);

struct WIN32_FIND_DATAA {
    // The attribute word, read as far as it is asked for: the directory bit
    // of a file costs nothing.
    EntryAttributes dwFileAttributes;
    char cFileName[MAX_PATH] = {};
};

// Pattern: a folder, PathDelim and "*.*" (or "*"), or the bare "*.*" resolved
// against the current directory. No attribute filter; "." and ".." reported.
HANDLE FindFirstFileA(LPCSTR FileName, WIN32_FIND_DATAA* FindFileData);
BOOL FindNextFileA(HANDLE FindFile, WIN32_FIND_DATAA* FindFileData);
BOOL FindClose(HANDLE FindFile);

DWORD GetFileAttributesA(LPCSTR FileName);
BOOL SetFileAttributesA(LPCSTR FileName, DWORD FileAttributes);
BOOL CopyFileA(LPCSTR ExistingFileName, LPCSTR NewFileName, BOOL FailIfExists);
BOOL DeleteFileA(LPCSTR FileName);
BOOL RemoveDirectoryA(LPCSTR PathName);
BOOL CreateDirectoryA(LPCSTR PathName, void* SecurityAttributes);
DWORD GetCurrentDirectoryA(DWORD BufferLength, LPSTR Buffer);
BOOL SetCurrentDirectoryA(LPCSTR PathName);
