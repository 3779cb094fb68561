#pragma once
// The system code page: the C library's locale charset, chosen once at start-up.

#include "rtl/AnsiString.h"

// setlocale(LC_ALL, "") once; later calls do nothing.
void InitSystemCodePage();

// The charset name of the system code page (nl_langinfo(CODESET)), e.g. "UTF-8", "GBK".
AnsiString SystemCodePage();

// Text of the program's own (UTF-8 in the source) in the system code page.
// Characters the code page cannot hold become '?'.
AnsiString Utf8ToAnsi(const std::string& Utf8);

// Bytes of the system code page as UTF-8 for display; what does not decode
// becomes U+FFFD. Never used to write anything back.
std::string AnsiToUtf8(const AnsiString& Ansi);
