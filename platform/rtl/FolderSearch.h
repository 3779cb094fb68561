#pragma once
// One folder read in the order the file system gives, each entry with its
// attribute word read only as far as it is asked for: the core of
// FindFirst/FindNext and of FindFirstFileA.

#include <dirent.h>
#include <string>
#include "rtl/AnsiString.h"
#include "rtl/EntryAttributes.h"

class FolderSearch {
public:
    FolderSearch() = default;
    FolderSearch(const FolderSearch&) = delete;
    FolderSearch& operator=(const FolderSearch&) = delete;
    ~FolderSearch();

    // PatternPath: a folder, PathDelim and a name pattern, or a bare pattern
    // for the current directory. "*" and "*.*" match every name, others go
    // through fnmatch. False, with errno set, when the folder cannot be read.
    bool Open(const AnsiString& PatternPath);
    // The next matching entry's name and attribute word; false at the end
    // (errno 0) or on an error (errno set).
    bool Next(AnsiString& Name, EntryAttributes& Attr);

private:
    DIR* Dir = nullptr;
    std::string Prefix;     // the folder with PathDelim, "" for the current directory
    std::string Pattern;
    bool MatchAll = false;
};
