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

bool FolderSearch::Next(AnsiString& Name, EntryAttributes& Attr)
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
        Name = e->d_name;
        Attr.Listed(Prefix, e->d_name, e->d_type);
        return true;
    }
}
