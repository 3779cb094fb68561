#include "fileops/EmptyFolder.h"

#include "fileops/FolderId.h"
#include "fileops/SearchCloser.h"
#include "rtl/SysUtils.h"
#include "win32/Windows.h"

DestinationEntries::DestinationEntries(const std::vector<AnsiString>& Entries)
{
    for (const AnsiString& entry : Entries) Folded.insert(AnsiLowerCase(IncludeTrailingPathDelimiter(entry)));
}

bool DestinationEntries::Names(const AnsiString& NormalisedPath) const
{
    return Folded.count(AnsiLowerCase(NormalisedPath)) > 0;
}

namespace {

// What is not there needs no emptying or removing.
bool IsNotFound(DWORD Code)
{
    return Code == ERROR_FILE_NOT_FOUND || Code == ERROR_PATH_NOT_FOUND;
}

bool IsDotOrDotDot(const AnsiString& Name)
{
    const AnsiString trimmed = Trim(Name);
    return trimmed == "." || trimmed == "..";
}

class Emptier {
public:
    Emptier(const IsDestinationEntry& IsDestination, const KeptEntries& Kept, FailureRecord& Failures)
        : IsDestination(IsDestination), Kept(Kept), Failures(Failures) {}

    // Gives true when the folder still stands afterwards (a destination entry,
    // or a removal that failed); its parent's removal then fails for a reason
    // that is accounted for already.
    bool EmptyLevel(const AnsiString& Folder)
    {
        // 1.
        const AnsiString normalised = IncludeTrailingPathDelimiter(Folder);
        bool keptBelow = false;
        DWORD searchFailure = ERROR_SUCCESS;
        const bool holdsKept = Kept.MayHold(normalised);

        // 2-4. Entries are handled while the search is open; nothing is collected first.
        TSearchRec F;
        const int result = FindFirst(normalised + "*.*", faAnyFile, F);
        if (result == 0) {
            SearchCloser closer(F);
            do {
                if (IsDotOrDotDot(F.Name)) continue;
                const AnsiString fullPath = normalised + F.Name;  // the name as reported, untrimmed
                const bool folder = F.Attr & FILE_ATTRIBUTE_DIRECTORY;
                const bool reparse = F.Attr & FILE_ATTRIBUTE_REPARSE_POINT;
                if (holdsKept && Kept.Keeps(fullPath))
                    keptBelow = true;
                else if (folder && !reparse)
                    keptBelow |= EmptyLevel(fullPath);
                else if (folder)
                    keptBelow |= !RemoveReparsePoint(fullPath);
                else
                    keptBelow |= !DeleteEntryFile(fullPath);
            } while (FindNext(F) == 0);
        } else if (const DWORD code = SearchError(result); !IsNotFound(code)) {
            searchFailure = code;  // told only if the folder then stays
        }

        // 5.
        if (IsDestination(normalised)) {
            if (searchFailure != ERROR_SUCCESS) Failures.Add(normalised, searchFailure);
            return true;
        }
        return !RemoveFolder(normalised, keptBelow, searchFailure);
    }

private:
    // A link to a folder, or a folder with a file system mounted on it, is
    // never entered: what lies below it is outside the destination. The link
    // goes; a mount point stays, and its removal tells why.
    bool RemoveReparsePoint(const AnsiString& FullPath)
    {
        if (IsDestination(FullPath + PathDelim)) return false;
        if (RemoveDirectoryA(FullPath.c_str())) return true;
        return !RecordFailure(FullPath, GetLastError());
    }

    // Here the read-only bit never stops a deletion, so it is looked at only
    // for a file that stays: that one is left without it, as if it had been
    // cleared first, and no file that goes costs a look at its attributes.
    bool DeleteEntryFile(const AnsiString& FullPath)
    {
        if (DeleteFileA(FullPath.c_str())) return true;
        const DWORD code = GetLastError();
        const DWORD attr = GetFileAttributesA(FullPath.c_str());
        if (attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_READONLY))
            SetFileAttributesA(FullPath.c_str(), attr & ~FILE_ATTRIBUTE_READONLY);
        return !RecordFailure(FullPath, code);
    }

    // A folder left holding what was kept below it is not a failure of its
    // own; one that could not be listed stays for that reason, told once.
    bool RemoveFolder(const AnsiString& Normalised, bool KeptBelow, DWORD SearchFailure)
    {
        if (RemoveDirectoryA(Normalised.c_str())) return true;
        const DWORD code = GetLastError();
        if (SearchFailure != ERROR_SUCCESS) return !RecordFailure(Normalised, SearchFailure);
        if (code == ERROR_DIR_NOT_EMPTY && KeptBelow) return false;
        return !RecordFailure(Normalised, code);
    }

    // Gives true when recorded: an entry that is not there any more is gone, as wanted.
    bool RecordFailure(const AnsiString& Path, DWORD Code)
    {
        if (IsNotFound(Code)) return false;
        Failures.Add(Path, Code);
        return true;
    }

    // FindFirst gives the Windows error code of a search that did not open.
    static DWORD SearchError(int Result) { return static_cast<DWORD>(Result); }

    const IsDestinationEntry& IsDestination;
    const KeptEntries& Kept;
    FailureRecord& Failures;
};

}  // namespace

void EmptyFolder(const AnsiString& Folder, const IsDestinationEntry& IsDestination, FailureRecord& Failures,
                 const KeptEntries& Kept)
{
    // An empty path would otherwise stand for the root of the search.
    if (Folder.empty()) return;
    // As rm does by default: the whole file system is never emptied.
    if (IsFileSystemRoot(Folder)) {
        Failures.Add(IncludeTrailingPathDelimiter(Folder), ERROR_ROOT_NOT_EMPTIED);
        return;
    }
    // What the run copies from, or has copied already, goes nowhere.
    if (Kept.Encloses(Folder)) return;
    Emptier(IsDestination, Kept, Failures).EmptyLevel(Folder);
}
