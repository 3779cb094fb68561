// Conversions between the program's UTF-8 texts, the system code page and the display.
#include <gtest/gtest.h>

#include "rtl/CodePage.h"
#include "support/LocaleGuard.h"

namespace {

TEST(CodePage, GbkConvertsBothWays)
{
    REQUIRE_LOCALE(gbk, "zh_CN.GBK");
    EXPECT_EQ(SystemCodePage(), "GBK");
    struct Row {
        const char* Name;
        std::string Utf8;
        std::string Ansi;
    };
    const std::vector<Row> rows = {
        {"ascii", "abc/def", "abc/def"},
        {"message", "文件已存在，是否覆盖？", "\xCE\xC4\xBC\xFE\xD2\xD1\xB4\xE6\xD4\xDA\xA3\xAC\xCA\xC7\xB7\xF1\xB8\xB2\xB8\xC7\xA3\xBF"},
        {"second byte 5C", "乗", "\x81\x5C"},
        {"empty", "", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.Name);
        EXPECT_EQ(Utf8ToAnsi(r.Utf8), r.Ansi);
        EXPECT_EQ(AnsiToUtf8(r.Ansi), r.Utf8);
    }
}

TEST(CodePage, GbkReplacesWhatItCannotHold)
{
    REQUIRE_LOCALE(gbk, "zh_CN.GBK");
    // Ä and the emoji have no GBK form; each becomes one '?'.
    EXPECT_EQ(Utf8ToAnsi("aÄb😀c"), "a?b?c");
    // Broken UTF-8 in the input is one '?' per bad byte.
    EXPECT_EQ(Utf8ToAnsi("a\xFF" "b"), "a?b");
    // A lone lead byte and a byte that starts no GBK character are shown as U+FFFD.
    EXPECT_EQ(AnsiToUtf8("a\x81"), "a\xEF\xBF\xBD");
    EXPECT_EQ(AnsiToUtf8("\xFF" "\xD6\xD0"), "\xEF\xBF\xBD" "中");
}

TEST(CodePage, Utf8IsIdentityForValidText)
{
    REQUIRE_LOCALE(utf8, "C.UTF-8");
    const std::string text = "中文/äö/plain";
    EXPECT_EQ(Utf8ToAnsi(text), text);
    EXPECT_EQ(AnsiToUtf8(text), text);
    // Undecodable bytes, an overlong form and a surrogate: one U+FFFD per byte skipped.
    EXPECT_EQ(AnsiToUtf8("a\xFE" "b"), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(AnsiToUtf8("\xC0\x80").find("\xC0"), std::string::npos);
    EXPECT_EQ(AnsiToUtf8("\xED\xA0\x80").find("\xED"), std::string::npos);
}

}  // namespace
