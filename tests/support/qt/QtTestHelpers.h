#pragma once
// Helpers for tests that drive real Qt windows: finding the message box that
// a handler opened and acting on it while its event loop runs.

#include <QMessageBox>
#include <QRect>
#include <functional>
#include <ostream>

// Values in failure messages as text, not as rows of bytes.
inline void PrintTo(const QString& Text, std::ostream* Out)
{
    *Out << '"' << Text.toStdString() << '"';
}
inline void PrintTo(const QPoint& Point, std::ostream* Out)
{
    *Out << '(' << Point.x() << ", " << Point.y() << ')';
}

// The message box on screen, if any.
QMessageBox* OpenMessageBox();

// Once a message box is on screen (looked for every few milliseconds from the
// event loop that is running then), calls Act with it, once. Should none open
// within TimeoutMs, the test fails.
void WhenMessageBoxOpens(std::function<void(QMessageBox&)> Act, int TimeoutMs = 10000);

// Clicks a button of the box as the user does.
void ClickButton(QMessageBox& Box, QMessageBox::StandardButton Button);

// A click on Widget as the window system delivers it, which a modal window
// can block (a click sent to the widget itself passes any modality).
void ClickThroughTheWindow(QWidget& Widget);

// Lets Qt deliver what is pending for about Milliseconds.
void ProcessEventsFor(int Milliseconds);

// Where a window whose frame is Frame large stands when its frame is centred
// on Area: each coordinate raised to 0 when negative.
QPoint CentredOn(const QRect& Area, const QSize& Frame);

// The place of Window's frame once it stands centred on Area, or after
// TimeoutMs where it stands then: a window is framed, and so placed by its
// frame, a moment after it is shown.
QPoint FramePlaceOnceCentredOn(const QWidget& Window, const QRect& Area, int TimeoutMs = 5000);
