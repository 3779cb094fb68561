#pragma once
// The recursive folder copier.

#include <set>
#include <utility>
#include <vector>
#include "fileops/CopyFile.h"
#include "fileops/FailureRecord.h"
#include "fileops/FolderId.h"
#include "rtl/AnsiString.h"

class FolderCopier {
public:
    FolderCopier(OverwritePrompt Prompt, FailureRecord& Failures) : Prompt(std::move(Prompt)), Failures(Failures) {}

    // Copies the contents of Source into Dest under Mode, walking Source as the
    // current directory. Gives false when Source was entered but could not be
    // searched. Raises EInOutError when a folder cannot be entered or the saved
    // directory cannot be set back; the current directory is restored first.
    // A subfolder that stands on the current branch already, or that this copy
    // created or wrote into, is not entered, so every walk ends and each source
    // folder's content is copied once.
    bool CopyFolder(const AnsiString& Source, const AnsiString& Dest, int Mode);

private:
    bool CopyLevel(const AnsiString& Source, const AnsiString& Dest, int Mode, bool DestTriedAbove);
    void CopySubfolder(const AnsiString& Source, const AnsiString& Dest, const AnsiString& Name, int Mode);
    void MakeFolder(const AnsiString& Folder, bool RecordFailure);
    bool IsCycle(const FolderId& Id) const;

    OverwritePrompt Prompt;
    FailureRecord& Failures;
    std::vector<FolderId> Branch;      // source folders of the current branch
    std::set<FolderId> Destinations;   // folders this copy created or wrote into
};
