#pragma once
// What every control of the class library shares: the sender type of the
// events, key codes and shift states, the screen cursor values, and TControl,
// the part of each layer control that is not its Qt widget.

#include <QObject>
#include <cstdint>
#include <initializer_list>
#include "vcl/Property.h"
#include "win32/Windows.h"

class QKeyEvent;
class QWidget;

// Events name their sender as the class library's base object.
using TObject = QObject;

using WORD = uint16_t;

// Virtual-key codes the layer reports in OnKeyDown.
constexpr WORD VK_BACK = 0x08;
constexpr WORD VK_TAB = 0x09;
constexpr WORD VK_RETURN = 0x0D;
constexpr WORD VK_ESCAPE = 0x1B;
constexpr WORD VK_SPACE = 0x20;
constexpr WORD VK_PRIOR = 0x21;
constexpr WORD VK_NEXT = 0x22;
constexpr WORD VK_END = 0x23;
constexpr WORD VK_HOME = 0x24;
constexpr WORD VK_LEFT = 0x25;
constexpr WORD VK_UP = 0x26;
constexpr WORD VK_RIGHT = 0x27;
constexpr WORD VK_DOWN = 0x28;
constexpr WORD VK_INSERT = 0x2D;
constexpr WORD VK_DELETE = 0x2E;

// A set over a small enumeration, as the class library's set types.
template <class E>
class TSet {
public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<E> Elements)
    {
        for (E e : Elements) *this << e;
    }
    constexpr TSet& operator<<(E Element) { Bits |= Bit(Element); return *this; }
    constexpr TSet& operator>>(E Element) { Bits &= ~Bit(Element); return *this; }
    constexpr bool Contains(E Element) const { return (Bits & Bit(Element)) != 0; }
    constexpr bool Empty() const { return Bits == 0; }
    friend constexpr bool operator==(TSet, TSet) = default;

private:
    static constexpr unsigned Bit(E Element) { return 1u << static_cast<unsigned>(Element); }
    unsigned Bits = 0;
};

enum TShiftStateElement { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateElement>;

enum TMouseButton { mbLeft, mbRight, mbMiddle };

enum TCursor : int { crDefault = 0, crHourGlass = -11 };

struct TPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

// The virtual-key code of a key event; 0 for a key the program has no code for.
WORD VirtualKeyOf(const QKeyEvent& Event);
// The modifier keys and mouse buttons held, from Qt's flags.
TShiftState ShiftStateOf(Qt::KeyboardModifiers Modifiers, Qt::MouseButtons Buttons = Qt::NoButton);

// The class-library side of a layer control. Every layer control derives from
// its Qt widget and from TControl, which reaches the widget through Self.
class TControl {
    bool GetEnabled() const;
    void SetEnabled(bool Value);
    bool GetVisible() const;
    void SetVisible(bool Value);
    HWND GetHandle() const;

public:
    explicit TControl(QWidget* Self) : Self(Self) {}
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;
    virtual ~TControl() = default;

    TProperty<&TControl::GetEnabled, &TControl::SetEnabled> Enabled{this};
    // The control's own visibility, whether or not its parent is shown.
    TProperty<&TControl::GetVisible, &TControl::SetVisible> Visible{this};
    TProperty<&TControl::GetHandle> Handle{this};

    // Paints the control before returning, processing no other event.
    virtual void Repaint();
    TPoint ClientToScreen(TPoint Point) const;

    // Applies the form description's settings that Qt has no property for
    // (dynamic properties "BorderWidth", "Hint", "ShowHint"); the form calls
    // it once for every control when it has been set up.
    virtual void Loaded();

protected:
    QWidget* const Self;
};
