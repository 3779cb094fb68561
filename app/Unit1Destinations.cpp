// The destination list: adding folders through the folder chooser, with
// their subfolders, removing and clearing.

#include "Unit1.h"

#include "Unit2.h"
#include "fileops/Subfolders.h"
#include "rtl/SysUtils.h"

namespace {

// The hourglass while destinations are added, and the default cursor back
// however the adding ends, before an error goes on to its display.
class HourGlassCursor {
public:
    HourGlassCursor() { Screen->Cursor = crHourGlass; }
    ~HourGlassCursor() { Screen->Cursor = crDefault; }
    HourGlassCursor(const HourGlassCursor&) = delete;
    HourGlassCursor& operator=(const HourGlassCursor&) = delete;
};

}  // namespace

void TForm1::Button3Click(TObject*)
{
    if (Form2->ShowModal() != mrOk) return;
    const AnsiString path = Form2->ShellTreeView1->Path();
    // A virtual folder's path is its display name and no folder; so is the
    // empty path of no selection. Neither is worth a word.
    if (!DirectoryExists(path)) return;

    HourGlassCursor busy;
    ListBox3->Items->Clear();
    const AnsiString folder = EndsWithPathDelim(path) ? path : path + PathDelim;
    if (Form2->CheckBox1->Checked) {
        IndexDisk(folder);
    } else {
        ListBox3->Items->Add(folder);
        const int staged = ListBox3->Items->Count();
        for (int i = 0; i < staged; ++i) {
            const AnsiString& line = (*ListBox3->Items)[i];
            if (ListBox2->Items->IndexOf(line) < 0) ListBox2->Items->Add(line);
        }
    }
    BtnEmptyDestFolder->Visible = true;
}

void TForm1::Button4Click(TObject*)
{
    // With nothing selected the position is -1, which deletes nothing.
    ListBox2->Items->Delete(ListBox2->ItemIndex);
    if (ListBox2->Items->Count() == 0) BtnEmptyDestFolder->Visible = false;
}

void TForm1::Button7Click(TObject*)
{
    ListBox2->Items->Clear();
    BtnEmptyDestFolder->Visible = false;
}

void TForm1::ListBox2KeyDown(TObject* Sender, WORD& Key, TShiftState)
{
    if (Key == VK_DELETE) Button4Click(Sender);
}

void TForm1::IndexDisk(AnsiString Path)
{
    WalkSubfolders(Path, [this](const AnsiString& Folder) {
        if (ListBox2->Items->IndexOf(Folder) < 0) ListBox2->Items->Add(Folder);
        // The walk lets no events through; only this shows the list growing.
        ListBox2->Repaint();
    });
}
