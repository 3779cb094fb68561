/*
 * Reads device and inode through stat, so a link and its target folder give equal pairs.
 */
#include "fileops/FolderId.h"

#include <sys/stat.h>

std::optional<FolderId> FolderIdOf(const AnsiString& Path)
{
    struct stat st;
    if (stat(Path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
    return FolderId{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
}
