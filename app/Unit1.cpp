#include "Unit1.h"

#include <cstdint>
#include <string>
#include "KestraneVersion.h"
#include "fileops/CopyFile.h"
#include "fileops/CopyFolder.h"
#include "fileops/EmptyFolder.h"
#include "rtl/CodePage.h"
#include "rtl/SysUtils.h"
#include "win32/MessageBox.h"

TForm1* Form1 = nullptr;

namespace {

const WideString HelpPageAddress = QStringLiteral("http://" KESTRANE_HELP_HOST "/soft/Parvanel.asp?ver=2.6");

// The start button disabled and the hourglass shown while the run lasts, and
// both put back however it ends, before anything else is shown.
class BusyRun {
public:
    explicit BusyRun(TButton& Start) : Start(Start)
    {
        Start.Enabled = false;
        Screen->Cursor = crHourGlass;
    }
    ~BusyRun()
    {
        Screen->Cursor = crDefault;
        Start.Enabled = true;
    }
    BusyRun(const BusyRun&) = delete;
    BusyRun& operator=(const BusyRun&) = delete;

private:
    TButton& Start;
};

// The last component of a folder source: every trailing PathDelim stripped
// first (a single byte each, since only a whole character counts).
AnsiString FolderName(AnsiString Source)
{
    while (EndsWithPathDelim(Source)) Source.pop_back();
    return ExtractFileName(Source);
}

OverwritePrompt ApplicationPrompt()
{
    return {Application->Handle, Application->Title};
}

}  // namespace

TForm1::TForm1(QWidget* Parent)
    : TForm(Parent), OpenDialog1(new TOpenDialog(this)), SaveDialog1(new TSaveDialog(this)), OpenDialog2(new TOpenDialog(this))
{
    setupUi(this);
    OpenDialog1->Options = {ofHideReadOnly, ofAllowMultiSelect, ofEnableSizing};
    SaveDialog1->Filter = Utf8ToAnsi("列表文件(*.lst)|*.lst");
    SaveDialog1->Options = {ofHideReadOnly, ofEnableSizing};
    OpenDialog2->Filter = "*.lst|*.lst";
    OpenDialog2->Options = {ofHideReadOnly, ofFileMustExist, ofEnableSizing};
    Loaded();
}

void TForm1::FormCreate(TObject*)
{
    Caption = Application->Title;
    SetUpDrop();
    PageControl1->ActivePageIndex = 0;
    WebBrowser1->Navigate(HelpPageAddress);
}

void TForm1::BtnCopyClick(TObject*)
{
    if (ListBox1->Items->Count() == 0 || ListBox2->Items->Count() == 0) {
        MessageBoxA(Handle, Utf8ToAnsi("没有需要复制的文件或文件夹!").c_str(), Application->Title.c_str(), MB_ICONINFORMATION);
        return;
    }
    FailureRecord failures;  // one for the run: the emptying and the copies
    {
        BusyRun busy(*BtnCopy);
        KeptEntries filled;  // what this run has copied into is never emptied by it
        const int destinations = ListBox2->Items->Count();
        for (int j = 0; j < destinations; ++j) CopyIntoDestination(j, filled, failures);
    }
    ShowCompletion(failures);
    ProgressBar1->Position = 0;
    ProgressBar1->Repaint();
}

void TForm1::CopyIntoDestination(int J, KeptEntries& Filled, FailureRecord& Failures)
{
    if (CheckBox1->Checked) {
        // The emptying leaves whole what the run is about to copy and what it has copied.
        KeptEntries kept = Filled;
        for (const AnsiString& source : ListBox1->Items->Lines_()) kept.Add(source);
        EmptyFolder((*ListBox2->Items)[J], kept, Failures);
    }
    // Read per destination: sources added while a prompt was open join from the next one.
    const int sources = ListBox1->Items->Count();
    for (int i = 0; i < sources; ++i) {
        CopyPair(J, i, Failures);
        ShowProgress(J, i);
    }
    // A line removed meanwhile may leave another one at J: keeping that one
    // whole as well only keeps more.
    if (J < ListBox2->Items->Count()) Filled.Add((*ListBox2->Items)[J]);
}

// Lines are read by position at each use, so a line removed while a prompt
// is open ends the run with the list's index error; every path is copied out
// of its list before a prompt can open.
void TForm1::CopyPair(int J, int I, FailureRecord& Failures)
{
    const TStrings& sources = *ListBox1->Items;
    const TStrings& destinations = *ListBox2->Items;
    const AnsiString source = sources[I];
    if (DirectoryExists(source)) {
        const AnsiString dest = IncludeTrailingPathDelimiter(destinations[J]) + FolderName(source);
        // Each button is tested on its own: a policy chosen while a prompt of
        // the copier is open copies the folder again under the new policy.
        if (Rb3->Checked) FolderCopier(ApplicationPrompt(), Failures).CopyFolder(AnsiString(sources[I]), dest, cmAsk);
        if (Rb2->Checked) FolderCopier(ApplicationPrompt(), Failures).CopyFolder(AnsiString(sources[I]), dest, cmSkip);
        if (Rb1->Checked) FolderCopier(ApplicationPrompt(), Failures).CopyFolder(AnsiString(sources[I]), dest, cmOverwrite);
    } else {
        const AnsiString target = IncludeTrailingPathDelimiter(destinations[J]) + ExtractFileName(source);
        const int mode = Rb3->Checked ? cmAsk : Rb2->Checked ? cmSkip : cmOverwrite;
        CopyFileUnderMode(source, target, mode, ApplicationPrompt(), Failures);
    }
}

void TForm1::ShowProgress(int J, int I)
{
    // The counts as they are now: lists changed during a prompt show the share of what they hold.
    const int64_t destinations = ListBox2->Items->Count();
    const int64_t sources = ListBox1->Items->Count();
    if (destinations * sources > 0)
        ProgressBar1->Position = static_cast<int>((J * sources + I + 1) * 100 / (destinations * sources));
    // The run lets no events through between pairs; only a repaint now shows the bar.
    ProgressBar1->Repaint();
}

void TForm1::ShowCompletion(const FailureRecord& Failures)
{
    AnsiString text = Utf8ToAnsi("复制工作完成！");
    UINT icon = MB_ICONINFORMATION;
    if (!Failures.Empty()) {
        text += "\n\n" + FailureSummary(Failures, "未能完成");
        icon = MB_ICONWARNING;
    }
    MessageBoxA(Handle, text.c_str(), Application->Title.c_str(), MB_OK | icon);
}

void TForm1::EmptyFolder(AnsiString Folder, const KeptEntries& Kept, FailureRecord& Failures)
{
    const DestinationEntries entries(ListBox2->Items->Lines_());
    ::EmptyFolder(Folder, [&entries](const AnsiString& Path) { return entries.Names(Path); }, Failures, Kept);
}
