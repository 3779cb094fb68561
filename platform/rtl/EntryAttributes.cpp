#include "rtl/EntryAttributes.h"

#include <dirent.h>
#include <sys/stat.h>

namespace {

bool IsDotOrDotDot(const char* Name)
{
    return Name[0] == '.' && (Name[1] == '\0' || (Name[1] == '.' && Name[2] == '\0'));
}

}  // namespace

void EntryAttributes::Listed(const std::string& Prefix, const char* Name, unsigned char EntryType)
{
    Path.assign(Prefix).append(Name);
    NameAt = Prefix.size();
    Type = EntryType;
    Known = 0;
    Value = 0;
    Looked = false;
    DosRead = false;
    // "." and ".." are the listing's own way to the folder and its parent,
    // which every walk passes over: a folder, as the listing reports them,
    // with nothing more read (a search asked to leave out system entries
    // would otherwise read two extended attributes more for every folder).
    if (IsDotOrDotDot(Name)) {
        Known = ~0u;
        Value = attr::Directory;
    }
}

const EntryLook& EntryAttributes::Look() const
{
    if (!Looked) {
        Seen = LookAt(Path.c_str(), true);
        Looked = true;
    }
    return Seen;
}

uint32_t EntryAttributes::Dos() const
{
    if (!DosRead) {
        // A link's own bits are never set; what it leads to has them, if anything does.
        const bool link = Type == DT_LNK || (Type == DT_UNKNOWN && Look().IsLink);
        DosBits = link && !Look().TargetKnown ? 0 : ReadDosBits(Path.c_str(), link);
        DosRead = true;
    }
    return DosBits;
}

bool EntryAttributes::IsFolder() const
{
    switch (Type) {
    case DT_DIR: return true;
    case DT_LNK:
    case DT_UNKNOWN: return Look().TargetKnown && S_ISDIR(Look().TargetMode);
    default: return false;
    }
}

bool EntryAttributes::IsReparsePoint() const
{
    switch (Type) {
    case DT_LNK: return true;
    case DT_DIR: return Look().MountRoot;
    case DT_UNKNOWN: return Look().IsLink || Look().MountRoot;
    default: return false;
    }
}

uint32_t EntryAttributes::operator&(uint32_t Wanted) const
{
    const uint32_t missing = Wanted & ~Known;
    if (missing & attr::Normal) {
        // Normal means no other bit: the whole word, read the way a path query reads it.
        uint32_t dos = Dos();
        EntryLook look = Look();
        if (!look.Found) {
            // Listed, but not to be looked at (no search permission, or gone since):
            // what the listing said is all there is.
            look.IsLink = Type == DT_LNK;
            look.TargetKnown = Type == DT_DIR;
            look.TargetMode = Type == DT_DIR ? (S_IFDIR | S_IWUSR) : S_IWUSR;
            dos = 0;
        }
        Value = AttributeWord(Name(), look, dos);
        Known = ~0u;
    } else if (missing != 0) {
        uint32_t bits = 0;
        if ((missing & attr::Directory) && IsFolder()) bits |= attr::Directory;
        if ((missing & attr::ReparsePoint) && IsReparsePoint()) bits |= attr::ReparsePoint;
        if ((missing & attr::Hidden) && (IsDotHidden(Name()) || (Dos() & attr::Hidden))) bits |= attr::Hidden;
        if (missing & (attr::System | attr::Archive)) bits |= Dos() & (attr::System | attr::Archive);
        if (missing & attr::ReadOnly) {
            const EntryLook& look = Look();
            if ((look.TargetKnown && !(look.TargetMode & S_IWUSR)) || (Dos() & attr::ReadOnly)) bits |= attr::ReadOnly;
        }
        // Bits the word never carries here are settled as clear.
        Value |= bits & missing;
        Known |= missing;
    }
    return Value & Wanted;
}
