/*
 * Finds, awaits and clicks real Qt windows on behalf of tests. A modal message box holds up the
 * code that opens it, so WhenMessageBoxOpens has to be called before that code: its timer then
 * fires inside the box's own event loop, finds the box through OpenMessageBox and hands it to the
 * callback. The other helpers send clicks, pump events and wait for a window to reach its centred
 * place.
 */
#include "support/qt/QtTestHelpers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

QMessageBox* OpenMessageBox()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) return box;
    return nullptr;
}

void WhenMessageBoxOpens(std::function<void(QMessageBox&)> Act, int TimeoutMs)
{
    auto* timer = new QTimer;
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, clock, Act = std::move(Act), TimeoutMs] {
        if (QMessageBox* box = OpenMessageBox()) {
            // Stopped before Act runs, because Act may process events itself and another tick
            // would call it again for the same box. The timer is deleted later since its own
            // signal is still being delivered.
            timer->stop();
            timer->deleteLater();
            Act(*box);
        } else if (clock->elapsed() > TimeoutMs) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no message box opened";
        }
    });
    timer->start();
}

void ClickButton(QMessageBox& Box, QMessageBox::StandardButton Button)
{
    QAbstractButton* button = Box.button(Button);
    ASSERT_NE(button, nullptr) << "the box has no such button";
    QTest::mouseClick(button, Qt::LeftButton);
}

void ClickThroughTheWindow(QWidget& Widget)
{
    QWidget* window = Widget.window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, Widget.mapTo(window, Widget.rect().center()));
}

void ProcessEventsFor(int Milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    // The events are processed at least once, even for 0 milliseconds.
    do QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    while (clock.elapsed() < Milliseconds);
}

QPoint CentredOn(const QRect& Area, const QSize& Frame)
{
    // A frame 300 wide on an area from 0 to 800 wide starts at 250; one 1000 wide would start at
    // -100 and is put at 0.
    return {std::max(0, Area.left() + (Area.width() - Frame.width()) / 2),
            std::max(0, Area.top() + (Area.height() - Frame.height()) / 2)};
}

// The target is worked out anew at each poll, because the frame's size can still change while
// waiting.
QPoint FramePlaceOnceCentredOn(const QWidget& Window, const QRect& Area, int TimeoutMs)
{
    // Whether it got there in time, the caller tells from where it is.
    (void)QTest::qWaitFor([&] { return Window.frameGeometry().topLeft() == CentredOn(Area, Window.frameGeometry().size()); },
                          TimeoutMs);
    return Window.frameGeometry().topLeft();
}
