// The source list: adding files and folders, drag and drop, removing and clearing.

#include <memory>
#include <vector>
#include "Unit1.h"
#include "rtl/CodePage.h"
#include "vcl/DragDrop.h"
#include "vcl/QtBridge.h"
#include "vcl/ShlObj.h"
#include "win32/MessageBox.h"

namespace {

// ListBox1's own window procedure, saved when WMDropFiles replaced it.
TWndMethod SavedListProc;

// Owned by the application window, so the main window stays usable (and
// takes further drops) while it waits.
void ShowDriveRootNotice()
{
    MessageBoxA(Application->Handle, Utf8ToAnsi("不能对整个驱动器（磁盘）进行复制！").c_str(), Application->Title.c_str(),
                MB_OK | MB_ICONINFORMATION);
}

}  // namespace

void TForm1::SetUpDrop()
{
    DragAcceptFiles(HandleOf(ListBox1), true);
    SavedListProc = GetWindowProc(HandleOf(ListBox1));
    SetWindowProc(HandleOf(ListBox1), [this](TMessage& Message) { WMDropFiles(Message); });
}

void TForm1::Button1Click(TObject*)
{
    if (!OpenDialog1->Execute(Application->Handle)) return;
    ListBox3->Items->Clear();
    for (const AnsiString& path : OpenDialog1->Files.Lines_()) ListBox3->Items->Add(path);
    const int staged = ListBox3->Items->Count();
    for (int i = 0; i < staged; ++i) {
        const AnsiString line = (*ListBox3->Items)[i];
        if (ListBox1->Items->IndexOf(line) < 0) ListBox1->Items->Add(line);
    }
}

void TForm1::Button5Click(TObject*)
{
    const AnsiString prompt = Utf8ToAnsi("请选择文件夹");
    BROWSEINFOA info;
    info.hwndOwner = Application->Handle;
    info.lpszTitle = prompt.c_str();
    info.ulFlags = BIF_RETURNONLYFSDIRS;
    const PIDLIST_ABSOLUTE chosen = SHBrowseForFolderA(&info);
    if (!chosen) return;
    char buffer[MAX_PATH];
    const BOOL hasPath = SHGetPathFromIDListA(chosen, buffer);
    CoTaskMemFree(chosen);
    // A folder whose path does not fit the buffer gives no path; taken as
    // empty it would become the root and be refused as a whole drive.
    if (!hasPath) return;

    AnsiString folder = buffer;
    if (!EndsWithPathDelim(folder)) folder += PathDelim;
    if (IsDriveRoot(folder)) {
        ShowDriveRootNotice();
        return;
    }
    if (ListBox1->Items->IndexOf(folder) < 0) ListBox1->Items->Add(folder);
}

void TForm1::Button2Click(TObject*)
{
    ListBox1->Items->Delete(ListBox1->ItemIndex);
}

void TForm1::Button6Click(TObject*)
{
    ListBox1->Items->Clear();
}

void TForm1::ListBox1KeyDown(TObject* Sender, WORD& Key, TShiftState)
{
    if (Key == VK_DELETE) Button2Click(Sender);
}

void TForm1::WMDropFiles(TMessage& Message)
{
    if (Message.Msg != WM_DROPFILES) {
        if (SavedListProc) SavedListProc(Message);
        return;
    }
    // Finished once, when this drop's handling ends, however it ends.
    const std::unique_ptr<HDROP__, decltype(&DragFinish)> drop(reinterpret_cast<HDROP>(Message.WParam), DragFinish);
    AddDroppedFiles(drop.get());
}

void TForm1::AddDroppedFiles(HDROP Drop)
{
    // Everything here is this drop's own: a drop taken while the notice is
    // open runs through here again, inside this loop, with its own handle.
    const UINT count = DragQueryFileA(Drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        // Sized for each path: paths here run past 255 bytes, and a path cut
        // to a fixed buffer would name another file or folder, or none.
        std::vector<char> buffer(DragQueryFileA(Drop, i, nullptr, 0) + 1);
        DragQueryFileA(Drop, i, buffer.data(), static_cast<UINT>(buffer.size()));
        const AnsiString path = buffer.data();
        if (IsDriveRoot(path)) ShowDriveRootNotice();
        else ListBox1->Items->Add(path);
    }
}
