#include "support/BindMount.h"

#include <cerrno>
#include <cstring>
#include <sys/mount.h>

BindMount::BindMount(TempTree& Tree, const std::string& From, const std::string& On) : MountPoint(Tree.Folder(On))
{
    const std::string source = Tree.Folder(From);
    if (mount(source.c_str(), MountPoint.c_str(), nullptr, MS_BIND, nullptr) == 0)
        IsMounted = true;
    else
        WhyNot = std::string("mount --bind refused: ") + std::strerror(errno);
}

BindMount::~BindMount()
{
    // Detach at worst, so the tree's removal never walks the same folder twice.
    if (IsMounted && umount(MountPoint.c_str()) != 0) umount2(MountPoint.c_str(), MNT_DETACH);
}
