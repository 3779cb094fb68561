#include "Unit2.h"

#include "rtl/CodePage.h"

TForm2* Form2 = nullptr;

TForm2::TForm2(QWidget* Parent) : TForm(Parent)
{
    setupUi(this);
    Loaded();
}

void TForm2::FormCreate(TObject*)
{
    Caption = Utf8ToAnsi("选择要添加的目录（文件夹）");
}

// The tree watches nothing: each showing re-reads it, keeping the expanded
// folders, the selection and the scroll position where they still exist.
void TForm2::FormShow(TObject*)
{
    ShellTreeView1->RefreshRoot();
}
