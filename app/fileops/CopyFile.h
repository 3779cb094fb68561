#pragma once
// One file copied under the conflict policy, shared by the copy run and the folder copier.

#include "fileops/FailureRecord.h"
#include "rtl/AnsiString.h"
#include "win32/Windows.h"

enum CopyMode { cmOverwrite = 1, cmSkip = 2, cmAsk = 3 };

// Owner and caption of the Overwrite prompt.
struct OverwritePrompt {
    HWND Owner = nullptr;
    AnsiString Caption;
};

// "文件" + Target + "已存在，是否覆盖？" in the system code page.
AnsiString OverwriteQuestion(const AnsiString& Target);

// Copies Source to Target: mode 1 replaces, 2 keeps an existing target, 3 asks
// (MB_YESNO | MB_ICONQUESTION) when a file exists at Target; any answer but Yes
// keeps it. A failed copy is recorded once: under the source (SourceShown
// when given, else Source) when the source cannot be read, whatever the
// target, otherwise under Target, except a target kept on purpose (skip, or
// the answer No). A read-only or hidden target, a folder in the way and a
// source that is no file are recorded with ERROR_TARGET_READ_ONLY_OR_HIDDEN,
// ERROR_TARGET_IS_FOLDER and ERROR_SOURCE_NOT_A_FILE. Source and Target are
// taken by value: the prompt's answer applies to the path it named, whatever
// changes while it is open. Whatever MessageBoxA raises passes out.
void CopyFileUnderMode(AnsiString Source, AnsiString Target, int Mode, const OverwritePrompt& Prompt,
                       FailureRecord& Failures, const AnsiString& SourceShown = {});
