#pragma once
// A folder known by device and inode, so that a folder met again through a
// link is recognised whatever the path text says.

#include <cstdint>
#include <optional>
#include <utility>
#include "rtl/AnsiString.h"

using FolderId = std::pair<uint64_t, uint64_t>;  // device, inode

// The folder at Path (links followed; a relative path is taken against the
// current directory); nothing when it cannot be read or is no folder.
std::optional<FolderId> FolderIdOf(const AnsiString& Path);
