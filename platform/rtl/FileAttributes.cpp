#include "rtl/FileAttributes.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/xattr.h>
#include "rtl/AnsiString.h"

namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

uint32_t ReadDosBits(const char* Path, bool Follow, XattrProbe& Probe)
{
    if (!Probe.Supported) return 0;
    char text[64];
    ssize_t n = Follow ? getxattr(Path, attr::DosXattrName, text, sizeof text)
                       : lgetxattr(Path, attr::DosXattrName, text, sizeof text);
    if (n < 0) {
        if (errno == ENOTSUP) Probe.Supported = false;
        // Samba's binary form can be longer than our buffer; its text part comes first.
        if (errno == ERANGE) {
            std::string big(4096, '\0');
            n = Follow ? getxattr(Path, attr::DosXattrName, big.data(), big.size())
                       : lgetxattr(Path, attr::DosXattrName, big.data(), big.size());
            return n > 0 ? ParseDosAttributes(big.data(), static_cast<size_t>(n)) : 0;
        }
        return 0;
    }
    return ParseDosAttributes(text, static_cast<size_t>(n));
}

// The last component of Path; trailing '/' stay on it (IsDotHidden allows for them).
const char* LastComponent(const char* Path)
{
    std::string_view path(Path);
    size_t end = path.find_last_not_of('/');
    if (end == std::string_view::npos) return "";
    size_t slash = path.rfind('/', end);
    return Path + (slash == std::string_view::npos ? 0 : slash + 1);
}

}  // namespace

uint32_t ParseDosAttributes(const char* Text, size_t Length)
{
    size_t pos = 0;
    if (Length >= 2 && Text[0] == '0' && (Text[1] == 'x' || Text[1] == 'X')) pos = 2;
    uint32_t value = 0;
    for (size_t digits = 0; pos < Length && digits < 8; ++pos, ++digits) {
        int d = HexDigit(Text[pos]);
        if (d < 0) break;
        value = (value << 4) | static_cast<uint32_t>(d);
    }
    return value & attr::DosBits;
}

bool IsDotHidden(const char* Name)
{
    if (Name[0] != '.') return false;
    if (Name[1] == '\0') return false;
    if (Name[1] == '.' && Name[2] == '\0') return false;
    if (Name[1] == '/' || (Name[1] == '.' && Name[2] == '/')) return false;   // "./" and "../" at a path's end
    return true;
}

uint32_t AttributeWord(const char* Name, bool IsLink, bool TargetKnown, mode_t TargetMode, bool MountRoot, uint32_t DosBits)
{
    uint32_t word = DosBits;
    if (TargetKnown) {
        if (!(TargetMode & S_IWUSR)) word |= attr::ReadOnly;
        if (S_ISDIR(TargetMode)) word |= attr::Directory;
    }
    if (IsDotHidden(Name)) word |= attr::Hidden;
    if (IsLink || MountRoot) word |= attr::ReparsePoint;
    if (word == 0) word = attr::Normal;
    return word;
}

namespace {

bool StatAt(int DirFd, const char* Name, int Flags, struct statx& Out)
{
    return statx(DirFd, Name, Flags | AT_NO_AUTOMOUNT, STATX_TYPE | STATX_MODE | STATX_SIZE | STATX_MTIME, &Out) == 0;
}

// A folder on which a file system is mounted, a bind mount of the same device included.
bool IsMountRoot(const struct statx& St)
{
    return S_ISDIR(St.stx_mode) && (St.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) &&
           (St.stx_attributes & STATX_ATTR_MOUNT_ROOT);
}

// Fills Out from what statx said of the entry (and of what a link leads to).
bool Status(int DirFd, const char* Name, const char* Path, const char* LastName, bool ReportMount, FileStatus& Out,
            XattrProbe& Probe)
{
    struct statx st;
    if (!StatAt(DirFd, Name, AT_SYMLINK_NOFOLLOW, st)) return false;
    const bool isLink = S_ISLNK(st.stx_mode);
    bool targetKnown = true;
    if (isLink) {
        struct statx target;
        targetKnown = StatAt(DirFd, Name, 0, target);
        if (targetKnown) st = target;
    }
    const bool mountRoot = ReportMount && !isLink && IsMountRoot(st);
    const uint32_t dos = targetKnown ? ReadDosBits(Path, isLink, Probe) : 0;
    Out.Attr = AttributeWord(LastName, isLink, targetKnown, st.stx_mode, mountRoot, dos);
    Out.Dos = dos;
    Out.Size = targetKnown && !S_ISDIR(st.stx_mode) ? static_cast<int64_t>(st.stx_size) : 0;
    Out.MTime = st.stx_mtime.tv_sec;
    return true;
}

bool IsDotOrDotDot(const char* Name)
{
    return Name[0] == '.' && (Name[1] == '\0' || (Name[1] == '.' && Name[2] == '\0'));
}

}  // namespace

bool EntryStatus(int DirFd, const char* Name, const char* Path, FileStatus& Out, XattrProbe& Probe)
{
    // "." and ".." name the folder listed and its parent, not a folder mounted inside it.
    return Status(DirFd, Name, Path, Name, !IsDotOrDotDot(Name), Out, Probe);
}

bool PathStatus(const char* Path, FileStatus& Out)
{
    // With a trailing '/' the system resolves a link to the folder it names, as it should.
    // The root is the drive itself, not a file system mounted somewhere.
    XattrProbe probe;
    return Status(AT_FDCWD, Path, Path, LastComponent(Path), !IsDriveRoot(Path), Out, probe);
}
