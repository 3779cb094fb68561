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
#include <sys/types.h>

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

// What statx tells of the entry at a path, and of what a link there leads to.
struct EntryLook {
    bool Found = false;        // the entry itself could be looked at
    bool IsLink = false;
    bool TargetKnown = false;  // false for a dangling link, or when nothing was found
    mode_t TargetMode = 0;     // of the entry, or of what the link leads to
    bool MountRoot = false;    // a folder on which a file system is mounted
    int64_t Size = 0;
    int64_t MTime = 0;         // seconds since the epoch
};

// Looks at the entry at Path (relative paths against the current directory).
// ReportMount false leaves MountRoot clear: for ".", "..", and the root itself.
// Found is false, with errno set, when the entry cannot be looked at.
EntryLook LookAt(const char* Path, bool ReportMount);

// The DOS bits of user.DOSATTRIB at Path (of what a link leads to when
// FollowLink); 0 where there are none or the file system keeps no xattrs.
uint32_t ReadDosBits(const char* Path, bool FollowLink);

// The DOS bits of a user.DOSATTRIB value: leading hex digits, with or without
// "0x"; anything after them is ignored; masked to attr::DosBits.
uint32_t ParseDosAttributes(const char* Text, size_t Length);

// True for a name that begins with '.' and is not "." or "..".
bool IsDotHidden(const char* Name);

// The attribute word of an entry named Name from what LookAt gave and its DOS bits.
uint32_t AttributeWord(const char* Name, const EntryLook& Look, uint32_t DosBits);

// What an attribute query reports of one path.
struct FileStatus {
    uint32_t Attr = 0;
    uint32_t Dos = 0;    // the DOS bits alone, as user.DOSATTRIB gives them
    int64_t Size = 0;
    int64_t MTime = 0;   // seconds since the epoch
};

// Attributes of the entry at Path (its last component decides the dot rule).
// False, with errno set, when the entry cannot be looked at.
bool PathStatus(const char* Path, FileStatus& Out);

// What a copy may not replace: a read-only file, or one with the DOS hidden
// bit. A dot-file alone is an everyday file here, which a copy must update.
inline bool IsProtectedTarget(const FileStatus& Status)
{
    return (Status.Attr & attr::ReadOnly) || (Status.Dos & attr::Hidden);
}

// True when the hidden bit of Status comes from the dot of the name alone.
inline bool HiddenByNameOnly(const FileStatus& Status)
{
    return (Status.Attr & attr::Hidden) && !(Status.Dos & attr::Hidden);
}
