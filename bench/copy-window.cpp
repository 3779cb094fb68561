// A whole copy run through the main window, as the user starts it: the window
// shown on the display, the source folder in ListBox1 and the destinations in
// ListBox2, overwrite selected, BtnCopy clicked, the completion notice
// answered OK.
//
//   kestrane-copy-window SOURCE DEST...
//
// Prints the time from the click to the notice's answer, and the number of
// notices shown (1 when the run went as it should).

#include <QApplication>
#include <QElapsedTimer>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include "ShownMainWindow.h"
#include "Startup.h"
#include "Unit1.h"
#include "vcl/Forms.h"
#include "win32/MessageBox.h"

namespace {

// Every box answered OK at once, as a user who reads the notice and closes it.
class AnswerOk : public MessageBoxPresenter {
public:
    int Show(HWND, const AnsiString&, const AnsiString&, UINT) override
    {
        ++Shown;
        return IDOK;
    }
    int Shown = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fputs("usage: kestrane-copy-window SOURCE DEST...\n", stderr);
        return 2;
    }
    if (!StartShown("kestrane-copy-window")) return 1;

    AnswerOk presenter;
    MessageBoxPresenter* previous = SetMessageBoxPresenter(&presenter);
    Form1->ListBox1->Items->Add(argv[1]);
    for (int i = 2; i < argc; ++i) Form1->ListBox2->Items->Add(argv[i]);
    Form1->Rb1->Checked = true;

    const auto begin = std::chrono::steady_clock::now();
    Form1->BtnCopy->click();
    const auto end = std::chrono::steady_clock::now();

    std::fprintf(stderr, "copy_ms %.1f notices %d\n", std::chrono::duration<double, std::milli>(end - begin).count(),
                 presenter.Shown);
    SetMessageBoxPresenter(previous);
    Application->DestroyForms();
    return presenter.Shown == 1 ? 0 : 1;
}
