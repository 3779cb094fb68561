#pragma once
// The attribute word on POSIX, shared by the folder searches and the Win32
// attribute calls:
//   0x01 read-only   the DOS read-only bit, or the owner lacks write permission
//   0x02 hidden      a name beginning with '.' (not "." or ".."), or the DOS hidden bit
//   0x04 system      the DOS system bit
//   0x10 directory   the entry is, or links to, a directory
//   0x20 archive     the DOS archive bit
//   0x80 normal      no other bit set
//   0x400 reparse    the entry itself is a symbolic link, or a folder on which a
//                    file system is mounted (a bind mount included)
// The DOS bits live in the extended attribute user.DOSATTRIB as a hex string ("0x24").

#include <cstdint>
#include <cstddef>
#include <sys/stat.h>

namespace attr {

constexpr uint32_t ReadOnly = 0x01;
constexpr uint32_t Hidden = 0x02;
constexpr uint32_t System = 0x04;
constexpr uint32_t Directory = 0x10;
constexpr uint32_t Archive = 0x20;
constexpr uint32_t Normal = 0x80;
constexpr uint32_t ReparsePoint = 0x400;
// The DOS bits kept in user.DOSATTRIB.
constexpr uint32_t DosBits = ReadOnly | Hidden | System | Archive;

constexpr const char* DosXattrName = "user.DOSATTRIB";

}  // namespace attr

// What a search or an attribute query reports of one entry.
struct FileStatus {
    uint32_t Attr = 0;
    uint32_t Dos = 0;    // the DOS bits alone, as user.DOSATTRIB gives them
    int64_t Size = 0;
    int64_t MTime = 0;   // seconds since the epoch
};

// The DOS bits of a user.DOSATTRIB value: leading hex digits, with or without
// "0x"; anything after them is ignored; masked to attr::DosBits.
uint32_t ParseDosAttributes(const char* Text, size_t Length);

// True for a name that begins with '.' and is not "." or "..".
bool IsDotHidden(const char* Name);

// Tells whether user xattrs are worth asking for: cleared once a file system
// answers that it has none, so a search of such a folder asks only once.
struct XattrProbe {
    bool Supported = true;
};

// Attributes of entry Name of the folder open as DirFd; Path names the same
// entry for the xattr read. False, with errno set, when lstat fails.
bool EntryStatus(int DirFd, const char* Name, const char* Path, FileStatus& Out, XattrProbe& Probe);

// Attributes of the entry at Path (its last component decides the dot rule).
// False, with errno set, when lstat fails.
bool PathStatus(const char* Path, FileStatus& Out);

// The attribute word from what statx gave of the entry (TargetMode: of what a
// link leads to); DosBits as read from the xattr.
uint32_t AttributeWord(const char* Name, bool IsLink, bool TargetKnown, mode_t TargetMode, bool MountRoot, uint32_t DosBits);
