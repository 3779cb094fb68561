/*
 * Handles byte strings by whole characters of the current C locale. CharLength finds where a
 * character ends, and the searches for a last character or a delimiter step with it from the start
 * of the string, since a byte looked at alone may be the tail of a longer character. The results
 * for non-ASCII text therefore depend on the locale set before the call.
 */
#include "rtl/AnsiString.h"

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cwchar>
#include <cwctype>
#include <vector>

namespace {

// Length in bytes of the character at S[Pos] in the current locale. A byte
// that does not start a valid, complete character is a character of its own.
size_t CharLength(const AnsiString& S, size_t Pos)
{
    unsigned char c = static_cast<unsigned char>(S[Pos]);
    if (c < 0x80) return 1;
    std::mbstate_t state{};
    size_t n = std::mbrlen(S.data() + Pos, S.size() - Pos, &state);
    // -1 marks an invalid sequence and -2 one cut off by the end of S. The result is at least 1,
    // which the callers' loops need to advance.
    if (n == static_cast<size_t>(-1) || n == static_cast<size_t>(-2) || n == 0) return 1;
    return n;
}

// Byte offsets at which the characters of S begin.
std::vector<size_t> CharStarts(const AnsiString& S)
{
    std::vector<size_t> starts;
    for (size_t pos = 0; pos < S.size(); pos += CharLength(S, pos)) starts.push_back(pos);
    return starts;
}

size_t LastCharStart(const AnsiString& S)
{
    size_t last = 0;
    for (size_t pos = 0; pos < S.size(); pos += CharLength(S, pos)) last = pos;
    return last;
}

}  // namespace

AnsiString AnsiLastChar(const AnsiString& S)
{
    if (S.empty()) return {};
    return S.substr(LastCharStart(S));
}

AnsiString AnsiRightChars(const AnsiString& S, int N)
{
    if (N <= 0) return {};
    std::vector<size_t> starts = CharStarts(S);
    // Also catches an empty S, which has no starts to index. With 5 characters and N = 2, the
    // result begins at starts[3].
    if (static_cast<size_t>(N) >= starts.size()) return S;
    return S.substr(starts[starts.size() - N]);
}

bool EndsWithPathDelim(const AnsiString& S)
{
    return AnsiLastChar(S) == AnsiString(1, PathDelim);
}

AnsiString IncludeTrailingPathDelimiter(const AnsiString& S)
{
    return EndsWithPathDelim(S) ? S : S + PathDelim;
}

int LastDelimiter(const AnsiString& Delimiters, const AnsiString& S)
{
    int found = 0;
    for (size_t pos = 0; pos < S.size();) {
        size_t len = CharLength(S, pos);
        // Only single-byte characters are compared, so a delimiter's value inside a longer
        // character does not count.
        if (len == 1 && Delimiters.find(S[pos]) != AnsiString::npos) found = static_cast<int>(pos) + 1;
        pos += len;
    }
    return found;
}

AnsiString ExtractFileName(const AnsiString& FileName)
{
    // The 1-based position of the delimiter is also the 0-based index of what follows: "/a/b"
    // gives 3, and substr(3) is "b". A result of 0 keeps the whole name.
    return FileName.substr(LastDelimiter(AnsiString(1, PathDelim), FileName));
}

bool IsDriveRoot(const AnsiString& Path)
{
    // The empty path needs its own test, because find_first_not_of gives npos for it too.
    return !Path.empty() && Path.find_first_not_of(PathDelim) == AnsiString::npos;
}

AnsiString Trim(const AnsiString& S)
{
    // Without the unsigned cast, bytes from 0x80 up would be negative where char is signed, and
    // would be trimmed as blanks.
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    size_t begin = 0, end = S.size();
    while (begin < end && blank(S[begin])) ++begin;
    while (end > begin && blank(S[end - 1])) --end;
    return S.substr(begin, end - begin);
}

AnsiString AnsiLowerCase(const AnsiString& S)
{
    // Paths are mostly ASCII: lowered in place, without the character decoding.
    if (std::all_of(S.begin(), S.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        AnsiString out = S;
        for (char& c : out)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
        return out;
    }
    AnsiString out;
    out.reserve(S.size());
    char buf[MB_LEN_MAX];
    for (size_t pos = 0; pos < S.size();) {
        unsigned char c = static_cast<unsigned char>(S[pos]);
        if (c < 0x80) {
            out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : static_cast<char>(c);
            ++pos;
            continue;
        }
        std::mbstate_t in{};
        wchar_t wc;
        size_t n = std::mbrtowc(&wc, S.data() + pos, S.size() - pos, &in);
        if (n == static_cast<size_t>(-1) || n == static_cast<size_t>(-2) || n == 0) {
            out += S[pos++];
            continue;
        }
        std::mbstate_t outState{};
        size_t m = std::wcrtomb(buf, static_cast<wchar_t>(std::towlower(static_cast<wint_t>(wc))), &outState);
        // A lowered character that the code page cannot express keeps its original bytes. The
        // lowered form may differ in length, hence the separate output string.
        if (m == static_cast<size_t>(-1)) out.append(S, pos, n);
        else out.append(buf, m);
        pos += n;
    }
    return out;
}

bool SameText(const AnsiString& A, const AnsiString& B)
{
    return AnsiLowerCase(A) == AnsiLowerCase(B);
}

AnsiString Format(const char* Fmt, ...)
{
    va_list args;
    va_start(args, Fmt);
    va_list again;
    // The measuring call uses up args, so the writing call needs its own copy.
    va_copy(again, args);
    int n = std::vsnprintf(nullptr, 0, Fmt, args);
    va_end(args);
    AnsiString out;
    if (n > 0) {
        out.resize(static_cast<size_t>(n));
        // The extra byte is for the terminating null, which lands on the string's own terminator.
        std::vsnprintf(out.data(), out.size() + 1, Fmt, again);
    }
    va_end(again);
    return out;
}
