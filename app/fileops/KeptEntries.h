#pragma once
// What the emptying inside a copy run leaves whole: the run's own sources
// (a source folder with everything in it) and the destinations it has filled
// already. Entries are known by device and inode, so a source reached
// through a link or another spelling of its path is recognised all the same.

#include <set>
#include "fileops/FolderId.h"
#include "rtl/AnsiString.h"

class KeptEntries {
public:
    // Keeps the entry at Path whole: the entry itself and, when Path names a
    // link, what it leads to. A path that names nothing adds nothing.
    void Add(const AnsiString& Path);
    bool Empty() const { return Entries.empty(); }

    // True when Folder is a kept folder or lies anywhere inside one.
    bool Encloses(const AnsiString& Folder) const;
    // True when Folder directly holds a kept entry: only then are its entries
    // worth looking at one by one.
    bool MayHold(const AnsiString& Folder) const;
    // True when the entry at Path (a link taken as itself) is kept.
    bool Keeps(const AnsiString& Path) const;

private:
    void AddWithParent(const AnsiString& Path);

    std::set<FileId> Entries;
    std::set<FolderId> Parents;  // the folders that hold them
};
