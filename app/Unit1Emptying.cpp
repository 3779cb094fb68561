// Emptying the destination folders: before copying, and at once.

#include "Unit1.h"

#include <string>
#include "rtl/CodePage.h"
#include "win32/MessageBox.h"

namespace {

// Owned by the application window, so the main window stays usable while it waits.
bool DeletionConfirmed()
{
    const AnsiString text = Utf8ToAnsi("清空（删除）操作是不可撤消（恢复）的，您确这要继续吗？");
    return MessageBoxA(Application->Handle, text.c_str(), Application->Title.c_str(),
                       MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}

// What could not be deleted is told rather than hidden behind "completely deleted".
void ShowEmptied(HWND Owner, const FailureRecord& Failures)
{
    AnsiString text = Utf8ToAnsi("目标文件夹下的内容已完全删除！");
    UINT icon = MB_ICONINFORMATION;
    if (!Failures.Empty()) {
        text = Utf8ToAnsi("目标文件夹下的内容未能完全删除！") + "\n\n" + FailureSummary(Failures, "未能删除");
        icon = MB_ICONWARNING;
    }
    MessageBoxA(Owner, text.c_str(), Application->Title.c_str(), MB_OK | icon);
}

}  // namespace

void TForm1::CheckBox1Click(TObject*)
{
    if (!CheckBox1->Checked) return;
    // Unticking from code runs this handler again, which finds the box unticked.
    if (!DeletionConfirmed()) CheckBox1->Checked = false;
}

void TForm1::BtnEmptyDestFolderMouseDown(TObject*, TMouseButton, TShiftState, int X, int Y)
{
    const TPoint at = BtnEmptyDestFolder->ClientToScreen({X, Y});
    PopupMenu1->Popup(at.x, at.y);
}

void TForm1::N1Click(TObject*)
{
    if (!DeletionConfirmed()) return;
    // Already confirmed: the next copy run must not empty the destinations again unasked.
    CheckBox1->Checked = false;

    FailureRecord failures;
    const int destinations = ListBox2->Items->Count();
    // Asked for in so many words: nothing is left whole here.
    for (int j = 0; j < destinations; ++j) EmptyFolder((*ListBox2->Items)[j], KeptEntries(), failures);
    ShowEmptied(Handle, failures);
    // Once only between start and exit: nothing enables the button again.
    BtnEmptyDestFolder->Enabled = false;
}
