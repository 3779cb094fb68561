#include "fileops/CopyFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include "rtl/CodePage.h"
#include "rtl/FileAttributes.h"
#include "rtl/SysUtils.h"
#include "win32/MessageBox.h"

AnsiString OverwriteQuestion(const AnsiString& Target)
{
    // Converted apart so that the path's own bytes are never re-encoded.
    return Utf8ToAnsi("文件") + Target + Utf8ToAnsi("已存在，是否覆盖？");
}

namespace {

// The third argument of CopyFileA. The file-exists test comes right before the
// question: a folder at Target is no file, so nothing is asked for it.
bool KeepsExistingTarget(const AnsiString& Target, int Mode, const OverwritePrompt& Prompt)
{
    switch (Mode) {
    case cmOverwrite:
        return false;
    case cmAsk:
        if (!FileExists(Target)) return false;
        // A box closed with neither answer keeps the file, as No does.
        return MessageBoxA(Prompt.Owner, OverwriteQuestion(Target).c_str(), Prompt.Caption.c_str(),
                           MB_YESNO | MB_ICONQUESTION) != IDYES;
    default:
        return true;
    }
}

// Why the source of a copy cannot be read, or ERROR_SUCCESS when it can.
DWORD SourceFault(const AnsiString& Source)
{
    struct stat st;
    if (stat(Source.c_str(), &st) != 0) return WinErrorFromErrno(errno);  // missing, or a dangling link
    if (!S_ISREG(st.st_mode)) return ERROR_SOURCE_NOT_A_FILE;
    if (faccessat(AT_FDCWD, Source.c_str(), R_OK, AT_EACCESS) != 0) return WinErrorFromErrno(errno);
    return ERROR_SUCCESS;
}

// What CopyFileA refuses to replace, as it decides it.
bool RefusedAsProtected(const AnsiString& Target)
{
    FileStatus status;
    return PathStatus(Target.c_str(), status) && IsProtectedTarget(status);
}

}  // namespace

void CopyFileUnderMode(AnsiString Source, AnsiString Target, int Mode, const OverwritePrompt& Prompt,
                       FailureRecord& Failures, const AnsiString& SourceShown)
{
    const bool failIfExists = KeepsExistingTarget(Target, Mode, Prompt);
    if (CopyFileA(Source.c_str(), Target.c_str(), failIfExists)) return;
    const DWORD code = GetLastError();

    // CopyFileA does not say which side failed: a source that cannot be read
    // is told under its own path, however the target stands. "Exists" comes
    // only after the source has been opened, so it needs no second look.
    if (const DWORD fault = code == ERROR_FILE_EXISTS ? ERROR_SUCCESS : SourceFault(Source); fault != ERROR_SUCCESS) {
        Failures.Add(SourceShown.empty() ? Source : SourceShown, fault);
        return;
    }

    // It says only "access denied" for a protected target and for a folder in
    // the way; the attributes tell which, so the notice names the cause.
    const DWORD attr = GetFileAttributesA(Target.c_str());
    const bool found = attr != INVALID_FILE_ATTRIBUTES;
    const bool folderInTheWay = found && (attr & FILE_ATTRIBUTE_DIRECTORY);
    if (failIfExists && code == ERROR_FILE_EXISTS && !folderInTheWay) return;  // kept on purpose

    DWORD recorded = code;
    if (folderInTheWay)
        recorded = ERROR_TARGET_IS_FOLDER;
    else if (code == ERROR_ACCESS_DENIED && RefusedAsProtected(Target))
        recorded = ERROR_TARGET_READ_ONLY_OR_HIDDEN;
    Failures.Add(Target, recorded);
}
