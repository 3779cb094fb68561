// The string and path helpers step by characters of the system code page.
#include <gtest/gtest.h>

#include "rtl/AnsiString.h"
#include "support/LocaleGuard.h"

namespace {

// GBK bytes: 乗 is 81 5C and 昞 is 95 5C, both with "\" as their second byte;
// 81 41 has an 'A' as its second byte; 中 D6 D0, 文 CE C4; Ａ A3 C1, ａ A3 E1.
const std::string Jo = "\x81\x5C";
const std::string Bing = "\x95\x5C";
// Lowering byte by byte would turn 81 41 into 81 61, which is another character; the lower-case
// tests below rely on this.
const std::string LeadA = "\x81\x41";
const std::string Zhong = "\xD6\xD0";
const std::string Wen = "\xCE\xC4";

// One input with the result expected from each path helper, so that all of them are held to the
// same idea of where a character starts.
struct PathRow {
    const char* Name;
    std::string S;
    std::string LastChar;
    std::string Right2;
    bool EndsWithDelim;
    std::string WithDelim;
    // Counted in bytes from 1, with 0 for no delimiter: "/a/" followed by 81 5C gives 3, because
    // the 5C belongs to the character.
    int LastBackslashOrSlash;   // LastDelimiter("\\/", S)
    std::string FileName;
};

// Uses EXPECT throughout, so one wrong helper does not hide the results of the others for the same
// row.
void CheckPathRow(const PathRow& r)
{
    SCOPED_TRACE(r.Name);
    EXPECT_EQ(AnsiLastChar(r.S), r.LastChar);
    EXPECT_EQ(AnsiRightChars(r.S, 2), r.Right2);
    EXPECT_EQ(EndsWithPathDelim(r.S), r.EndsWithDelim);
    EXPECT_EQ(IncludeTrailingPathDelimiter(r.S), r.WithDelim);
    EXPECT_EQ(LastDelimiter("\\/", r.S), r.LastBackslashOrSlash);
    EXPECT_EQ(ExtractFileName(r.S), r.FileName);
}

TEST(PathHelpers, StepByCharactersInGbk)
{
    REQUIRE_LOCALE(gbk, "zh_CN.GBK");
    // A backslash of its own is found by LastDelimiter but is no path delimiter: in 2F D6 D0 5C it
    // stands at 4, yet a slash is still appended and the file name keeps it. A lead byte before a
    // slash does not swallow it, since 2F cannot be a second byte in GBK; 81 then counts as one
    // character.
    const std::vector<PathRow> rows = {
        {"trail 5C at the end", "/a/" + Jo, Jo, "/" + Jo, false, "/a/" + Jo + "/", 3, Jo},
        {"two trail-5C chars", "/" + Jo + Bing, Bing, Jo + Bing, false, "/" + Jo + Bing + "/", 1, Jo + Bing},
        {"trail 5C then delimiter", "/" + Bing + "/", "/", Bing + "/", true, "/" + Bing + "/", 4, ""},
        {"real backslash after a double-byte char", "/" + Zhong + "\\", "\\", Zhong + "\\", false,
         "/" + Zhong + "\\/", 4, Zhong + "\\"},
        {"chinese name", "/" + Zhong + Wen + "/" + Wen, Wen, "/" + Wen, false, "/" + Zhong + Wen + "/" + Wen + "/", 6, Wen},
        {"colon is a name character", "/x/a:b", "b", ":b", false, "/x/a:b/", 3, "a:b"},
        {"empty", "", "", "", false, "/", 0, ""},
        {"lone lead byte at the end", "/a\x81", "\x81", "a\x81", false, "/a\x81/", 1, "a\x81"},
        {"lead byte before a slash", "/a\x81/", "/", "\x81/", true, "/a\x81/", 4, ""},
    };
    for (const PathRow& r : rows) CheckPathRow(r);
}

TEST(PathHelpers, StepByCharactersInUtf8)
{
    REQUIRE_LOCALE(utf8, "C.UTF-8");
    const std::string zhong = "中", wen = "文";
    // Positions remain byte positions here: in "/d/中/" the character takes bytes 4 to 6, so the
    // last slash is at 7.
    const std::vector<PathRow> rows = {
        {"chinese", "/d/" + zhong + wen, wen, zhong + wen, false, "/d/" + zhong + wen + "/", 3, zhong + wen},
        {"trailing delimiter", "/d/" + zhong + "/", "/", zhong + "/", true, "/d/" + zhong + "/", 7, ""},
        {"accented", "/caf\xC3\xA9", "\xC3\xA9", "f\xC3\xA9", false, "/caf\xC3\xA9/", 1, "caf\xC3\xA9"},
        {"invalid byte counts alone", "/a\xFF", "\xFF", "a\xFF", false, "/a\xFF/", 1, "a\xFF"},
        {"one character", "x", "x", "x", false, "x/", 0, "x"},
    };
    for (const PathRow& r : rows) CheckPathRow(r);
}

TEST(PathHelpers, RightCharsCountsOnlyWholeCharacters)
{
    REQUIRE_LOCALE(gbk, "zh_CN.GBK");
    // Two characters but three bytes: the colon and the pair 81 5C.
    EXPECT_EQ(AnsiRightChars("C:" + Jo, 2), ":" + Jo);
    // Asking for more characters than there are gives the whole string; zero and negative counts
    // give an empty one.
    EXPECT_EQ(AnsiRightChars(Zhong + Wen, 5), Zhong + Wen);
    EXPECT_EQ(AnsiRightChars(Zhong + Wen, 0), "");
    EXPECT_EQ(AnsiRightChars(Zhong + Wen, -1), "");
}

TEST(PathHelpers, DriveRootIsOnlyDelimiters)
{
    // The empty string must be refused explicitly, since a plain check that no other character
    // occurs would accept it.
    const std::vector<std::pair<std::string, bool>> rows = {
        {"/", true}, {"//", true}, {"", false}, {"/a", false}, {"a/", false}, {"/ ", false}};
    for (const auto& [path, root] : rows) EXPECT_EQ(IsDriveRoot(path), root) << '"' << path << '"';
}

TEST(Trim, RemovesControlsAndBlanksAtBothEndsOnly)
{
    EXPECT_EQ(Trim(" \t\r\n a b \x01\x1F "), "a b");
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(Trim(""), "");
    // Bytes of 0x80 and above are no blanks.
    EXPECT_EQ(Trim("\xA0" + Zhong + "\xA0"), "\xA0" + Zhong + "\xA0");
}

TEST(AnsiLowerCase, GbkLowersWholeCharactersAndLeavesSecondBytes)
{
    REQUIRE_LOCALE(gbk, "zh_CN.GBK");
    // Only the Z that stands alone is lowered; the 41 after 81 is a second byte and must stay.
    EXPECT_EQ(AnsiLowerCase("ABC/" + LeadA + "Z"), "abc/" + LeadA + "z");
    EXPECT_EQ(AnsiLowerCase("\xA3\xC1"), "\xA3\xE1");   // fullwidth Ａ -> ａ
    EXPECT_EQ(AnsiLowerCase("\xA6\xA1"), "\xA6\xC1");   // Α -> α
    EXPECT_EQ(AnsiLowerCase(Zhong + Jo), Zhong + Jo);
    EXPECT_EQ(AnsiLowerCase("A\x81"), "a\x81");         // an undecodable byte is kept
    EXPECT_TRUE(SameText("/X/" + LeadA, "/x/" + LeadA));
    // These differ only in a second byte, 41 against 61, so they are different names even though
    // the bytes look like A and a.
    EXPECT_FALSE(SameText("/x/\x81\x41", "/x/\x81\x61"));
}

TEST(AnsiLowerCase, Utf8LowersNonAsciiLetters)
{
    REQUIRE_LOCALE(utf8, "C.UTF-8");
    EXPECT_EQ(AnsiLowerCase("ÄÖÜ/ΣΑ/Dir"), "äöü/σα/dir");
    // C3 opens a two-byte sequence, but Z cannot continue it. C3 is therefore kept as a single
    // byte and Z is still lowered.
    EXPECT_EQ(AnsiLowerCase("A\xFF\xC3Z"), "a\xFF\xC3z");
    EXPECT_TRUE(SameText("/Home/ÄRGER", "/home/ärger"));
    EXPECT_FALSE(SameText("/home/a", "/home/a/"));
    // The comparison lowers character by character and does not expand ß to ss.
    EXPECT_FALSE(SameText("Straße", "STRASSE"));
}

TEST(Format, FormatsLongText)
{
    // The result is 5002 characters long, so formatting into a smaller fixed buffer would show as
    // a cut text.
    std::string long_(5000, 'x');
    EXPECT_EQ(Format("%s-%d", long_.c_str(), 7), long_ + "-7");
    EXPECT_EQ(Format("%s", ""), "");
}

}  // namespace
