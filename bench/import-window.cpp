// Times a list-file import into the real main window, shown on the display: the click
// handler of the source or destination import, from the dialog's answer to
// the last appended line, and that plus the window's next layout and paint.
//
//   kestrane-import-window LIST_FILE [sources|destinations] [RUNS]
//
// Prints the lines appended and the median and fastest time of RUNS imports
// (default 5) after one untimed one, each into an emptied list.

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include "ShownMainWindow.h"
#include "Startup.h"
#include "Unit1.h"
#include "vcl/Dialogs.h"

namespace {

double MillisecondsSince(std::chrono::steady_clock::time_point Start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - Start).count();
}

double Median(std::vector<double> Values)
{
    std::sort(Values.begin(), Values.end());
    const size_t n = Values.size();
    return n % 2 ? Values[n / 2] : (Values[n / 2 - 1] + Values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s LIST_FILE [sources|destinations] [RUNS]\n", argv[0]);
        return 2;
    }
    const std::string listFile = argv[1];
    const bool destinations = argc > 2 && std::strcmp(argv[2], "destinations") == 0;
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
    if (!StartShown("kestrane-import-window")) return 1;
    SetFileDialogExecutor([&listFile](const TOpenDialog&, HWND) { return std::vector<AnsiString>{listFile}; });
    TListBox& list = destinations ? *Form1->ListBox2 : *Form1->ListBox1;

    std::vector<double> handler, shown;
    int appended = 0;
    // One untimed import first: every timed one then finds the file system's
    // caches warm and the staging list holding the last file's lines.
    for (int run = -1; run < runs; ++run) {
        list.Items->Clear();
        QApplication::processEvents();
        const auto start = std::chrono::steady_clock::now();
        if (destinations) Form1->BtnImpDirLstClick(Form1->BtnImpDirLst);
        else Form1->BtnImpFileListClick(Form1->BtnImpFileList);
        const double inHandler = MillisecondsSince(start);
        list.Repaint();
        QApplication::processEvents();
        if (run < 0) continue;
        handler.push_back(inHandler);
        shown.push_back(MillisecondsSince(start));
        appended = list.Items->Count();
    }

    std::printf("appended %d\nhandler median %.1f ms fastest %.1f ms\nshown median %.1f ms fastest %.1f ms\n", appended,
                Median(handler), *std::min_element(handler.begin(), handler.end()), Median(shown),
                *std::min_element(shown.begin(), shown.end()));
    SetFileDialogExecutor(nullptr);
    Application->DestroyForms();
    return 0;
}
