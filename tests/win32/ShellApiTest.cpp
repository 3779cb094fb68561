// DragQueryFileA over a drop handle.
#include <gtest/gtest.h>

#include <cstring>
#include "win32/ShellApi.h"

namespace {

TEST(DragQueryFileA, CountLengthsAndCutCopies)
{
    // The empty third path makes index 2 a valid entry of length zero, while index 3 is the first
    // one past the end.
    HDROP drop = CreateDropHandle({"/home/a.txt", "/\xD6\xD0/dir", ""});
    EXPECT_EQ(DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0), 3u);
    struct Row {
        const char* Name;
        UINT File;
        bool Buffer;
        UINT Cch;
        UINT Result;
        std::string Copied;
    };
    // Result leaves out the terminator: with Cch 6, five characters and a NUL fit, so 5 comes
    // back; without a buffer it is the full length, 11.
    const std::vector<Row> rows = {
        {"length without buffer", 0, false, 0, 11, ""},
        {"whole copy", 0, true, 64, 11, "/home/a.txt"},
        {"exactly room for the terminator", 0, true, 12, 11, "/home/a.txt"},
        {"cut to cch - 1", 0, true, 6, 5, "/home"},
        {"room for the terminator alone", 0, true, 1, 0, ""},
        {"double-byte bytes copied as they are", 1, true, 64, 7, "/\xD6\xD0/dir"},
        {"an empty path", 2, true, 64, 0, ""},
        {"past the end", 3, true, 64, 0, ""},
    };
    for (const Row& r : rows) {
        char buf[64];
        // The filler makes a write past cch visible below.
        std::memset(buf, 'x', sizeof buf);
        EXPECT_EQ(DragQueryFileA(drop, r.File, r.Buffer ? buf : nullptr, r.Cch), r.Result) << r.Name;
        // For index 3 only the return value is checked, since std::string(buf) needs a terminator
        // in the buffer.
        if (r.Buffer && r.Cch > 0 && r.File < 3) {
            EXPECT_EQ(std::string(buf), r.Copied) << r.Name;
            // With Cch 64, buf[r.Cch] would lie outside the array.
            if (r.Cch < sizeof buf) {   // a cut copy stops at cch
                EXPECT_EQ(buf[r.Cch], 'x') << r.Name << ": wrote past cch";
            }
        }
    }
    DragFinish(drop);
}

}  // namespace
