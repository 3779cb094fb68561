#pragma once
// The attribute word of one entry that a folder search reported, read from
// the file system only as far as a question needs it. The listing's entry
// type tells a file from a folder and a link; a folder is looked at only to
// tell whether a file system is mounted on it; read-only and the DOS bits
// are read when a question asks for them. What is read is kept, so nothing is
// read twice. "." and ".." are reported as folders and nothing more. The entry is looked up by the path it was listed under: read
// it while the current directory is the one the search was opened in.

#include <cstdint>
#include <string>
#include "rtl/FileAttributes.h"

class EntryAttributes {
public:
    EntryAttributes() = default;
    // A word known whole (what a caller sets by hand).
    EntryAttributes(uint32_t Word) : Known(~0u), Value(Word) {}

    // An entry of a listing: the search's folder prefix ("" for the current
    // directory), the entry's name, and the entry type readdir gave (DT_*).
    void Listed(const std::string& Prefix, const char* Name, unsigned char Type);

    // The bits of Wanted that are set in the word.
    uint32_t operator&(uint32_t Wanted) const;
    // The whole word.
    uint32_t Word() const { return *this & ~0u; }
    explicit operator uint32_t() const { return Word(); }
    friend bool operator==(const EntryAttributes& A, uint32_t Word) { return A.Word() == Word; }

private:
    bool IsFolder() const;
    bool IsReparsePoint() const;
    const EntryLook& Look() const;
    uint32_t Dos() const;
    const char* Name() const { return Path.c_str() + NameAt; }

    // Bits whose value is settled, and their values.
    mutable uint32_t Known = 0;
    mutable uint32_t Value = 0;

    std::string Path;
    size_t NameAt = 0;
    unsigned char Type = 0;  // DT_UNKNOWN
    mutable bool Looked = false;
    mutable EntryLook Seen;
    mutable bool DosRead = false;
    mutable uint32_t DosBits = 0;
};
