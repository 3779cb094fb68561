#include "fileops/CopyFolder.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include "rtl/SysUtils.h"
#include "win32/Windows.h"

namespace {

// Sets the current directory back on the way out. The normal way calls
// Restore, which raises when the change fails; when an exception is already
// leaving, the change is made silently so that the first exception goes on.
class SavedDirectory {
public:
    explicit SavedDirectory(AnsiString Path) : Path(std::move(Path)) {}
    SavedDirectory(const SavedDirectory&) = delete;
    SavedDirectory& operator=(const SavedDirectory&) = delete;
    ~SavedDirectory()
    {
        if (!Pending) return;
        try {
            SetCurrentDir(Path);
        } catch (...) {
        }
    }
    void Arm() { Pending = true; }
    void Restore()
    {
        if (!Pending) return;
        Pending = false;
        SetCurrentDir(Path);
    }

private:
    AnsiString Path;
    bool Pending = false;
};

class Search {
public:
    explicit Search(HANDLE Handle) : Handle(Handle) {}
    Search(const Search&) = delete;
    Search& operator=(const Search&) = delete;
    ~Search() { Close(); }
    bool IsOpen() const { return Handle != INVALID_HANDLE_VALUE; }
    bool Next(WIN32_FIND_DATAA& Data) { return FindNextFileA(Handle, &Data); }
    void Close()
    {
        if (IsOpen()) FindClose(Handle);
        Handle = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE Handle;
};

// Keeps a folder on the branch for as long as its level runs.
class BranchStep {
public:
    BranchStep(std::vector<FolderId>& Branch, std::optional<FolderId> Id) : Branch(Branch), Pushed(Id.has_value())
    {
        if (Pushed) Branch.push_back(*Id);
    }
    BranchStep(const BranchStep&) = delete;
    BranchStep& operator=(const BranchStep&) = delete;
    ~BranchStep()
    {
        if (Pushed) Branch.pop_back();
    }

private:
    std::vector<FolderId>& Branch;
    bool Pushed;
};

// Source may end in a delimiter (as listed); the path of an entry never does.
AnsiString EntryOf(const AnsiString& Source, const AnsiString& Name)
{
    return EndsWithPathDelim(Source) ? Source + Name : Source + PathDelim + Name;
}

bool IsDotOrDotDot(const char* Name)
{
    return Name[0] == '.' && (Name[1] == '\0' || (Name[1] == '.' && Name[2] == '\0'));
}

}  // namespace

bool FolderCopier::CopyFolder(const AnsiString& Source, const AnsiString& Dest, int Mode)
{
    // The guard is per copy: what an earlier copy wrote is ordinary content now.
    Branch.clear();
    Destinations.clear();
    return CopyLevel(Source, Dest, Mode, false);
}

bool FolderCopier::CopyLevel(const AnsiString& Source, const AnsiString& Dest, int Mode, bool DestTriedAbove)
{
    // 1-2. A folder that cannot be entered raises here, before anything is created.
    SavedDirectory saved(GetCurrentDir());
    SetCurrentDir(Source);
    saved.Arm();
    BranchStep onBranch(Branch, FolderIdOf("."));

    // 3. The bare pattern lists the new current directory, every attribute included.
    WIN32_FIND_DATAA data;
    Search search(FindFirstFileA("*.*", &data));

    // 4. Nothing is created for a folder that cannot be listed.
    if (!search.IsOpen()) {
        const DWORD code = GetLastError();
        if (code != ERROR_FILE_NOT_FOUND && code != ERROR_NO_MORE_FILES) Failures.Add(Source, code);
        saved.Restore();
        return false;
    }

    // 5. Once per level, so that an empty source folder still gets its copy.
    MakeFolder(Dest, !DestTriedAbove);
    if (std::optional<FolderId> id = FolderIdOf(Dest)) Destinations.insert(*id);

    // 6. In the order the search reports; files and folders in one sequence.
    do {
        if (IsDotOrDotDot(data.cFileName)) continue;
        const AnsiString name = data.cFileName;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            CopySubfolder(Source, Dest, name, Mode);
        else
            CopyFileUnderMode(name, Dest + PathDelim + name, Mode, Prompt, Failures, EntryOf(Source, name));
    } while (search.Next(data));

    // 7-8.
    search.Close();
    saved.Restore();
    return true;
}

void FolderCopier::CopySubfolder(const AnsiString& Source, const AnsiString& Dest, const AnsiString& Name, int Mode)
{
    // The current directory is Source, so the bare name finds the subfolder.
    // Entering a folder of the branch or of this copy's own output would copy
    // it again one level deeper, without end.
    if (std::optional<FolderId> id = FolderIdOf(Name); id && IsCycle(*id)) return;

    const AnsiString subDest = Dest + PathDelim + Name;
    MakeFolder(subDest, true);
    CopyLevel(EntryOf(Source, Name), subDest, Mode, true);
}

// A folder that cannot be created is recorded once: the level below tries
// again (it creates its own Dest where missing) without recording it twice.
void FolderCopier::MakeFolder(const AnsiString& Folder, bool RecordFailure)
{
    if (DirectoryExists(Folder) || ForceDirectories(Folder)) return;
    const int error = errno;
    if (RecordFailure) Failures.Add(Folder, WinErrorFromErrno(error));
}

bool FolderCopier::IsCycle(const FolderId& Id) const
{
    return std::find(Branch.begin(), Branch.end(), Id) != Branch.end() || Destinations.count(Id) > 0;
}
