#pragma once
// The failures of one walk: each failed copy, folder creation, deletion or
// removal with its path and Windows error code, in the order they happened.

#include <vector>
#include "rtl/AnsiString.h"
#include "win32/Windows.h"

// Codes of this program's own, for causes that CopyFileA reports only as
// access denied. They carry the customer bit (0x20000000) that Windows keeps
// for codes defined by applications, so they never meet a system code.
constexpr DWORD ERROR_TARGET_READ_ONLY_OR_HIDDEN = 0x20000001;
constexpr DWORD ERROR_TARGET_IS_FOLDER = 0x20000002;
// The emptier refuses the root of the file system, as rm does by default.
constexpr DWORD ERROR_ROOT_NOT_EMPTIED = 0x20000003;
// A source of a copy that is no file: a pipe, a device, a socket.
constexpr DWORD ERROR_SOURCE_NOT_A_FILE = 0x20000004;

struct FileFailure {
    AnsiString Path;
    DWORD Code;
};

class FailureRecord {
public:
    void Add(const AnsiString& Path, DWORD Code) { Items.push_back({Path, Code}); }
    bool Empty() const { return Items.empty(); }
    int Count() const { return static_cast<int>(Items.size()); }
    const std::vector<FileFailure>& All() const { return Items; }
    void Clear() { Items.clear(); }

private:
    std::vector<FileFailure> Items;
};

// The short Chinese reason for a Windows error code (or one of the codes
// above), in full-width brackets, e.g. "（拒绝访问）", in the system code page.
// A code without a text of its own gives "（错误 N）".
AnsiString FailureReason(DWORD Code);

// One line per failure ("path（reason）"), at most MaxLines of them, then
// "……另有 M 项" when more were recorded; lines joined with "\n". Paths are
// kept byte for byte; the whole text is in the system code page.
AnsiString FailureLines(const FailureRecord& Failures, int MaxLines = 10);

// The part of a notice that tells what failed: "有 N 项" + Undone + "：" and
// the failure lines below it. Undone is UTF-8, e.g. "未能完成".
AnsiString FailureSummary(const FailureRecord& Failures, const char* Undone);
