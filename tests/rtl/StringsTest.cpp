// TStrings: the index behind list membership, the line limit, the index errors.
#include <gtest/gtest.h>

#include <random>
#include "rtl/Classes.h"
#include "rtl/Exceptions.h"
#include "support/LocaleGuard.h"

namespace {

// The reference answer for the randomized test below: a front-to-back scan with exact equality, so
// the lowest index wins among equal lines and -1 means absent.
int ScanIndexOf(const TStrings& list, const std::string& s)
{
    for (int i = 0; i < list.Count(); ++i)
        if (list[i] == s) return i;
    return -1;
}

// Names that differ only in letter case are two files here: membership
// compares lines exactly, so neither hides the other.
TEST(Strings, IndexOfIsTheWholeLineByteForByte)
{
    TStringList list;
    for (const char* s : {"/w/Readme.txt", "/w/README.txt", "/w/Readme.txt", "x", ""}) list.Add(s);
    struct Row {
        const char* Probe;
        int Index;
    };
    const std::vector<Row> rows = {
        {"/w/Readme.txt", 0}, {"/w/README.txt", 1}, {"/w/readme.txt", -1}, {"X", -1}, {"x", 3}, {"", 4},
        {"/w/Readme.txt/", -1}, {"/w/", -1}, {"w/Readme.txt", -1}, {"/w/Readme.txt ", -1},
    };
    for (const Row& r : rows) EXPECT_EQ(list.IndexOf(r.Probe), r.Index) << r.Probe;

    list.Delete(0);   // the first of two equal lines goes: the other one answers now
    // A deletion moves every later line down by one: the copy that stood at 2 is now at 1, and "x"
    // went from 3 to 2.
    EXPECT_EQ(list.IndexOf("/w/Readme.txt"), 1);
    EXPECT_EQ(list.IndexOf("/w/README.txt"), 0);
    EXPECT_EQ(list.IndexOf("x"), 2);
    list.Delete(1);
    EXPECT_EQ(list.IndexOf("/w/Readme.txt"), -1);
    EXPECT_EQ(list.IndexOf(""), 2);
    list.Clear();
    EXPECT_EQ(list.IndexOf("x"), -1);
    EXPECT_EQ(list.Add("x"), 0);
    EXPECT_EQ(list.IndexOf("x"), 0);
}

TEST(Strings, IndexOfAgreesWithAScanThroughAddsAndDeletes)
{
    REQUIRE_LOCALE(utf8, "C.UTF-8");
    const std::vector<std::string> words = {"a", "A", "b", "Ä", "ä", "/x/", "/X/", "中", ""};
    // The fixed seed repeats the same sequence on every run, so the step number in a failure
    // message leads back to the same list.
    std::mt19937 rng(12345);
    TStringList list;
    for (int step = 0; step < 1500; ++step) {
        const std::string& w = words[rng() % words.size()];
        // Count() is tested first, which keeps the modulo from dividing by zero. About one step in
        // three deletes, so the list grows to roughly 500 lines, and with nine words to draw from
        // it is full of duplicates.
        if (list.Count() > 0 && rng() % 3 == 0) list.Delete(static_cast<int>(rng() % list.Count()));
        else list.Add(w);
        for (const std::string& probe : words) ASSERT_EQ(list.IndexOf(probe), ScanIndexOf(list, probe)) << "step " << step << " probe " << probe;
    }
}

TEST(Strings, GbkLinesAreComparedByteForByte)
{
    REQUIRE_LOCALE(gbk, "zh_CN.GBK");
    TStringList list;
    list.Add("/\x81\x41");          // a double-byte character whose second byte is 'A'
    // 0x41 and 0x61 are 'A' and 'a' as single bytes, so folding case byte by byte would wrongly
    // match two different characters.
    EXPECT_EQ(list.IndexOf("/\x81\x61"), -1);
    EXPECT_EQ(list.IndexOf("/\x81\x41"), 0);
    list.Add("/\xA3\xC1");          // fullwidth Ａ
    EXPECT_EQ(list.IndexOf("/\xA3\xE1"), -1);
    EXPECT_EQ(list.IndexOf("/\xA3\xC1"), 1);
}

TEST(Strings, LineLimitRefusesTheLineAndKeepsTheList)
{
    TStringList list;
    list.SetLineLimit(2);
    list.Add("a");
    list.Add("b");
    try {
        list.Add("c");
        FAIL() << "no exception";
    } catch (const EStringListError& e) {
        EXPECT_STREQ(e.what(), "Unable to insert a line");
    }
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.IndexOf("c"), -1);
    // SetText drops the old lines before it meets the limit: the third line throws, and "1" and
    // "2" stay behind. That is why list[1] is "2" below and no longer "b".
    EXPECT_THROW(list.SetText("1\r\n2\r\n3\r\n"), EStringListError);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list[1], "2");
}

TEST(Strings, IndexOutsideTheListIsAnError)
{
    TStringList list;
    list.Add("only");
    struct Row {
        int Index;
        const char* Text;
    };
    // With one line in the list, index 1 equals Count() and is the first one past the end.
    const std::vector<Row> rows = {{-1, "List index out of bounds (-1)"}, {1, "List index out of bounds (1)"}, {99, "List index out of bounds (99)"}};
    for (const Row& r : rows) {
        try {
            (void)list[r.Index];
            ADD_FAILURE() << "operator[] " << r.Index;
        } catch (const EStringListError& e) {
            EXPECT_STREQ(e.what(), r.Text);
        }
        try {
            list.Delete(r.Index);
            ADD_FAILURE() << "Delete " << r.Index;
        } catch (const EStringListError& e) {
            EXPECT_STREQ(e.what(), r.Text);
        }
    }
    EXPECT_EQ(list.Count(), 1);
}

// The hooks run after each change, so a control sees the new state.
class Watched : public TStrings {
public:
    std::vector<std::string> Calls;

protected:
    // Reading the line back through operator[] shows that it is already stored when the hook runs.
    // Deleted can record only the index, as its line is gone by then.
    void Inserted(int Index) override { Calls.push_back("ins " + std::to_string(Index) + " " + (*this)[Index] + " n=" + std::to_string(Count())); }
    void Deleted(int Index) override { Calls.push_back("del " + std::to_string(Index) + " n=" + std::to_string(Count())); }
    void Cleared() override { Calls.push_back("clr n=" + std::to_string(Count())); }
};

TEST(Strings, HooksFollowEachChange)
{
    Watched list;
    list.Add("a");
    list.Add("b");
    list.Delete(0);
    // SetText reports one clear and then one insertion per line. The last line counts although no
    // line break ends it.
    list.SetText("x\ny");
    EXPECT_EQ(list.Calls, (std::vector<std::string>{"ins 0 a n=1", "ins 1 b n=2", "del 0 n=1", "clr n=0", "ins 0 x n=1", "ins 1 y n=2"}));
}

}  // namespace
