/*
 * Changes the process's current directory, first with one chdir and, only for a path too long for
 * that, by opening it piece by piece. The directory moves only in the closing fchdir, so a piece
 * that cannot be opened leaves it where it was.
 */
#include "rtl/CurrentDir.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Walks Dir in pieces shorter than PATH_MAX, each opened relative to the last.
int ChangeDirInPieces(const AnsiString& Dir)
{
    int fd = Dir[0] == PathDelim ? open("/", O_PATH | O_DIRECTORY | O_CLOEXEC) : open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    size_t pos = Dir.find_first_not_of(PathDelim);
    while (pos != AnsiString::npos) {
        size_t end = Dir.find(PathDelim, pos);
        if (end == AnsiString::npos) end = Dir.size();
        // Take further whole components while the piece stays under the limit.
        while (end < Dir.size()) {
            size_t next = Dir.find(PathDelim, end + 1);
            if (next == AnsiString::npos) next = Dir.size();
            // With a PATH_MAX of 4096, joined components stop at 4094 bytes, leaving room for the
            // NUL. A single longer component still goes out whole, and openat refuses it.
            if (next - pos >= PATH_MAX - 1) break;
            end = next;
        }
        AnsiString piece = Dir.substr(pos, end - pos);
        int next = openat(fd, piece.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        // Saved before close, which may overwrite errno.
        int err = errno;
        close(fd);
        if (next < 0) return err;
        fd = next;
        pos = Dir.find_first_not_of(PathDelim, end);
    }
    int rc = fchdir(fd) == 0 ? 0 : errno;
    close(fd);
    return rc;
}

}  // namespace

int ChangeDir(const AnsiString& Dir)
{
    if (chdir(Dir.c_str()) == 0) return 0;
    if (errno != ENAMETOOLONG || Dir.size() < PATH_MAX) return errno;
    return ChangeDirInPieces(Dir);
}
