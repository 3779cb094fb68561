#include "vcl/Buttons.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStyle>
#include <QVariant>
#include "vcl/Forms.h"
#include "vcl/HandlerEntry.h"
#include "vcl/QtBridge.h"

TBitBtn::TBitBtn(QWidget* Parent) : TButton(Parent)
{
    // FKind is read at the click, so a Kind set after construction counts. bkCustom leaves the
    // form's result alone.
    connect(this, &QAbstractButton::clicked, this, [this] {
        auto* form = qobject_cast<TForm*>(window());
        if (!form) return;
        if (FKind == bkOK) form->ModalResult = mrOk;
        if (FKind == bkCancel) form->ModalResult = mrCancel;
    });
}

void TBitBtn::SetKind(TBitBtnKind Value)
{
    FKind = Value;
    if (Value == bkOK) setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    if (Value == bkCancel) setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    FollowFocus(window()->focusWidget());
}

void TBitBtn::Loaded()
{
    TButton::Loaded();
    const QString kind = property("Kind").toString();
    // Assigning through Kind runs SetKind, which also sets the icon; other text leaves the kind as
    // it was.
    if (kind == QLatin1String("bkOK")) Kind = bkOK;
    if (kind == QLatin1String("bkCancel")) Kind = bkCancel;
}

TSpeedButton::TSpeedButton(QWidget* Parent) : QToolButton(Parent), TControl(this)
{
    setFocusPolicy(Qt::NoFocus);
}

AnsiString TSpeedButton::GetCaption() const { return FromQString(text()); }
void TSpeedButton::SetCaption(AnsiString Value) { setText(ToQString(Value)); }

void TSpeedButton::mousePressEvent(QMouseEvent* Event)
{
    QToolButton::mousePressEvent(Event);
    TMouseButton button = mbLeft;
    if (Event->button() == Qt::RightButton) button = mbRight;
    if (Event->button() == Qt::MiddleButton) button = mbMiddle;
    // Qt counts the button just pressed among buttons(), so a left press arrives with ssLeft in
    // the set.
    const TShiftState shift = ShiftStateOf(Event->modifiers(), Event->buttons());
    const QPoint at = Event->position().toPoint();
    EnterHandler([&] { emit OnMouseDown(this, button, shift, at.x(), at.y()); });
    // A menu opened by the press takes the release; the button must not stay down.
    if (QApplication::activePopupWidget()) setDown(false);
}
