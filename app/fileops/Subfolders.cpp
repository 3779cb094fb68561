#include "fileops/Subfolders.h"

#include <algorithm>
#include <optional>
#include <vector>
#include "fileops/FolderId.h"
#include "fileops/SearchCloser.h"

int ClassifyEntry(TSearchRec F)
{
    if (F.Name == "." || F.Name == "..") return 2;
    if (F.Attr & faDirectory) return 1;
    return 0;
}

namespace {

using Visitor = std::function<void(const AnsiString&)>;

// The names of a folder's subfolders in the order the search reports them.
// The mask leaves out system-marked entries, and everything below them with them.
std::vector<AnsiString> SubfolderNames(const AnsiString& Path)
{
    std::vector<AnsiString> names;
    TSearchRec F;
    SearchCloser closer(F);
    if (FindFirst(Path + "*.*", faHidden | faDirectory, F) == 0) {
        do {
            if (ClassifyEntry(F) == 1) names.push_back(F.Name);
        } while (FindNext(F) == 0);
    }
    return names;
}

class Walk {
public:
    explicit Walk(const Visitor& Visit) : Visit(Visit) {}

    void Folder(const AnsiString& Path, std::optional<FolderId> Id)
    {
        // The caller's own steps: membership, append, repaint.
        Visit(Path);
        // Only one search is open at any moment of the walk: this one is
        // closed before any subfolder is visited.
        const std::vector<AnsiString> names = SubfolderNames(Path);
        if (Id) Branch.push_back(*Id);
        for (const AnsiString& name : names) {
            const AnsiString subfolder = Path + name + PathDelim;
            // A link back to a folder above would repeat its tree without end.
            const std::optional<FolderId> subId = FolderIdOf(subfolder);
            if (subId && std::find(Branch.begin(), Branch.end(), *subId) != Branch.end()) continue;
            Folder(subfolder, subId);
        }
        if (Id) Branch.pop_back();
    }

private:
    const Visitor& Visit;
    std::vector<FolderId> Branch;  // the folders of the current branch; dropped with the walk on an exception
};

}  // namespace

void WalkSubfolders(const AnsiString& StartPath, const std::function<void(const AnsiString&)>& Visit)
{
    Walk(Visit).Folder(StartPath, FolderIdOf(StartPath));
}
