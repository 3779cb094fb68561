#pragma once
// Helpers for tests that drive real Qt windows: finding the message box that
// a handler opened and acting on it while its event loop runs.

#include <QMessageBox>
#include <functional>
#include <ostream>

// A text in a failure message as text, not as a row of UTF-16 units.
inline void PrintTo(const QString& Text, std::ostream* Out)
{
    *Out << '"' << Text.toStdString() << '"';
}

// The message box on screen, if any.
QMessageBox* OpenMessageBox();

// Once a message box is on screen (looked for every few milliseconds from the
// event loop that is running then), calls Act with it, once. Should none open
// within TimeoutMs, the test fails.
void WhenMessageBoxOpens(std::function<void(QMessageBox&)> Act, int TimeoutMs = 10000);

// Clicks a button of the box as the user does.
void ClickButton(QMessageBox& Box, QMessageBox::StandardButton Button);

// Lets Qt deliver what is pending for about Milliseconds.
void ProcessEventsFor(int Milliseconds);
