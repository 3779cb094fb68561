/*
 * Translates Qt key and mouse state into virtual-key codes and shift sets, and implements the
 * TControl half of the layer controls. TControl holds no state of its own besides Self: each call
 * goes straight to the widget. Loaded applies the settings kept as dynamic properties once the
 * widget has been set up.
 */
#include "vcl/Controls.h"

#include <QKeyEvent>
#include <QVariant>
#include <QWidget>
#include "vcl/QtBridge.h"

WORD VirtualKeyOf(const QKeyEvent& Event)
{
    const int key = Event.key();
    // Letters and digits have their ASCII codes (letters upper case).
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z)) return static_cast<WORD>(key);
    switch (key) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as Backtab; here it is Tab again, and the Shift shows in the shift
    // state.
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Return:
    // The Enter key of the numeric keypad, which Qt tells apart from Return.
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    default: return 0;
    }
}

TShiftState ShiftStateOf(Qt::KeyboardModifiers Modifiers, Qt::MouseButtons Buttons)
{
    // ssDouble is not set here, since Qt's flags carry no double click.
    TShiftState shift;
    if (Modifiers & Qt::ShiftModifier) shift << ssShift;
    if (Modifiers & Qt::AltModifier) shift << ssAlt;
    if (Modifiers & Qt::ControlModifier) shift << ssCtrl;
    if (Buttons & Qt::LeftButton) shift << ssLeft;
    if (Buttons & Qt::RightButton) shift << ssRight;
    if (Buttons & Qt::MiddleButton) shift << ssMiddle;
    return shift;
}

bool TControl::GetEnabled() const { return Self->isEnabled(); }
void TControl::SetEnabled(bool Value) { Self->setEnabled(Value); }
bool TControl::GetVisible() const { return !Self->isHidden(); }
void TControl::SetVisible(bool Value) { Self->setVisible(Value); }
HWND TControl::GetHandle() const { return HandleOf(Self); }

void TControl::Repaint()
{
    Self->repaint();
}

TPoint TControl::ClientToScreen(TPoint Point) const
{
    const QPoint screen = Self->mapToGlobal(QPoint(Point.x, Point.y));
    return {screen.x(), screen.y()};
}

void TControl::Loaded()
{
    const QVariant border = Self->property("BorderWidth");
    // Without the property the margins stay as they are. A width of 4 takes 4 pixels off each side
    // of contentsRect, the area that AlignControls fills, so this has to run before the alignment.
    if (border.isValid()) {
        const int width = border.toInt();
        Self->setContentsMargins(width, width, width, width);
    }
    // A hint shows only where the control's ShowHint asks for it.
    const QVariant hint = Self->property("Hint");
    // A missing ShowHint reads as false, so a hint without it clears the tool tip.
    if (hint.isValid()) Self->setToolTip(Self->property("ShowHint").toBool() ? hint.toString() : QString());
}
