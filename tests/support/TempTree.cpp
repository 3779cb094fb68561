/*
 * Builds a throwaway folder tree under /tmp and tears it down. The member helpers turn a relative
 * name into a full path through Path, and those that create something make its missing parents
 * first. A file or link that cannot be made throws, while refused xattrs and flags come back as
 * false. Removal takes two walks: the first clears flags and adds owner rights, so that the second
 * can delete.
 */
#include "support/TempTree.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <ftw.h>
#include <algorithm>
#include <linux/fs.h>
#include <sstream>
#include <stdexcept>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <dirent.h>

namespace {

// Makes an entry removable: clears the immutable flag and gives the owner write access.
int Loosen(const char* path, const struct stat* st, int type, struct FTW*)
{
    // chmod follows links, so without this a link's target, perhaps outside the tree, would change
    // mode.
    if (type == FTW_SL || type == FTW_SLN) return 0;
    // O_NONBLOCK keeps the open from waiting on a FIFO that has no writer.
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOFOLLOW);
    if (fd >= 0) {
        int flags = 0;
        // The flags go before the chmod below, which an immutable entry would refuse.
        if (ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & (FS_IMMUTABLE_FL | FS_APPEND_FL))) {
            flags &= ~(FS_IMMUTABLE_FL | FS_APPEND_FL);
            ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        close(fd);
    }
    // Deleting an entry takes write and search rights on its folder, so a folder of mode 0555
    // becomes 0755 here.
    chmod(path, st->st_mode | S_IRWXU);
    return 0;
}

int RemoveEntry(const char* path, const struct stat*, int type, struct FTW*)
{
    // The FTW_DEPTH walk reports a folder after its contents, when rmdir can find it empty.
    if (type == FTW_DP) rmdir(path);
    else unlink(path);
    // Zero keeps the walk going, so one entry that stays does not keep the rest.
    return 0;
}

void MakeParents(const std::string& path)
{
    // Makes a folder for each '/' after the first character: "/tmp/t/a/b" gives /tmp, /tmp/t and
    // /tmp/t/a, but not b. That is why Folder appends a '/'. Folders that exist already just make
    // mkdir fail, which is ignored.
    for (size_t pos = 1; (pos = path.find('/', pos)) != std::string::npos; ++pos)
        mkdir(path.substr(0, pos).c_str(), 0755);
}

}  // namespace

TempTree::TempTree()
{
    std::string base = "/tmp/kestrane-test-XXXXXX";
    // mkdtemp writes the unique name over the X's in place, so it needs the string's own buffer.
    if (!mkdtemp(base.data())) throw std::runtime_error("mkdtemp failed");
    Root = base;
}

TempTree::~TempTree()
{
    // Only ever below our own mkdtemp folder, and without following links.
    if (Root.rfind("/tmp/kestrane-test-", 0) != 0) return;
    nftw(Root.c_str(), Loosen, 32, FTW_PHYS);
    nftw(Root.c_str(), RemoveEntry, 32, FTW_PHYS | FTW_DEPTH);
}

std::string TempTree::Path(const std::string& Rel) const
{
    return Rel.empty() ? Root : Root + "/" + Rel;
}

std::string TempTree::File(const std::string& Rel, const std::string& Contents)
{
    std::string p = Path(Rel);
    MakeParents(p);
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << Contents;
    // A failed open shows up here too, since the write does not reset the stream's failed state.
    if (!out) throw std::runtime_error("cannot write " + p);
    return p;
}

std::string TempTree::Folder(const std::string& Rel)
{
    std::string p = Path(Rel);
    MakeParents(p + "/");
    return p;
}

std::string TempTree::Link(const std::string& Rel, const std::string& Target)
{
    std::string p = Path(Rel);
    MakeParents(p);
    if (symlink(Target.c_str(), p.c_str()) != 0) throw std::runtime_error("symlink failed " + p);
    return p;
}

bool TempTree::SetDosAttributes(const std::string& Rel, unsigned Bits)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", Bits);
    // The value is stored without a terminating zero: bits 0x12 give the four characters 0x12.
    return setxattr(Path(Rel).c_str(), "user.DOSATTRIB", text, std::char_traits<char>::length(text), 0) == 0;
}

void TempTree::Chmod(const std::string& Rel, mode_t Mode)
{
    chmod(Path(Rel).c_str(), Mode);
}

bool TempTree::SetImmutable(const std::string& Rel, bool On)
{
    int fd = open(Path(Rel).c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        // Starts from the flags just read, so that the entry's other flags are kept.
        flags = On ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    close(fd);
    return ok;
}

bool TempTree::Exists(const std::string& Rel) const
{
    struct stat st;
    // A link counts as existing even when its target does not.
    return lstat(Path(Rel).c_str(), &st) == 0;
}

bool TempTree::IsFolder(const std::string& Rel) const
{
    struct stat st;
    return lstat(Path(Rel).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string TempTree::Read(const std::string& Rel) const
{
    std::ifstream in(Path(Rel), std::ios::binary);
    std::ostringstream s;
    // A file that cannot be opened reads as an empty string.
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> TempTree::List(const std::string& Rel) const
{
    std::vector<std::string> names;
    if (DIR* d = opendir(Path(Rel).c_str())) {
        while (dirent* e = readdir(d)) {
            std::string n = e->d_name;
            if (n != "." && n != "..") names.push_back(n);
        }
        closedir(d);
    }
    // readdir promises no order, so sorting lets tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}

bool UserXattrsSupported()
{
    TempTree t;
    std::string f = t.File("probe");
    return setxattr(f.c_str(), "user.probe", "1", 1, 0) == 0;
}

bool RunningAsRoot()
{
    return geteuid() == 0;
}

CwdGuard::CwdGuard()
{
    char buf[PATH_MAX];
    if (getcwd(buf, sizeof buf)) Saved = buf;
}

CwdGuard::~CwdGuard()
{
    if (!Saved.empty() && chdir(Saved.c_str()) != 0) std::perror("chdir back");
}
