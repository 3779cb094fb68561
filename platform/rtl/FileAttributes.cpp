/*
 * Builds the Windows-style attribute word, size and time of a file system entry. EntryStatus works
 * relative to an open folder and PathStatus from a path alone, but both take the same steps: lstat
 * the entry, stat the target if it is a link, read the DOS bits from the extended attribute, and
 * merge everything in AttributeWord. A caller that passes one XattrProbe to successive EntryStatus
 * calls saves the attribute reads once the file system has said it has none.
 */
#include "rtl/FileAttributes.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/xattr.h>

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
        // Only ENOTSUP switches the probe off; a file that merely lacks the attribute gives 0 and
        // leaves later entries to be asked.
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
    // Trailing slashes are skipped only to find where the name starts: "/home/.cfg/" gives
    // ".cfg/", which still counts as hidden, and a path of slashes alone gives "".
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

uint32_t AttributeWord(const char* Name, bool IsLink, bool TargetKnown, const struct stat& Target, uint32_t DosBits)
{
    uint32_t word = DosBits;
    // Without a known target, neither read-only nor directory can be told, so a dangling link
    // named "x" gets 0x400 alone.
    if (TargetKnown) {
        if (!(Target.st_mode & S_IWUSR)) word |= attr::ReadOnly;
        if (S_ISDIR(Target.st_mode)) word |= attr::Directory;
    }
    if (IsDotHidden(Name)) word |= attr::Hidden;
    if (IsLink) word |= attr::ReparsePoint;
    // Normal stands only by itself; a writable plain file with no DOS bits gives 0x80.
    if (word == 0) word = attr::Normal;
    return word;
}

bool EntryStatus(int DirFd, const char* Name, const char* Path, FileStatus& Out, XattrProbe& Probe)
{
    struct stat st;
    if (fstatat(DirFd, Name, &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
    bool isLink = S_ISLNK(st.st_mode);
    bool targetKnown = true;
    if (isLink) {
        struct stat target;
        targetKnown = fstatat(DirFd, Name, &target, 0) == 0;
        // From here size, time and write permission are the target's. If the target cannot be
        // reached, st keeps the link's own data: the time is the link's and the size is reported
        // as 0.
        if (targetKnown) st = target;
    }
    uint32_t dos = targetKnown ? ReadDosBits(Path, isLink, Probe) : 0;
    Out.Attr = AttributeWord(Name, isLink, targetKnown, st, dos);
    Out.Size = targetKnown && !S_ISDIR(st.st_mode) ? st.st_size : 0;
    Out.MTime = st.st_mtim.tv_sec;
    return true;
}

bool PathStatus(const char* Path, FileStatus& Out)
{
    // With a trailing '/' the system resolves a link to the folder it names, as it should.
    struct stat st;
    if (lstat(Path, &st) != 0) return false;
    bool isLink = S_ISLNK(st.st_mode);
    bool targetKnown = true;
    if (isLink) {
        struct stat target;
        targetKnown = stat(Path, &target) == 0;
        if (targetKnown) st = target;
    }
    XattrProbe probe;
    uint32_t dos = targetKnown ? ReadDosBits(Path, isLink, probe) : 0;
    Out.Attr = AttributeWord(LastComponent(Path), isLink, targetKnown, st, dos);
    Out.Size = targetKnown && !S_ISDIR(st.st_mode) ? st.st_size : 0;
    Out.MTime = st.st_mtim.tv_sec;
    return true;
}
