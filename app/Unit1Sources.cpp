// The source list: adding files and folders, drag and drop, removing and clearing.

#include "Unit1.h"

void TForm1::SetUpDrop()
{
    // filled by the source list command
}

void TForm1::Button1Click(TObject*)
{
    // filled by the source list command
}

void TForm1::Button2Click(TObject*)
{
    // filled by the source list command
}

void TForm1::Button5Click(TObject*)
{
    // filled by the source list command
}

void TForm1::Button6Click(TObject*)
{
    // filled by the source list command
}

void TForm1::ListBox1KeyDown(TObject*, WORD&, TShiftState)
{
    // filled by the source list command
}

void TForm1::WMDropFiles(TMessage&)
{
    // filled by the source list command
}

void TForm1::AddDroppedFiles(HDROP)
{
    // filled by the source list command
}
