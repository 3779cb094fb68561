#pragma once
// The main window: the source and destination lists, the copy options, the
// copy run and the help page.

#include "fileops/FailureRecord.h"
#include "fileops/KeptEntries.h"
#include "rtl/AnsiString.h"
#include "ui_Unit1.h"
#include "vcl/Controls.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "vcl/Messages.h"
#include "win32/ShellApi.h"

class TForm1 : public TForm, public Ui::TForm1 {
    Q_OBJECT

public:
    explicit TForm1(QWidget* Parent = nullptr);

    // The components without a window.
    TOpenDialog* const OpenDialog1;
    TSaveDialog* const SaveDialog1;
    TOpenDialog* const OpenDialog2;

    // Handlers, bound to their events by name in Unit1.ui.
public slots:
    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);
    void Button4Click(TObject* Sender);
    void Button3Click(TObject* Sender);

public:
    // Appends Path (ending in PathDelim) and the subfolders below it to ListBox2.
    void IndexDisk(AnsiString Path);

public slots:
    void BtnCopyClick(TObject* Sender);
    void FormCreate(TObject* Sender);
    void Button6Click(TObject* Sender);
    void Button7Click(TObject* Sender);
    void BtnSaveFileListClick(TObject* Sender);
    void BtnImpFileListClick(TObject* Sender);
    void BtnSaveDirLstClick(TObject* Sender);
    void BtnImpDirLstClick(TObject* Sender);
    void ListBox1KeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
    void ListBox2KeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
    void Button5Click(TObject* Sender);
    void CheckBox1Click(TObject* Sender);
    void BtnEmptyDestFolderMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void N1Click(TObject* Sender);

public:
    // WM_DROPFILES, for ListBox1 and for the window itself.
    void WMDropFiles(TMessage& Message);

private:
    void AddDroppedFiles(HDROP Drop);
    // Empties Folder; the lines of ListBox2 are the destination entries it
    // keeps, and Kept what it leaves whole.
    void EmptyFolder(AnsiString Folder, const KeptEntries& Kept, FailureRecord& Failures);

    // FormCreate's registration of ListBox1 as the drop target.
    void SetUpDrop();

    // The steps of the copy run.
    void CopyIntoDestination(int J, KeptEntries& Filled, FailureRecord& Failures);
    void CopyPair(int J, int I, FailureRecord& Failures);
    void ShowProgress(int J, int I);
    void ShowCompletion(const FailureRecord& Failures);
};

extern TForm1* Form1;
