// Exporting the lists to list files and importing them.

#include "Unit1.h"

#include <functional>
#include "rtl/CodePage.h"
#include "rtl/SysUtils.h"
#include "win32/MessageBox.h"

namespace {

// What tells the two exports apart.
struct ExportRoute {
    const TStrings& List;
    const char* EmptyNotice;  // UTF-8
    const char* OfferedName;
};

void ExportList(TForm1& Form, const ExportRoute& Route)
{
    if (Route.List.Count() == 0) {
        MessageBoxA(Form.Handle, Utf8ToAnsi(Route.EmptyNotice).c_str(), Application->Title.c_str(), MB_ICONINFORMATION);
        return;
    }
    // Every export offers its own name again, never the one chosen last time.
    Form.SaveDialog1->FileName = Route.OfferedName;
    if (!Form.SaveDialog1->Execute(Application->Handle)) return;
    // A failure raises "Cannot create file" or "Stream write error" for the default display.
    Route.List.SaveToFile(Form.SaveDialog1->FileName);
}

using LineTest = std::function<bool(const AnsiString& Line)>;

// What tells the two imports apart: the target, its two tests in the order
// they are applied, and what follows each appended line.
struct ImportRoute {
    TStrings& Target;
    LineTest First;
    LineTest Second;
    std::function<void()> AfterAppend;
};

void ImportList(TForm1& Form, const ImportRoute& Route)
{
    // FileName is left as the last import chose it: the next one opens there.
    if (!Form.OpenDialog2->Execute(Application->Handle)) return;
    TStrings& staged = *Form.ListBox3->Items;
    // A file that cannot be read raises before either list changes.
    staged.LoadFromFile(Form.OpenDialog2->FileName);
    const int count = staged.Count();
    for (int i = 0; i < count; ++i) {
        const AnsiString& line = staged[i];
        if (!Route.First(line) || !Route.Second(line)) continue;
        Route.Target.Add(line);
        if (Route.AfterAppend) Route.AfterAppend();
    }
}

// A source is a file or a folder, but never the root of the whole file system.
bool NamesSource(const AnsiString& Line)
{
    return FileExists(Line) || (DirectoryExists(Line) && !IsDriveRoot(Line));
}

bool NamesFolder(const AnsiString& Line)
{
    return DirectoryExists(Line);
}

LineTest NotIn(const TStrings& List)
{
    return [&List](const AnsiString& Line) { return List.IndexOf(Line) < 0; };
}

}  // namespace

void TForm1::BtnSaveFileListClick(TObject*)
{
    ExportList(*this, {*ListBox1->Items, "当前文件列表为空！", "file.lst"});
}

void TForm1::BtnSaveDirLstClick(TObject*)
{
    ExportList(*this, {*ListBox2->Items, "当前目录列表为空！", "dir.lst"});
}

void TForm1::BtnImpFileListClick(TObject*)
{
    ImportList(*this, {*ListBox1->Items, NamesSource, NotIn(*ListBox1->Items), nullptr});
}

void TForm1::BtnImpDirLstClick(TObject*)
{
    ImportList(*this, {*ListBox2->Items, NotIn(*ListBox2->Items), NamesFolder, [this] {
                           if (!BtnEmptyDestFolder->Visible) BtnEmptyDestFolder->Visible = true;
                       }});
}
