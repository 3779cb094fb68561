#include "fileops/FailureRecord.h"

#include <algorithm>
#include <string>
#include "rtl/CodePage.h"

namespace {

// Codes are matched by a linear search, so the order of entries matters only if a code were listed
// twice: the first would win.
struct Reason {
    DWORD Code;
    const char* Text;  // UTF-8
};

// The one table that turns codes into what the notices say.
constexpr Reason Reasons[] = {
    {ERROR_INVALID_FUNCTION, "（操作无效）"},
    {ERROR_FILE_NOT_FOUND, "（找不到文件）"},
    {ERROR_PATH_NOT_FOUND, "（找不到路径）"},
    {ERROR_TOO_MANY_OPEN_FILES, "（打开的文件过多）"},
    {ERROR_ACCESS_DENIED, "（拒绝访问）"},
    {ERROR_INVALID_HANDLE, "（句柄无效）"},
    {ERROR_NOT_ENOUGH_MEMORY, "（内存不足）"},
    {ERROR_NOT_SAME_DEVICE, "（不在同一磁盘上）"},
    {ERROR_WRITE_PROTECT, "（磁盘写保护）"},
    {ERROR_SHARING_VIOLATION, "（文件正在使用或与源文件相同）"},
    {ERROR_HANDLE_DISK_FULL, "（磁盘空间不足）"},
    {ERROR_NOT_SUPPORTED, "（不支持此操作）"},
    {ERROR_FILE_EXISTS, "（文件已存在）"},
    {ERROR_INVALID_PARAMETER, "（参数错误）"},
    {ERROR_DISK_FULL, "（磁盘空间不足）"},
    {ERROR_INVALID_NAME, "（文件名无效）"},
    {ERROR_DIR_NOT_EMPTY, "（文件夹不为空）"},
    {ERROR_BUSY, "（资源正忙）"},
    {ERROR_ALREADY_EXISTS, "（文件已存在）"},
    {ERROR_FILENAME_EXCED_RANGE, "（路径过长）"},
    {ERROR_DIRECTORY, "（目录名无效）"},
    {ERROR_IO_DEVICE, "（设备读写错误）"},
    {ERROR_CANT_RESOLVE_FILENAME, "（链接无法解析）"},
    {ERROR_TARGET_READ_ONLY_OR_HIDDEN, "（目标文件为只读或隐藏）"},
    {ERROR_TARGET_IS_FOLDER, "（目标位置是文件夹）"},
    {ERROR_ROOT_NOT_EMPTIED, "（文件系统的根目录不会被清空）"},
    {ERROR_SOURCE_NOT_A_FILE, "（源不是普通文件）"},
};

}  // namespace

AnsiString FailureReason(DWORD Code)
{
    for (const Reason& r : Reasons)
        if (r.Code == Code) return Utf8ToAnsi(r.Text);
    // The number is printed in decimal: code 1234 gives "（错误 1234）".
    return Utf8ToAnsi("（错误 ") + std::to_string(Code) + Utf8ToAnsi("）");
}

AnsiString FailureLines(const FailureRecord& Failures, int MaxLines)
{
    const std::vector<FileFailure>& items = Failures.All();
    // A negative MaxLines counts as 0; cast directly to size_t, -1 would become a huge limit and
    // show everything.
    const size_t shown = std::min(items.size(), static_cast<size_t>(std::max(MaxLines, 0)));
    AnsiString text;
    for (size_t i = 0; i < shown; ++i) {
        if (i > 0) text += '\n';
        text += items[i].Path + FailureReason(items[i].Code);
    }
    // With 13 failures and a limit of 10, ten lines are followed by a tail naming 3. With a limit
    // of 0 the tail stands alone, without a leading line break.
    if (items.size() > shown) {
        if (!text.empty()) text += '\n';
        text += Utf8ToAnsi("……另有 ") + std::to_string(items.size() - shown) + Utf8ToAnsi(" 项");
    }
    return text;
}

AnsiString FailureSummary(const FailureRecord& Failures, const char* Undone)
{
    // The heading counts all failures, also those beyond the default line limit of FailureLines.
    return Utf8ToAnsi("有 ") + std::to_string(Failures.Count()) + Utf8ToAnsi(" 项") + Utf8ToAnsi(Undone) +
           Utf8ToAnsi("：") + "\n" + FailureLines(Failures);
}
