#pragma once
// The recursive folder emptier.

#include <functional>
#include <string>
#include <unordered_set>
#include <vector>
#include "fileops/FailureRecord.h"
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
// are removed, never entered. Does nothing for an empty Folder. Failures are
// recorded, never raised: a file that cannot be deleted, a folder or link
// that cannot be removed (not a folder left holding what was kept below it on
// purpose or already recorded), a folder that exists but cannot be searched.
// A folder that does not exist is no failure.
void EmptyFolder(const AnsiString& Folder, const IsDestinationEntry& IsDestination, FailureRecord& Failures);
