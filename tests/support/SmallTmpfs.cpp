#include "support/SmallTmpfs.h"

#include <cerrno>
#include <cstring>
#include <sys/mount.h>

SmallTmpfs::SmallTmpfs(TempTree& Tree, const std::string& Rel, unsigned SizeBytes, const char* FsType)
    : MountPoint(Tree.Folder(Rel))
{
    std::string options = "size=" + std::to_string(SizeBytes) + ",mode=0755";
    if (mount(FsType, MountPoint.c_str(), FsType, MS_NOSUID | MS_NODEV, options.c_str()) == 0)
        IsMounted = true;
    else
        WhyNot = std::string("mount -t ") + FsType + " refused: " + std::strerror(errno);
}

SmallTmpfs::~SmallTmpfs()
{
    // Detach at worst, so the tree's removal never walks into a live mount.
    if (IsMounted && umount(MountPoint.c_str()) != 0) umount2(MountPoint.c_str(), MNT_DETACH);
}
