// The application object as Initialize leaves it: the application window,
// the title kept out of the window titles, the web engine's sandbox rule.

#include <QApplication>
#include <gtest/gtest.h>
#include <unistd.h>
#include "vcl/Forms.h"
#include "vcl/QtBridge.h"

namespace {

TEST(ApplicationTest, InitializeSetsTheProcessUpForTheWindows)
{
    Application->Initialize();  // done by the test program already; again it changes nothing
    QWidget* window = WidgetOf(Application->Handle);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isWindow());
    EXPECT_FALSE(window->isVisible()) << "the application window is never shown";
    EXPECT_FALSE(QGuiApplication::quitOnLastWindowClosed()) << "only the main form's closing ends the program";
    if (geteuid() == 0) {
        EXPECT_EQ(qgetenv("QTWEBENGINE_DISABLE_SANDBOX"), QByteArray("1")) << "Chromium refuses to run as root sandboxed";
    }
}

// Qt appends a display name set for the application to every window title
// ("打开 — Kestrane"); the title must not become one. Without its own, the
// display name follows the application name.
TEST(ApplicationTest, TheTitleIsNoDisplayNameForTheWindowTitles)
{
    const AnsiString saved = Application->Title;
    const QString name = QCoreApplication::applicationName();
    Application->Title = "Kestrane";
    EXPECT_EQ(Application->Title, "Kestrane");
    QCoreApplication::setApplicationName(QStringLiteral("kestrane-test"));
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("kestrane-test"));
    QCoreApplication::setApplicationName(name);
    Application->Title = saved;
}

TEST(ApplicationTest, TheFirstFormCreatedIsTheMainFormAndGoesWithTheOthers)
{
    TForm* first = nullptr;
    TForm* second = nullptr;
    Application->CreateForm(first);
    Application->CreateForm(second);
    EXPECT_EQ(Application->MainForm, first);
    QPointer<TForm> watched = second;
    Application->DestroyForms();
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(second, nullptr);
    EXPECT_TRUE(watched.isNull());
    EXPECT_EQ(Application->MainForm, nullptr);
}

}  // namespace
