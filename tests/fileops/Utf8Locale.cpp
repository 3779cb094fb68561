// The fileops tests run in a UTF-8 locale, as the program does on a usual
// desktop, so the program's own texts compare as written; the GBK tests
// switch locale for a while.

#include <clocale>

namespace {
const bool Utf8Locale = std::setlocale(LC_ALL, "C.UTF-8") != nullptr;
}
