#pragma once
// The recursive folder emptier.

#include <functional>
#include <string>
#include <unordered_set>
#include <vector>
#include "fileops/FailureRecord.h"
#include "fileops/KeptEntries.h"
#include "rtl/AnsiString.h"

// Tells whether a destination entry names a folder: the entry with PathDelim
// appended where missing equals the folder's normalised path, letter case ignored.
class DestinationEntries {
public:
    explicit DestinationEntries(const std::vector<AnsiString>& Entries);
    bool Names(const AnsiString& NormalisedPath) const;

private:
    std::unordered_set<std::string> Folded;
};

using IsDestinationEntry = std::function<bool(const AnsiString& NormalisedPath)>;

// Deletes everything inside Folder; subfolders are emptied and removed unless
// a destination entry names them, and so is Folder itself. Links to folders
// are removed, never entered; a folder with a file system mounted on it is
// neither entered nor removed (its removal fails and is recorded). Kept
// entries stay whole, and so do the folders on the way to them, without a
// word; a Folder that is kept, or lies inside a kept folder, is not touched.
// Does nothing for an empty Folder, and refuses the root of the file system
// (recorded with ERROR_ROOT_NOT_EMPTIED). Failures are recorded, never
// raised, one line for each thing that stayed: a file that cannot be deleted,
// a folder or link that cannot be removed (a folder that could not be listed
// with the search's reason; not a folder left holding what was kept below it
// on purpose or already recorded). A folder that does not exist is no failure.
void EmptyFolder(const AnsiString& Folder, const IsDestinationEntry& IsDestination, FailureRecord& Failures,
                 const KeptEntries& Kept = KeptEntries());
