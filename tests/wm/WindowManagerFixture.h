#pragma once
// Tests of the program's windows as a window manager frames, places and names
// them. They run under an X server and openbox of their own, started by
// tests/wm/run-under-window-manager; elsewhere they skip, saying why.

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include "app/MainWindowFixture.h"
#include "support/qt/QtTestHelpers.h"

class WindowManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) {
            const QByteArray reason = qgetenv("KESTRANE_NO_WINDOW_MANAGER");
            GTEST_SKIP() << "needs an X server with a window manager (tests/wm/run-under-window-manager): "
                         << (reason.isEmpty() ? QByteArray("not run under one") : reason).constData();
        }
        // The folder trees read the shell namespace: from here, not the real home.
        Home = std::make_unique<ShellHome>(Tree);
        StartProgramShown();
    }
    void TearDown() override
    {
        Application->DestroyForms();
        Screen->Cursor = crDefault;
        Home.reset();
    }

    // Whether the window manager has framed Window within a few seconds.
    static bool Framed(const QWidget& Window)
    {
        return QTest::qWaitFor([&] { return Window.frameGeometry().size() != Window.size(); }, 5000);
    }

    // The title that the window manager shows for Window.
    static QString ShownTitle(const QWidget& Window)
    {
        QProcess xdotool;
        xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), QString::number(Window.winId())});
        if (!xdotool.waitForFinished(5000) || xdotool.exitCode() != 0) return QStringLiteral("<no title read>");
        QString title = QString::fromUtf8(xdotool.readAllStandardOutput());
        if (title.endsWith(u'\n')) title.chop(1);
        return title;
    }

    static QRect ScreenArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

    TempTree Tree;
    std::unique_ptr<ShellHome> Home;
};
