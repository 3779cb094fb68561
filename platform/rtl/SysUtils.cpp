#include "rtl/SysUtils.h"

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include "rtl/CurrentDir.h"
#include "rtl/FolderSearch.h"
#include "rtl/WinError.h"

namespace {

constexpr int ErrorFileNotFound = 2;
constexpr int ErrorNoMoreFiles = 18;

FolderSearch* SearchOf(const TSearchRec& F)
{
    return static_cast<FolderSearch*>(F.FindHandle);
}

// Fills F with the next entry the mask lets through; 0, or a Windows code.
// Only the bits the mask excludes on are read to decide.
int FindMatching(TSearchRec& F)
{
    for (;;) {
        if (!SearchOf(F)->Next(F.Name, F.Attr)) return errno ? static_cast<int>(WindowsErrorFromErrno(errno)) : ErrorNoMoreFiles;
        if (!(F.Attr & static_cast<uint32_t>(F.ExcludeAttr))) return 0;
    }
}

}  // namespace

int FindFirst(const AnsiString& Path, int Attr, TSearchRec& F)
{
    // Only these four bits can exclude an entry. An Attr of faDirectory (0x10) gives 0x0E, so
    // hidden and system entries are passed over, while read-only and archive files still come
    // through.
    F.ExcludeAttr = ~Attr & (faHidden | faSysFile | faVolumeID | faDirectory);
    auto search = std::make_unique<FolderSearch>();
    if (!search->Open(Path)) {
        F.FindHandle = nullptr;
        return static_cast<int>(WindowsErrorFromErrno(errno));
    }
    // The record owns the search from here on.
    F.FindHandle = search.release();
    int rc = FindMatching(F);
    if (rc != 0) {
        FindClose(F);
        // A search that matches nothing from the start reports 2; running out later, in FindNext,
        // reports 18.
        if (rc == ErrorNoMoreFiles) rc = ErrorFileNotFound;
    }
    return rc;
}

int FindNext(TSearchRec& F)
{
    if (!F.FindHandle) return static_cast<int>(WindowsErrorFromErrno(EBADF));
    return FindMatching(F);
}

void FindClose(TSearchRec& F)
{
    delete SearchOf(F);
    F.FindHandle = nullptr;
}

bool FileExists(const AnsiString& FileName)
{
    struct stat st;
    return stat(FileName.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool DirectoryExists(const AnsiString& Directory)
{
    struct stat st;
    return stat(Directory.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool ForceDirectories(const AnsiString& Dir)
{
    AnsiString path = Dir;
    while (path.size() > 1 && path.back() == PathDelim) path.pop_back();
    if (path.empty()) {
        errno = ENOENT;
        return false;
    }
    // Usually only the last folder is missing: try it first, go up only when needed.
    if (mkdir(path.c_str(), 0777) == 0) return true;
    if (errno == EEXIST) {
        if (DirectoryExists(path)) return true;
        errno = EEXIST;
        return false;
    }
    // ENOENT means that a parent is missing; any other error would not be cured by creating
    // parents.
    if (errno != ENOENT) return false;
    size_t slash = path.rfind(PathDelim);
    if (slash == AnsiString::npos) return false;
    // For "/a/b" the recursion makes "/a" first. A slash at position 0 is kept, so the parent of
    // "/a" is "/" and not an empty path.
    if (!ForceDirectories(path.substr(0, slash == 0 ? 1 : slash))) return false;
    if (mkdir(path.c_str(), 0777) == 0) return true;
    // Made meanwhile by someone else: as good as made here.
    return errno == EEXIST && DirectoryExists(path);
}

AnsiString GetCurrentDir()
{
    // getcwd with no buffer allocates what the path needs, past PATH_MAX too.
    std::unique_ptr<char, decltype(&std::free)> cwd(getcwd(nullptr, 0), &std::free);
    // An empty string means getcwd failed.
    return cwd ? AnsiString(cwd.get()) : AnsiString();
}

void SetCurrentDir(const AnsiString& Dir)
{
    int err = ChangeDir(Dir);
    if (err == 0) return;
    int code = static_cast<int>(WindowsErrorFromErrno(err));
    throw EInOutError(code, InOutErrorText(code));
}
