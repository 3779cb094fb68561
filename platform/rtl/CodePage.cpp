#include "rtl/CodePage.h"

#include <cerrno>
#include <clocale>
#include <iconv.h>
#include <langinfo.h>
#include <string_view>

namespace {

bool IsUtf8(std::string_view Charset)
{
    return Charset == "UTF-8" || Charset == "utf8" || Charset == "UTF8";
}

// Length of the UTF-8 sequence at S (1 for a byte that starts none), so that
// a character the code page cannot hold is skipped whole.
size_t Utf8SequenceLength(const char* S, size_t Left)
{
    unsigned char c = static_cast<unsigned char>(*S);
    size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    if (len > Left) return 1;
    for (size_t i = 1; i < len; ++i)
        if ((static_cast<unsigned char>(S[i]) & 0xC0) != 0x80) return 1;
    return len;
}

// Strict check (no overlong forms, surrogates or values past U+10FFFF), so
// that only text iconv would take unchanged skips the conversion.
bool ValidUtf8(std::string_view S)
{
    for (size_t pos = 0; pos < S.size();) {
        unsigned char c = static_cast<unsigned char>(S[pos]);
        size_t len = Utf8SequenceLength(S.data() + pos, S.size() - pos);
        if (c >= 0x80) {
            if (len == 1) return false;
            char32_t cp = c & (0x7F >> len);
            for (size_t i = 1; i < len; ++i) cp = (cp << 6) | (static_cast<unsigned char>(S[pos + i]) & 0x3F);
            static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
            if (cp < smallest[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        }
        pos += len;
    }
    return true;
}

// One converter per direction and thread, reopened when the code page changes.
class Converter {
public:
    Converter(bool ToUtf8) : ToUtf8(ToUtf8) {}
    ~Converter() { if (Cd != reinterpret_cast<iconv_t>(-1)) iconv_close(Cd); }

    iconv_t Get(const std::string& Charset)
    {
        if (Cd == reinterpret_cast<iconv_t>(-1) || Charset != OpenFor) {
            if (Cd != reinterpret_cast<iconv_t>(-1)) iconv_close(Cd);
            Cd = ToUtf8 ? iconv_open("UTF-8", Charset.c_str()) : iconv_open(Charset.c_str(), "UTF-8");
            OpenFor = Charset;
        }
        if (Cd != reinterpret_cast<iconv_t>(-1)) iconv(Cd, nullptr, nullptr, nullptr, nullptr);
        return Cd;
    }

private:
    bool ToUtf8;
    iconv_t Cd = reinterpret_cast<iconv_t>(-1);
    std::string OpenFor;
};

// Converts In with Cd; at each byte the converter refuses, Replacement is
// written and Skip(pos) bytes are passed over.
template <typename SkipFn>
std::string Convert(iconv_t Cd, const std::string& In, std::string_view Replacement, SkipFn Skip)
{
    std::string out;
    out.reserve(In.size() + 16);
    char* inPtr = const_cast<char*>(In.data());
    size_t inLeft = In.size();
    char buf[4096];
    while (inLeft > 0) {
        char* outPtr = buf;
        size_t outLeft = sizeof buf;
        size_t r = iconv(Cd, &inPtr, &inLeft, &outPtr, &outLeft);
        out.append(buf, static_cast<size_t>(outPtr - buf));
        if (r != static_cast<size_t>(-1)) continue;
        if (errno == E2BIG) continue;
        // EILSEQ or EINVAL: a byte that does not convert.
        size_t skip = Skip(inPtr, inLeft);
        out += Replacement;
        inPtr += skip;
        inLeft -= skip;
        iconv(Cd, nullptr, nullptr, nullptr, nullptr);
    }
    char* outPtr = buf;
    size_t outLeft = sizeof buf;
    iconv(Cd, nullptr, nullptr, &outPtr, &outLeft);
    out.append(buf, static_cast<size_t>(outPtr - buf));
    return out;
}

}  // namespace

void InitSystemCodePage()
{
    static const bool done = [] {
        std::setlocale(LC_ALL, "");
        return true;
    }();
    (void)done;
}

AnsiString SystemCodePage()
{
    return nl_langinfo(CODESET);
}

AnsiString Utf8ToAnsi(const std::string& Utf8)
{
    std::string charset = SystemCodePage();
    if (IsUtf8(charset) && ValidUtf8(Utf8)) return Utf8;
    thread_local Converter converter(false);
    iconv_t cd = converter.Get(charset);
    if (cd == reinterpret_cast<iconv_t>(-1)) return Utf8;
    return Convert(cd, Utf8, "?", Utf8SequenceLength);
}

std::string AnsiToUtf8(const AnsiString& Ansi)
{
    std::string charset = SystemCodePage();
    if (IsUtf8(charset) && ValidUtf8(Ansi)) return Ansi;
    thread_local Converter converter(true);
    iconv_t cd = converter.Get(charset);
    if (cd == reinterpret_cast<iconv_t>(-1)) return Ansi;
    return Convert(cd, Ansi, "\xEF\xBF\xBD", [](const char*, size_t) { return size_t{1}; });
}
