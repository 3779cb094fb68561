// The failure record's texts: the reason table and the lines of the notice.

#include <gtest/gtest.h>
#include <string>
#include "fileops/FailureRecord.h"
#include "fileops/FileopsTestHelpers.h"

namespace {

// Paths are numbered from 1 in the order they are added, so a line that is lost or out of order
// shows up in the compared text. Every entry carries the same code.
FailureRecord Numbered(int Count, DWORD Code = ERROR_ACCESS_DENIED)
{
    FailureRecord record;
    for (int i = 1; i <= Count; ++i) record.Add("/d/f" + std::to_string(i), Code);
    return record;
}

// Builds the notice independently of FailureLines. It fits only records made by Numbered with the
// default code, as the reason text is fixed.
std::string ExpectedLines(int Shown, int Rest)
{
    std::string text;
    // The inner parentheses make a std::string first; without them two character pointers would be
    // added, which does not compile. The line break goes before each line but the first, so the
    // text never ends in one.
    for (int i = 1; i <= Shown; ++i) text += (i > 1 ? "\n" : "") + ("/d/f" + std::to_string(i)) + "（拒绝访问）";
    if (Rest > 0) text += "\n……另有 " + std::to_string(Rest) + " 项";
    return text;
}

}  // namespace

// Recorded equals Shown plus Rest in each row, with Shown at most ten.
struct LinesRow {
    const char* Name;
    int Recorded;
    int Shown;
    int Rest;
};
void PrintTo(const LinesRow& Row, std::ostream* Out) { *Out << Row.Name; }

class FailureLinesCount : public testing::TestWithParam<LinesRow> {};

// At most ten lines; what is left over is counted on one more line.
TEST_P(FailureLinesCount, ShowsAtMostTenAndCountsTheRest)
{
    const LinesRow& row = GetParam();
    EXPECT_EQ(FailureLines(Numbered(row.Recorded)), ExpectedLines(row.Shown, row.Rest));
}

// Ten and Eleven sit on either side of the limit: ten entries give no counting line, eleven give
// ten lines and a rest of 1. The names become test name suffixes, so they must be unique and free
// of blanks.
INSTANTIATE_TEST_SUITE_P(, FailureLinesCount,
                         testing::Values(LinesRow{"None", 0, 0, 0}, LinesRow{"One", 1, 1, 0}, LinesRow{"Ten", 10, 10, 0},
                                         LinesRow{"Eleven", 11, 10, 1}, LinesRow{"TwentyFive", 25, 10, 15}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(FailureLines, HonoursTheCallersMaximum)
{
    EXPECT_EQ(FailureLines(Numbered(3), 2), ExpectedLines(2, 1));
    // Spelled out because ExpectedLines(0, 3) would start with a line break; with no entry shown,
    // the count stands alone.
    EXPECT_EQ(FailureLines(Numbered(3), 0), "……另有 3 项");
}

struct ReasonRow {
    DWORD Code;
    const char* Text;
};

class FailureReasonText : public testing::TestWithParam<ReasonRow> {};

TEST_P(FailureReasonText, IsShortChineseInFullWidthBrackets)
{
    EXPECT_EQ(FailureReason(GetParam().Code), GetParam().Text);
}

// Codes without a text of their own fall back to their decimal number, up to the largest signed
// 32-bit value. With no name generator, the cases are named by position, so a row inserted midway
// renumbers those after it.
INSTANTIATE_TEST_SUITE_P(, FailureReasonText,
                         testing::Values(ReasonRow{ERROR_FILE_NOT_FOUND, "（找不到文件）"},
                                         ReasonRow{ERROR_PATH_NOT_FOUND, "（找不到路径）"},
                                         ReasonRow{ERROR_ACCESS_DENIED, "（拒绝访问）"},
                                         ReasonRow{ERROR_SHARING_VIOLATION, "（文件正在使用或与源文件相同）"},
                                         ReasonRow{ERROR_FILE_EXISTS, "（文件已存在）"},
                                         ReasonRow{ERROR_ALREADY_EXISTS, "（文件已存在）"},
                                         ReasonRow{ERROR_DISK_FULL, "（磁盘空间不足）"},
                                         ReasonRow{ERROR_DIR_NOT_EMPTY, "（文件夹不为空）"},
                                         ReasonRow{ERROR_FILENAME_EXCED_RANGE, "（路径过长）"},
                                         ReasonRow{ERROR_TARGET_READ_ONLY_OR_HIDDEN, "（目标文件为只读或隐藏）"},
                                         ReasonRow{ERROR_TARGET_IS_FOLDER, "（目标位置是文件夹）"},
                                         ReasonRow{ERROR_ROOT_NOT_EMPTIED, "（文件系统的根目录不会被清空）"},
                                         ReasonRow{ERROR_SOURCE_NOT_A_FILE, "（源不是普通文件）"},
                                         ReasonRow{ERROR_BUSY, "（资源正忙）"},
                                         ReasonRow{12345, "（错误 12345）"}, ReasonRow{0x7FFFFFFF, "（错误 2147483647）"}));

// In code page 936 the Chinese parts are GBK and the paths keep their own bytes,
// even bytes that are no GBK text, so the notice is one encoding around intact paths.
TEST(FailureLines, GbkLocaleConvertsTheTextAndKeepsPathBytes)
{
    LocaleScope gbk("zh_CN.GBK");
    if (!gbk.Active) GTEST_SKIP() << "the zh_CN.GBK locale is not installed (tools/setup generates it)";

    const std::string gbkPath = "/d/\xCE\xC4\xBC\xFE";  // "/d/文件" in GBK
    const std::string oddPath = "/d/\xFF\x80x";          // bytes that decode in no code page
    FailureRecord record;
    record.Add(gbkPath, ERROR_ACCESS_DENIED);
    // Ten equal entries after the first make eleven, and repeats are not merged: one plus nine
    // lines are shown, and 1 is left over.
    for (int i = 0; i < 10; ++i) record.Add(oddPath, 99999);

    const std::string denied = "\xA3\xA8\xBE\xDC\xBE\xF8\xB7\xC3\xCE\xCA\xA3\xA9";  // （拒绝访问）
    // The blank also ends the hex escape, which would otherwise swallow the digits that follow.
    const std::string error = "\xA3\xA8\xB4\xED\xCE\xF3 99999\xA3\xA9";               // （错误 99999）
    std::string expected = gbkPath + denied;
    for (int i = 0; i < 9; ++i) expected += "\n" + oddPath + error;
    expected += "\n\xA1\xAD\xA1\xAD\xC1\xED\xD3\xD0 1 \xCF\xEE";                       // ……另有 1 项
    EXPECT_EQ(FailureLines(record), expected);
}
