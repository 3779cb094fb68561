// The one errno -> Windows code table, and that each call sets the last error.
#include <gtest/gtest.h>

#include <cerrno>
#include <thread>
#include "win32/Windows.h"

namespace {

// Pins the errno translation, then how the last error behaves: it is kept per thread and written
// by successful calls as well as failed ones. The translation is many to one, so EACCES, EPERM,
// EROFS and EISDIR all become 5.
TEST(WinErrorFromErrno, MapsTheErrnoValuesTheCallsMeet)
{
    const std::vector<std::pair<int, DWORD>> rows = {
        {0, 0}, {ENOENT, 2}, {ENOTDIR, 3}, {EMFILE, 4}, {ENFILE, 4}, {EACCES, 5}, {EPERM, 5}, {EROFS, 5},
        {EISDIR, 5}, {EBADF, 6}, {ENOMEM, 8}, {EXDEV, 17}, {ETXTBSY, 32}, {EBUSY, 170}, {EEXIST, 80},
        {EINVAL, 87}, {ENOSPC, 112}, {EDQUOT, 112}, {ENOTEMPTY, 145}, {ENAMETOOLONG, 206}, {ELOOP, 1921},
        {EIO, 1117}, {ENOTSUP, 50}, {EPIPE, 1},
    };
    for (const auto& [err, code] : rows) EXPECT_EQ(WinErrorFromErrno(err), code) << "errno " << err;
}

TEST(LastError, BelongsToEachThread)
{
    SetLastError(5);
    DWORD other = 0;
    // Joined at once, so the other thread has already stored its 80 when the checks run, and
    // reading its result is no race.
    std::thread([&] {
        other = GetLastError();
        SetLastError(80);
    }).join();
    EXPECT_EQ(other, 0u);
    EXPECT_EQ(GetLastError(), 5u);
}

TEST(LastError, EachCallSetsIt)
{
    // A leftover value that a successful call must replace.
    SetLastError(12345);
    EXPECT_EQ(GetFileAttributesA("/"), FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    EXPECT_EQ(GetFileAttributesA("/nonexistent-kestrane-path"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

}  // namespace
