#include "rtl/FolderSearch.h"

#include <cerrno>
#include <fnmatch.h>

FolderSearch::~FolderSearch()
{
    if (Dir) closedir(Dir);
}

bool FolderSearch::Open(const AnsiString& PatternPath)
{
    size_t slash = PatternPath.rfind(PathDelim);
    std::string folder;
    if (slash == std::string::npos) {
        folder = ".";
        Prefix.clear();
        Pattern = PatternPath;
    } else {
        Prefix = PatternPath.substr(0, slash + 1);
        folder = Prefix;
        Pattern = PatternPath.substr(slash + 1);
    }
    // As on the platform the program was designed for, "*.*" also matches names without a dot.
    MatchAll = Pattern == "*" || Pattern == "*.*";
    if (Dir) closedir(Dir);
    Dir = opendir(folder.c_str());
    return Dir != nullptr;
}

bool FolderSearch::Next(FolderEntry& Entry)
{
    if (!Dir) {
        errno = EBADF;
        return false;
    }
    for (;;) {
        errno = 0;
        dirent* e = readdir(Dir);
        if (!e) return false;
        if (!MatchAll && fnmatch(Pattern.c_str(), e->d_name, 0) != 0) continue;
        EntryPath.assign(Prefix).append(e->d_name);
        Entry.Name = e->d_name;
        if (!EntryStatus(dirfd(Dir), e->d_name, EntryPath.c_str(), Entry.Status, Probe)) {
            if (errno == ENOENT) continue;   // removed since readdir saw it
            // The folder grants listing without search permission: what
            // readdir said of the type is all there is.
            Entry.Status = FileStatus{};
            Entry.Status.Attr = e->d_type == DT_DIR ? attr::Directory : 0;
            if (e->d_type == DT_LNK) Entry.Status.Attr |= attr::ReparsePoint;
            if (IsDotHidden(e->d_name)) Entry.Status.Attr |= attr::Hidden;
            if (Entry.Status.Attr == 0) Entry.Status.Attr = attr::Normal;
        }
        return true;
    }
}
