// Feeds arbitrary bytes to the list file reader and checks what must hold for any input.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <string>
#include "rtl/Classes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    std::string bytes(reinterpret_cast<const char*>(Data), Size);
    TStringList list;
    list.SetText(bytes);

    size_t total = 0;
    for (const AnsiString& line : list.Lines_()) {
        if (line.find_first_of(std::string("\r\n\0", 3)) != std::string::npos) std::abort();
        total += line.size();
    }
    // Lines are cut from the text up to its first NUL, never made up.
    if (total > std::min(bytes.size(), bytes.find('\0'))) std::abort();

    // What the writer gives reads back as the same lines.
    std::string text = list.Text();
    TStringList again;
    again.SetText(text);
    if (again.Lines_() != list.Lines_()) std::abort();
    if (again.Text() != text) std::abort();

    // Every line is found again by the membership search.
    for (int i = 0; i < list.Count(); ++i)
        if (list.IndexOf(list[i]) < 0 || list.IndexOf(list[i]) > i) std::abort();
    return 0;
}
