#pragma once
// A folder of a TempTree bind-mounted on another folder of the same tree, as
// a user's bind mount or a second view of a disk. Needs the right to mount
// (root here); unmounted when it goes.

#include <string>
#include "support/TempTree.h"

class BindMount {
public:
    // Mounts the folder From of Tree on the folder On (both made if missing).
    BindMount(TempTree& Tree, const std::string& From, const std::string& On);
    ~BindMount();
    BindMount(const BindMount&) = delete;
    BindMount& operator=(const BindMount&) = delete;

    bool Mounted() const { return IsMounted; }
    const std::string& Reason() const { return WhyNot; }

private:
    std::string MountPoint;
    bool IsMounted = false;
    std::string WhyNot;
};
