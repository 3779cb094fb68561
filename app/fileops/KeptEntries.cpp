#include "fileops/KeptEntries.h"

#include <cstdlib>
#include <memory>
#include <optional>

namespace {

// Path without its trailing delimiters ("/" stays "/").
AnsiString WithoutTrailingDelimiters(AnsiString Path)
{
    while (Path.size() > 1 && EndsWithPathDelim(Path)) Path.pop_back();
    return Path;
}

// The folder that holds the entry at Path, as text: "." for a bare name.
AnsiString ParentOf(const AnsiString& Path)
{
    const size_t slash = Path.rfind(PathDelim);
    if (slash == AnsiString::npos) return ".";
    return slash == 0 ? AnsiString(1, PathDelim) : Path.substr(0, slash);
}

// Path with every link resolved, or nothing when it names nothing.
std::optional<AnsiString> Resolved(const AnsiString& Path)
{
    const std::unique_ptr<char, decltype(&std::free)> real(realpath(Path.c_str(), nullptr), &std::free);
    if (!real) return std::nullopt;
    return AnsiString(real.get());
}

}  // namespace

void KeptEntries::Add(const AnsiString& Path)
{
    const AnsiString entry = WithoutTrailingDelimiters(Path);
    if (entry.empty()) return;
    AddWithParent(entry);
    // A source that is, or passes through, a link is copied from where it leads.
    if (const std::optional<AnsiString> real = Resolved(entry)) AddWithParent(*real);
}

void KeptEntries::AddWithParent(const AnsiString& Path)
{
    const std::optional<FileId> id = FileIdOf(Path, false);
    if (!id) return;
    Entries.insert(*id);
    if (IsDriveRoot(Path)) return;
    if (const std::optional<FolderId> parent = FolderIdOf(ParentOf(Path))) Parents.insert(*parent);
}

bool KeptEntries::Encloses(const AnsiString& Folder) const
{
    if (Entries.empty()) return false;
    // ".." is the folder's real parent, whatever link the path went through.
    AnsiString path = IncludeTrailingPathDelimiter(Folder);
    std::optional<FolderId> id = FolderIdOf(path);
    while (id) {
        if (Entries.count(*id)) return true;
        path += "..";
        path += PathDelim;
        const std::optional<FolderId> parent = FolderIdOf(path);
        if (parent == id) return false;  // the root is its own parent
        id = parent;
    }
    return false;
}

bool KeptEntries::MayHold(const AnsiString& Folder) const
{
    if (Parents.empty()) return false;
    const std::optional<FolderId> id = FolderIdOf(Folder);
    return id && Parents.count(*id);
}

bool KeptEntries::Keeps(const AnsiString& Path) const
{
    const std::optional<FileId> id = FileIdOf(Path, false);
    return id && Entries.count(*id);
}
