#pragma once
// The window benchmarks start the program as it starts and time it shown.

#include <QApplication>
#include <QElapsedTimer>
#include <QWindow>
#include <cstdio>
#include "Startup.h"
#include "Unit1.h"

// Starts the program on the display Qt finds (bench/run gives it an X
// server, as a user's desktop is) and shows the main window; false (with a
// message naming Program) when it is not shown within five seconds.
inline bool StartShown(const char* Program)
{
    StartKestrane();
    Form1->Show();
    QElapsedTimer waited;
    waited.start();
    while (!(Form1->windowHandle() && Form1->windowHandle()->isExposed()) && waited.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    if (Form1->windowHandle() && Form1->windowHandle()->isExposed()) return true;
    std::fprintf(stderr, "%s: the main window was not shown\n", Program);
    return false;
}
