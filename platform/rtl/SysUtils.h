#pragma once
// File routines of the run-time library.

#include <cstdint>
#include "rtl/AnsiString.h"
#include "rtl/EntryAttributes.h"
#include "rtl/Exceptions.h"

// Attribute bits of the folder search (the attribute word, see rtl/FileAttributes.h).
constexpr int faReadOnly = 0x01;
constexpr int faHidden = 0x02;
constexpr int faSysFile = 0x04;
constexpr int faVolumeID = 0x08;
constexpr int faDirectory = 0x10;
constexpr int faArchive = 0x20;
constexpr int faAnyFile = 0x3F;

struct TSearchRec {
    // The attribute word as the file system reports it, read as far as it is
    // asked for: F.Attr & faDirectory costs nothing for a file.
    EntryAttributes Attr;
    AnsiString Name;       // the entry's name, without a path, byte for byte
    int ExcludeAttr = 0;   // special bits the mask lacks
    void* FindHandle = nullptr;
};

// Opens a search over Path (a folder, PathDelim, a pattern such as "*.*").
// Gives 0 with the first entry filled in, otherwise an error code and no open
// search. An entry is passed over only when its attribute word carries one of
// hidden, system, volume label or directory that Attr lacks.
int FindFirst(const AnsiString& Path, int Attr, TSearchRec& F);
// 0 with the next entry filled in, otherwise an error code.
int FindNext(TSearchRec& F);
// Ends the search; closing one that is closed, or was never opened, does nothing.
void FindClose(TSearchRec& F);

// True exactly when a file, not a folder, exists at the path.
bool FileExists(const AnsiString& FileName);
// True when the path's attributes can be read and carry the directory bit.
bool DirectoryExists(const AnsiString& Directory);
// Creates each missing folder of the path, the outermost first.
bool ForceDirectories(const AnsiString& Dir);

// The whole path of the process's current directory.
AnsiString GetCurrentDir();
// Changes the current directory; raises EInOutError with the Windows code on failure.
void SetCurrentDir(const AnsiString& Dir);
