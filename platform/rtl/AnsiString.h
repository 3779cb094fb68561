#pragma once
// Strings of the run-time library: bytes in the system code page.

#include <string>

using AnsiString = std::string;

constexpr char PathDelim = '/';

// The last character of S as a whole multibyte character of the system code
// page (empty for an empty string). A byte that does not start a valid
// character counts as a character of its own.
AnsiString AnsiLastChar(const AnsiString& S);

// The last N characters of S, counting a multibyte character once.
AnsiString AnsiRightChars(const AnsiString& S, int N);

// True when the last character of S is PathDelim (the second byte of a
// double-byte character is never taken for it).
bool EndsWithPathDelim(const AnsiString& S);

// S with PathDelim appended unless its last character already is one.
AnsiString IncludeTrailingPathDelimiter(const AnsiString& S);

// 1-based position of the last character of S that is one of Delimiters,
// stepping by characters of the system code page; 0 when there is none.
int LastDelimiter(const AnsiString& Delimiters, const AnsiString& S);

// The text after the last PathDelim (all of S when it holds none).
AnsiString ExtractFileName(const AnsiString& FileName);

// A drive root on this platform: a non-empty path made only of PathDelim.
bool IsDriveRoot(const AnsiString& Path);

// S without the characters of code 32 or less at both ends.
AnsiString Trim(const AnsiString& S);

// Letter case folded for List membership: characters of the system code page
// are lowered one by one; bytes that do not decode are kept as they are.
AnsiString AnsiLowerCase(const AnsiString& S);

// Whole-string comparison without regard to letter case.
bool SameText(const AnsiString& A, const AnsiString& B);

// printf-style formatting into an AnsiString.
AnsiString Format(const char* Fmt, ...) __attribute__((format(printf, 1, 2)));
