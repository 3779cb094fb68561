// main() of the Qt test programs: one QApplication for every test, offscreen,
// set up as the program sets itself up (the application window, the Qt
// message-box presenter, the web engine's sandbox rule).

#include <QApplication>
#include <gtest/gtest.h>
#include "rtl/CodePage.h"
#include "vcl/Forms.h"

int main(int argc, char** argv)
{
    InitSystemCodePage();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // On the heap: a test that runs the program to its end destroys it as the program does.
    auto* app = new QApplication(argc, argv);
    Application->Initialize();
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    delete app;
    return result;
}
