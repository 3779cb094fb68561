// The file walks without the window, for timing against the system's tools.
//
//   kestrane-fileops copy SOURCE DEST MODE     folder copier, mode 1 overwrite or 2 skip
//   kestrane-fileops empty FOLDER [PROTECTED...]
//                                              emptier; FOLDER and PROTECTED are destination entries
//   kestrane-fileops collect START             subfolder walk, one visited folder per line
//
// Failures go to standard error, one per line: the path, a tab and the code
// (a Windows error code, or one of the codes of fileops/FailureRecord.h).

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include "fileops/CopyFolder.h"
#include "fileops/EmptyFolder.h"
#include "fileops/FailureRecord.h"
#include "fileops/Subfolders.h"
#include "rtl/CodePage.h"
#include "rtl/Exceptions.h"

namespace {

int Usage()
{
    std::fputs("usage: kestrane-fileops copy SOURCE DEST MODE (1 overwrite, 2 skip)\n"
               "       kestrane-fileops empty FOLDER [PROTECTED...]\n"
               "       kestrane-fileops collect START\n",
               stderr);
    return 2;
}

void PrintFailures(const FailureRecord& Failures)
{
    for (const FileFailure& f : Failures.All()) std::fprintf(stderr, "%s\t%u\n", f.Path.c_str(), f.Code);
}

int Copy(const AnsiString& Source, const AnsiString& Dest, const std::string& Mode)
{
    if (Mode != "1" && Mode != "2") return Usage();
    FailureRecord failures;
    FolderCopier copier(OverwritePrompt{nullptr, "Kestrane"}, failures);
    copier.CopyFolder(Source, Dest, Mode == "1" ? cmOverwrite : cmSkip);
    PrintFailures(failures);
    return 0;
}

int Empty(const AnsiString& Folder, const std::vector<AnsiString>& Protected)
{
    std::vector<AnsiString> lines{Folder};
    lines.insert(lines.end(), Protected.begin(), Protected.end());
    const DestinationEntries entries(lines);
    FailureRecord failures;
    EmptyFolder(Folder, [&entries](const AnsiString& p) { return entries.Names(p); }, failures);
    PrintFailures(failures);
    return 0;
}

int Collect(const AnsiString& Start)
{
    static char buffer[1 << 16];
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
    WalkSubfolders(IncludeTrailingPathDelimiter(Start), [](const AnsiString& folder) {
        std::fwrite(folder.data(), 1, folder.size(), stdout);
        std::fputc('\n', stdout);
    });
    return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    InitSystemCodePage();
    if (argc < 3) return Usage();
    const std::string command = argv[1];
    try {
        if (command == "copy" && argc == 5) return Copy(argv[2], argv[3], argv[4]);
        if (command == "empty") return Empty(argv[2], std::vector<AnsiString>(argv + 3, argv + argc));
        if (command == "collect" && argc == 3) return Collect(argv[2]);
    } catch (const Exception& e) {
        std::fprintf(stderr, "kestrane-fileops: %s\n", e.what());
        return 1;
    }
    return Usage();
}
