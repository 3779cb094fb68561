#pragma once
// Files and folders known by device and inode, so that one met again through
// a link or another spelling of its path is recognised whatever the text says.

#include <cstdint>
#include <optional>
#include <utility>
#include "rtl/AnsiString.h"

using FileId = std::pair<uint64_t, uint64_t>;  // device, inode
using FolderId = FileId;

// The folder at Path (links followed; a relative path is taken against the
// current directory); nothing when it cannot be read or is no folder.
std::optional<FolderId> FolderIdOf(const AnsiString& Path);

// Whatever stands at Path: what a link leads to when FollowLinks, else the
// link itself; nothing when it cannot be read.
std::optional<FileId> FileIdOf(const AnsiString& Path, bool FollowLinks);

// True when Folder is the root of the file system, however the path spells it
// ("/", "//", "/usr/..", a link to "/").
bool IsFileSystemRoot(const AnsiString& Folder);
