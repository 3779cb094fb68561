#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include "rtl/FileAttributes.h"
#include "win32/LastErrorInternal.h"

using namespace win32call;

namespace {

// Closes a descriptor when it goes.
struct Fd {
    int Value = -1;
    explicit Fd(int V) : Value(V) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { if (Value >= 0) close(Value); }
    int Release() { int v = Value; Value = -1; return v; }
};

// Both descriptors stand at the offset the copy has reached.
bool CopyByReadWrite(int From, int To)
{
    static thread_local char buf[128 * 1024];
    for (;;) {
        ssize_t n = read(From, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        for (ssize_t put = 0; put < n;) {
            ssize_t w = write(To, buf + put, static_cast<size_t>(n - put));
            if (w < 0 && errno == EINTR) continue;
            if (w < 0) return false;
            put += w;
        }
    }
}

// Copies the Size bytes fstat reported, so a small file takes one call. An
// empty size is read through, as files of /proc and the like report none.
bool CopyContents(int From, int To, off_t Size)
{
    if (Size == 0) return CopyByReadWrite(From, To);
    for (off_t done = 0; done < Size;) {
        ssize_t n = copy_file_range(From, nullptr, To, nullptr, static_cast<size_t>(Size - done), 0);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Not between these file systems: the offsets still stand where the copy got to.
            if (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP) return CopyByReadWrite(From, To);
            return false;
        }
        if (n == 0) break;   // the file shrank meanwhile: what is there is copied
        done += n;
    }
    return true;
}

// The DOS attributes, mode bits and times of the source on the copy. The xattr
// goes first: setting it needs write permission that the mode may take away.
bool CopyAttributes(int From, int To, const struct stat& Source)
{
    char dos[256];
    ssize_t n = fgetxattr(From, attr::DosXattrName, dos, sizeof dos);
    if (n > 0 && fsetxattr(To, attr::DosXattrName, dos, static_cast<size_t>(n), 0) != 0 && errno != ENOTSUP) return false;
    if (fchmod(To, Source.st_mode & 0777) != 0) return false;
    const struct timespec times[2] = {Source.st_atim, Source.st_mtim};
    return futimens(To, times) == 0;
}

std::string FolderOf(const std::string& Path)
{
    size_t slash = Path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : Path.substr(0, slash);
}

BOOL FailAndRemove(const std::string& Path, int Err)
{
    unlink(Path.c_str());
    return FailFromErrno(Err);
}

}  // namespace

BOOL CopyFileA(LPCSTR ExistingFileName, LPCSTR NewFileName, BOOL FailIfExists)
{
    if (!ExistingFileName || !NewFileName) return Fail(ERROR_INVALID_PARAMETER);
    // Only a regular file is opened: opening a device can have effects of its
    // own, and a pipe would hang the copy.
    struct stat looked;
    if (stat(ExistingFileName, &looked) != 0) return FailFromErrno();
    if (!S_ISREG(looked.st_mode)) return Fail(ERROR_ACCESS_DENIED);
    Fd from(open(ExistingFileName, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (from.Value < 0) return FailFromErrno();
    struct stat source;
    if (fstat(from.Value, &source) != 0) return FailFromErrno();
    // Swapped for something else between the look and the opening.
    if (!S_ISREG(source.st_mode) || source.st_ino != looked.st_ino || source.st_dev != looked.st_dev)
        return Fail(ERROR_ACCESS_DENIED);

    // A new target is made in place, which also tells whether anything stands
    // there; an existing one is replaced by a whole copy renamed over it, so a
    // failed copy never damages what stood there.
    std::string written = NewFileName;
    Fd to(open(NewFileName, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    const bool exists = to.Value < 0 && errno == EEXIST;
    if (to.Value < 0 && !exists) {
        // The file's name was free, so what is missing is its folder.
        return errno == ENOENT ? Fail(ERROR_PATH_NOT_FOUND) : FailFromErrno();
    }
    if (exists) {
        if (FailIfExists) return Fail(ERROR_FILE_EXISTS);
        FileStatus status;
        if (!PathStatus(NewFileName, status)) return FailFromErrno();
        if (status.Attr & attr::Directory) return Fail(ERROR_ACCESS_DENIED);
        struct stat target;
        if (stat(NewFileName, &target) == 0 && target.st_dev == source.st_dev && target.st_ino == source.st_ino)
            return Fail(ERROR_SHARING_VIOLATION);
        if (IsProtectedTarget(status)) return Fail(ERROR_ACCESS_DENIED);
        written = FolderOf(NewFileName) + "/.kestrane-copy-XXXXXX";
        to.Value = mkostemp(written.data(), O_CLOEXEC);
        if (to.Value < 0) return FailFromErrno();
    }

    if (!CopyContents(from.Value, to.Value, source.st_size) || !CopyAttributes(from.Value, to.Value, source))
        return FailAndRemove(written, errno);
    if (close(to.Release()) != 0) return FailAndRemove(written, errno);
    if (exists && rename(written.c_str(), NewFileName) != 0) return FailAndRemove(written, errno);
    return Succeed();
}
