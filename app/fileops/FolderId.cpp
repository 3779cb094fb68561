#include "fileops/FolderId.h"

#include <sys/stat.h>

namespace {

FileId IdOf(const struct stat& St)
{
    return {static_cast<uint64_t>(St.st_dev), static_cast<uint64_t>(St.st_ino)};
}

}  // namespace

std::optional<FolderId> FolderIdOf(const AnsiString& Path)
{
    struct stat st;
    if (stat(Path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
    return IdOf(st);
}

std::optional<FileId> FileIdOf(const AnsiString& Path, bool FollowLinks)
{
    struct stat st;
    if ((FollowLinks ? stat(Path.c_str(), &st) : lstat(Path.c_str(), &st)) != 0) return std::nullopt;
    return IdOf(st);
}

bool IsFileSystemRoot(const AnsiString& Folder)
{
    const std::optional<FolderId> id = FolderIdOf(Folder);
    return id && id == FolderIdOf("/");
}
