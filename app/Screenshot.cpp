// Renders the main window, both pages, and the folder chooser to PNG files with Qt's own grab:
//   kestrane_screenshot OUTPUT_FOLDER
// The lists hold a few sample entries so that the picture shows them in use.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTimer>
#include "Startup.h"
#include "Unit1.h"
#include "Unit2.h"
#include "rtl/CodePage.h"

namespace {

void Settle(int Milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < Milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

}  // namespace

int main(int argc, char** argv)
{
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(folder);
    StartKestrane();
    for (const char* source : {"/home/lin/照片/2023 春节/", "/home/lin/文档/年度报告.docx", "/home/lin/文档/预算.xlsx"})
        Form1->ListBox1->Items->Add(Utf8ToAnsi(source));
    for (const char* destination : {"/media/lin/备份盘/", "/mnt/nas/共享/家庭/"})
        Form1->ListBox2->Items->Add(Utf8ToAnsi(destination));
    // As adding destinations through the window leaves it: "..." shows beside them.
    Form1->BtnEmptyDestFolder->Visible = true;
    bool ok = false;
    // Once the program runs as it always does; closing the window ends it.
    QTimer::singleShot(0, [&] {
        Settle(500);
        ok = Form1->grab().save(folder + QStringLiteral("/main-window-page1.png"));
        Form1->PageControl1->ActivePageIndex = 1;
        Settle(3000);  // the help page, or the browser's error page, loads meanwhile
        ok = Form1->grab().save(folder + QStringLiteral("/main-window-page2.png")) && ok;
        Form1->PageControl1->ActivePageIndex = 0;
        Form2->Show();
        Settle(500);
        ok = Form2->grab().save(folder + QStringLiteral("/folder-chooser.png")) && ok;
        Form2->hide();
        Form1->close();
    });
    Application->Run();
    return ok ? 0 : 1;
}
