// The subfolder collection into the main window's destination list, as the
// folder chooser's OK with the box ticked runs it: the window shown on the
// display, ListBox2 repainted after every folder.
//
//   kestrane-collect-window START [RUNS]
//
// Collects START (a folder) RUNS times (default 5), each time into an empty
// list, and prints the number of lines and the median and fastest times.

#include <QApplication>
#include <QElapsedTimer>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include "ShownMainWindow.h"
#include "Startup.h"
#include "Unit1.h"
#include "vcl/Forms.h"

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fputs("usage: kestrane-collect-window START [RUNS]\n", stderr);
        return 2;
    }
    const AnsiString start = IncludeTrailingPathDelimiter(argv[1]);
    const int runs = argc == 3 ? std::max(1, std::atoi(argv[2])) : 5;
    if (!StartShown("kestrane-collect-window")) return 1;

    std::vector<double> times;
    int lines = 0;
    for (int run = 0; run < runs; ++run) {
        Form1->ListBox2->Items->Clear();
        QApplication::processEvents();
        const auto begin = std::chrono::steady_clock::now();
        Form1->IndexDisk(start);
        const auto end = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::milli>(end - begin).count());
        lines = Form1->ListBox2->Items->Count();
    }
    std::sort(times.begin(), times.end());
    std::printf("lines %d median_ms %.1f fastest_ms %.1f runs %d\n", lines, times[times.size() / 2], times.front(), runs);
    std::fflush(stdout);
    Application->DestroyForms();
    return 0;
}
