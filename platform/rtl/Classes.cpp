/*
 * Keeps an ordered list of lines next to a hash index that maps each distinct line to its first
 * position, and moves the list to and from CR LF text files. Changes to the list must update both
 * containers before the hook for a displaying control runs, because lookups trust the index
 * without scanning. Loading reads the whole file into memory, splits it, then appends line by line
 * inside one update bracket. Saving builds the whole text first, writes it to a temporary file
 * beside the resolved target and renames that into place. Failures surface as the run-time
 * library's exceptions.
 */
#include "rtl/Classes.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include "rtl/Exceptions.h"
#include "rtl/FileAttributes.h"
#include "rtl/SysUtils.h"

namespace {

[[noreturn]] void IndexError(int Index)
{
    throw EStringListError(Format("List index out of bounds (%d)", Index));
}

// strerror as the system's text for an error: without trailing blanks and full stops.
AnsiString SystemErrorText(int Err)
{
    AnsiString text = std::strerror(Err);
    while (!text.empty() && (static_cast<unsigned char>(text.back()) <= ' ' || text.back() == '.')) text.pop_back();
    return text;
}

AnsiString ExpandFileName(const AnsiString& FileName)
{
    if (!FileName.empty() && FileName[0] == PathDelim) return FileName;
    return IncludeTrailingPathDelimiter(GetCurrentDir()) + FileName;
}

// The caller hands over errno as a value, so the calls made while building the message cannot
// change which error is reported.
[[noreturn]] void CreateError(const AnsiString& FileName, int Err)
{
    throw EFCreateError(Format("Cannot create file \"%s\". %s", ExpandFileName(FileName).c_str(),
                               SystemErrorText(Err).c_str()));
}

[[noreturn]] void OpenError(const AnsiString& FileName, int Err)
{
    throw EFOpenError(Format("Cannot open file \"%s\". %s", ExpandFileName(FileName).c_str(),
                             SystemErrorText(Err).c_str()));
}

// "a/b.txt" gives "a", "/b.txt" gives "/", and a bare "b.txt" gives ".", so the result can always
// be joined with a further name.
AnsiString FolderOf(const AnsiString& Path)
{
    size_t slash = Path.rfind(PathDelim);
    if (slash == AnsiString::npos) return ".";
    return slash == 0 ? AnsiString(1, PathDelim) : Path.substr(0, slash);
}

// The file a save writes: a link is followed to the file it names, so the
// link stays and its file gets the new text; a dangling link names where
// that file is to be made.
AnsiString SaveTarget(const AnsiString& FileName)
{
    AnsiString path = FileName;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        // Some file systems report size 0 for a link, hence the 4096 fallback.
        std::string target(static_cast<size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
        ssize_t n = readlink(path.c_str(), target.data(), target.size());
        if (n < 0) return path;
        target.resize(static_cast<size_t>(n));
        // A relative target counts from the link's own folder, not the current directory: link
        // "d/l" holding "../x" becomes "d/../x".
        path = target[0] == PathDelim ? target : FolderOf(path) + PathDelim + target;
    }
    return path;
}

bool WriteAll(int Fd, const std::string& Text)
{
    const char* p = Text.data();
    size_t left = Text.size();
    while (left > 0) {
        ssize_t n = write(Fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // write may take only part of the buffer, so the loop resumes after the bytes accepted.
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

mode_t NewFileMode()
{
    // The mask can be read only by setting it, so it is put back at once. A mask of 022 gives new
    // files mode 0644.
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

const AnsiString& TStrings::operator[](int Index) const
{
    if (Index < 0 || Index >= Count()) IndexError(Index);
    return Lines[static_cast<size_t>(Index)];
}

int TStrings::Add(const AnsiString& S)
{
    return Append(S);
}

int TStrings::Append(AnsiString S)
{
    if (LineLimit >= 0 && Count() >= LineLimit) throw EStringListError("Unable to insert a line");
    const int index = Count();
    // Copies S as the key, so it has to run before S is moved into Lines.
    Positions.try_emplace(S, index);  // an earlier equal line keeps its place
    Lines.push_back(std::move(S));
    Inserted(index);
    return index;
}

void TStrings::Delete(int Index)
{
    if (Index < 0 || Index >= Count()) IndexError(Index);
    if (Index == Count() - 1) {
        // The last line: no later line moves, and no later equal line can take its place.
        auto own = Positions.find(Lines.back());
        // With lines A, B, A the entry for A holds 0; deleting index 2 must leave it, since the
        // first A is still there.
        if (own != Positions.end() && own->second == Index) Positions.erase(own);
        Lines.pop_back();
    } else {
        // Every later line moves up; deleting is a user's action, so a fresh index is cheap enough.
        Lines.erase(Lines.begin() + Index);
        Reindex();
    }
    Deleted(Index);
}

void TStrings::Clear()
{
    Lines.clear();
    Positions.clear();
    Cleared();
}

void TStrings::BeginUpdate()
{
    // Calls nest: only the step from 0 to 1 and the step back to 0 reach the hook, so each
    // BeginUpdate needs its EndUpdate.
    if (UpdateCount++ == 0) SetUpdateState(true);
}

void TStrings::EndUpdate()
{
    if (--UpdateCount == 0) SetUpdateState(false);
}

int TStrings::IndexOf(const AnsiString& S) const
{
    auto it = Positions.find(S);
    return it == Positions.end() ? -1 : it->second;
}

void TStrings::Reindex()
{
    Positions.clear();
    Positions.reserve(Lines.size());
    for (size_t i = 0; i < Lines.size(); ++i) Positions.try_emplace(Lines[i], static_cast<int>(i));
}

std::string TStrings::Text() const
{
    std::string text;
    size_t size = 0;
    for (const AnsiString& line : Lines) size += line.size() + 2;
    text.reserve(size);
    for (const AnsiString& line : Lines) text.append(line).append("\r\n");
    return text;
}

void TStrings::SetText(const std::string& Text)
{
    // find gives npos, the largest size_t, when there is no NUL, so min then picks the full size.
    size_t n = std::min(Text.size(), Text.find('\0'));
    std::vector<AnsiString> lines;
    for (size_t pos = 0; pos < n;) {
        size_t end = pos;
        while (end < n && Text[end] != '\r' && Text[end] != '\n') ++end;
        // "a\r\nb\n\nc" yields a, b, an empty line and c. A terminator at the very end adds no
        // empty line, and empty text yields no lines.
        lines.emplace_back(Text, pos, end - pos);
        pos = end;
        if (pos < n && Text[pos] == '\r') {
            ++pos;
            if (pos < n && Text[pos] == '\n') ++pos;
        } else if (pos < n) {
            ++pos;
        }
    }
    // The old lines go only after splitting is done, so Text may even refer to a line of this
    // list.
    Clear();
    Lines.reserve(lines.size());
    Positions.reserve(lines.size());
    BeginUpdate();
    try {
        for (AnsiString& line : lines) Append(std::move(line));
    } catch (...) {
        // A line refused by the limit still closes the update bracket; the lines appended before
        // it stay in the list.
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TStrings::LoadFromFile(const AnsiString& FileName)
{
    int fd = open(FileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) OpenError(FileName, errno);
    struct stat st{};
    // Opening a folder read-only succeeds, so it has to be recognised here to be reported as an
    // open error.
    if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        close(fd);
        OpenError(FileName, EISDIR);
    }
    std::string text;
    if (st.st_size > 0) text.reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        ssize_t n = read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            close(fd);
            throw EReadError("Stream read error");
        }
        if (n == 0) break;
        text.append(buf, static_cast<size_t>(n));
    }
    close(fd);
    // Reached only after a complete read, so a read error leaves the previous lines in place.
    SetText(text);
}

// Writes beside the target and renames over it only once the text is written
// whole, so a failed save never leaves a cut or emptied file behind.
void TStrings::SaveToFile(const AnsiString& FileName) const
{
    std::string text = Text();
    AnsiString target = SaveTarget(FileName);

    mode_t mode = NewFileMode();
    struct stat old;
    bool exists = stat(target.c_str(), &old) == 0;
    if (exists) {
        if (S_ISDIR(old.st_mode)) CreateError(FileName, EISDIR);
        FileStatus status;
        if (PathStatus(target.c_str(), status) && (status.Attr & attr::ReadOnly)) CreateError(FileName, EACCES);
        // Rename needs write permission on the folder only, so this open checks that the file
        // itself is writable. Without O_TRUNC its content stays untouched, and O_NONBLOCK keeps a
        // FIFO without a reader from blocking.
        int probe = open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
        if (probe < 0) CreateError(FileName, errno);
        close(probe);
        mode = old.st_mode & 07777;
    }

    // The same folder keeps both names on one file system, which rename requires.
    AnsiString temp = FolderOf(target) + "/.kestrane-save-XXXXXX";
    int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) CreateError(FileName, errno);

    if (exists) {
        // Best effort: a save by root keeps the owner, and the DOS bits survive the rename.
        [[maybe_unused]] int owned = fchown(fd, old.st_uid, old.st_gid);
        char dos[256];
        ssize_t n = getxattr(target.c_str(), attr::DosXattrName, dos, sizeof dos);
        if (n > 0) fsetxattr(fd, attr::DosXattrName, dos, static_cast<size_t>(n), 0);
    }
    fchmod(fd, mode);   // after fchown, which would clear set-id bits
    // The data is flushed to disk before the rename, so the final name is not given to text still
    // waiting to be written.
    bool written = WriteAll(fd, text) && fsync(fd) == 0;
    if (close(fd) != 0) written = false;
    if (!written) {
        unlink(temp.c_str());
        throw EWriteError("Stream write error");
    }
    if (rename(temp.c_str(), target.c_str()) != 0) {
        // Saved first because unlink may overwrite errno.
        int err = errno;
        unlink(temp.c_str());
        CreateError(FileName, err);
    }
}
