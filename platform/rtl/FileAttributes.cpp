#include "rtl/FileAttributes.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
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

// The last component of Path; trailing '/' stay on it (IsDotHidden allows for them).
const char* LastComponent(const char* Path)
{
    std::string_view path(Path);
    // Trailing slashes are skipped only to find where the name starts: "/home/.cfg/" gives
    // ".cfg/", which still counts as hidden, and a path of slashes alone gives "".
    size_t end = path.find_last_not_of('/');
    if (end == std::string_view::npos) return "";
    size_t slash = path.rfind('/', end);
    return Path + (slash == std::string_view::npos ? 0 : slash + 1);
}

bool StatAt(const char* Path, int Flags, struct statx& Out)
{
    return statx(AT_FDCWD, Path, Flags | AT_NO_AUTOMOUNT, STATX_TYPE | STATX_MODE | STATX_SIZE | STATX_MTIME, &Out) == 0;
}

// A folder on which a file system is mounted, a bind mount of the same device included.
bool IsMountRoot(const struct statx& St)
{
    return S_ISDIR(St.stx_mode) && (St.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) &&
           (St.stx_attributes & STATX_ATTR_MOUNT_ROOT);
}

}  // namespace

EntryLook LookAt(const char* Path, bool ReportMount)
{
    EntryLook look;
    struct statx st;
    if (!StatAt(Path, AT_SYMLINK_NOFOLLOW, st)) return look;
    look.Found = true;
    look.IsLink = S_ISLNK(st.stx_mode);
    look.TargetKnown = true;
    if (look.IsLink) {
        struct statx target;
        look.TargetKnown = StatAt(Path, 0, target);
        if (look.TargetKnown) st = target;
    }
    look.MountRoot = ReportMount && !look.IsLink && IsMountRoot(st);
    if (look.TargetKnown) {
        look.TargetMode = st.stx_mode;
        look.Size = S_ISDIR(st.stx_mode) ? 0 : static_cast<int64_t>(st.stx_size);
    }
    look.MTime = st.stx_mtime.tv_sec;
    return look;
}

uint32_t ReadDosBits(const char* Path, bool FollowLink)
{
    char text[64];
    ssize_t n = FollowLink ? getxattr(Path, attr::DosXattrName, text, sizeof text)
                           : lgetxattr(Path, attr::DosXattrName, text, sizeof text);
    if (n >= 0) return ParseDosAttributes(text, static_cast<size_t>(n));
    // Samba's binary form can be longer than our buffer; its text part comes first.
    if (errno != ERANGE) return 0;
    std::string big(4096, '\0');
    n = FollowLink ? getxattr(Path, attr::DosXattrName, big.data(), big.size())
                   : lgetxattr(Path, attr::DosXattrName, big.data(), big.size());
    return n > 0 ? ParseDosAttributes(big.data(), static_cast<size_t>(n)) : 0;
}

uint32_t ParseDosAttributes(const char* Text, size_t Length)
{
    size_t pos = 0;
    if (Length >= 2 && Text[0] == '0' && (Text[1] == 'x' || Text[1] == 'X')) pos = 2;
    uint32_t value = 0;
    // Eight digits fill the 32-bit value, so no digit is shifted out. "0x30" is read as 0x30 and
    // masked to 0x20: a stored directory bit is dropped, since that bit comes from stat.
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

uint32_t AttributeWord(const char* Name, const EntryLook& Look, uint32_t DosBits)
{
    uint32_t word = DosBits;
    if (Look.TargetKnown) {
        if (!(Look.TargetMode & S_IWUSR)) word |= attr::ReadOnly;
        if (S_ISDIR(Look.TargetMode)) word |= attr::Directory;
    }
    if (IsDotHidden(Name)) word |= attr::Hidden;
    if (Look.IsLink || Look.MountRoot) word |= attr::ReparsePoint;
    if (word == 0) word = attr::Normal;
    return word;
}

bool PathStatus(const char* Path, FileStatus& Out)
{
    // With a trailing '/' the system resolves a link to the folder it names, as it should.
    // The root is the drive itself, not a file system mounted somewhere.
    const EntryLook look = LookAt(Path, !IsDriveRoot(Path));
    if (!look.Found) return false;
    Out.Dos = look.TargetKnown ? ReadDosBits(Path, look.IsLink) : 0;
    Out.Attr = AttributeWord(LastComponent(Path), look, Out.Dos);
    Out.Size = look.Size;
    Out.MTime = look.MTime;
    return true;
}
