#pragma once
// A fresh temporary folder of the test's own, with helpers to build trees in
// it; removed with everything below it (links not followed) when it goes.

#include <string>
#include <vector>
#include <sys/types.h>

class TempTree {
public:
    TempTree();
    ~TempTree();
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    // Absolute path of Rel inside the tree ("" gives the root, no trailing '/').
    std::string Path(const std::string& Rel = "") const;
    // Creates a file with Contents (missing parent folders too); gives its path.
    std::string File(const std::string& Rel, const std::string& Contents = "");
    // Creates a folder and its missing parents; gives its path.
    std::string Folder(const std::string& Rel);
    // Creates a symbolic link Rel pointing at Target (taken as given).
    std::string Link(const std::string& Rel, const std::string& Target);
    // Writes the DOS attribute bits as user.DOSATTRIB ("0x%x"); false when the
    // file system refuses user xattrs.
    bool SetDosAttributes(const std::string& Rel, unsigned Bits);
    void Chmod(const std::string& Rel, mode_t Mode);
    // Sets or clears the immutable flag (chattr +i, root only); false when refused.
    bool SetImmutable(const std::string& Rel, bool On = true);

    bool Exists(const std::string& Rel) const;        // lstat
    bool IsFolder(const std::string& Rel) const;      // lstat, a real folder
    std::string Read(const std::string& Rel) const;   // whole contents
    // Names in folder Rel, sorted, without "." and "..".
    std::vector<std::string> List(const std::string& Rel = "") const;

private:
    std::string Root;
};

// True when user xattrs work in a temporary folder here.
bool UserXattrsSupported();
// True when the process runs as root.
bool RunningAsRoot();

// Restores the current directory when it goes.
class CwdGuard {
public:
    CwdGuard();
    ~CwdGuard();

private:
    std::string Saved;
};
