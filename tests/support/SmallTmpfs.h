#pragma once
// A tiny tmpfs mounted on a folder of a TempTree, to make a disk fill up (or
// a ramfs, a file system without user xattrs). Needs the right to mount (root
// here); unmounted when it goes.

#include <string>
#include "support/TempTree.h"

class SmallTmpfs {
public:
    // Mounts a tmpfs of SizeBytes on the folder Rel of Tree (made if missing).
    SmallTmpfs(TempTree& Tree, const std::string& Rel, unsigned SizeBytes, const char* FsType = "tmpfs");
    ~SmallTmpfs();
    SmallTmpfs(const SmallTmpfs&) = delete;
    SmallTmpfs& operator=(const SmallTmpfs&) = delete;

    bool Mounted() const { return IsMounted; }
    const std::string& Reason() const { return WhyNot; }   // why mounting failed
    const std::string& Path() const { return MountPoint; }

private:
    std::string MountPoint;
    bool IsMounted = false;
    std::string WhyNot;
};
