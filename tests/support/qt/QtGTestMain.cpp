// main() of the Qt test programs: one QApplication for every test, offscreen.

#include <QApplication>
#include <gtest/gtest.h>
#include "rtl/CodePage.h"

int main(int argc, char** argv)
{
    InitSystemCodePage();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
