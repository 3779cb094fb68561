#pragma once
// Placing a top-level window by its frame, the whole window as the window
// manager draws it.

#include <QRect>

class QWidget;

// Moves Window so that its frame is centred on Area, each coordinate raised to
// 0 when negative. A window that has not been shown yet has no frame so far:
// it is centred as if it had none, and once more, by its frame, as soon as
// the window manager has framed it.
void CentreFrameOn(QWidget& Window, const QRect& Area);

// Where a dialog or box of the application window opens: over the main form
// while the main form is shown, else on the screen.
QRect MainFormOrScreen();
