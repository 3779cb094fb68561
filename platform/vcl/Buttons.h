#pragma once
// The bitmap button of dialogs and the speed button.

#include <QToolButton>
#include "vcl/StdCtrls.h"

enum TBitBtnKind { bkCustom, bkOK, bkCancel };

// A button of a dialog. Kind bkOK makes it the form's default button (Enter
// while no button has the focus) with the modal result 1, bkCancel its cancel
// button (Esc, whatever has the focus) with the modal result 2; a click ends
// the form's modal showing with that result. The form description gives Kind
// as the dynamic property "Kind" ("bkOK", "bkCancel").
class TBitBtn : public TButton {
    Q_OBJECT

    TBitBtnKind GetKind() const { return FKind; }
    void SetKind(TBitBtnKind Value);

public:
    explicit TBitBtn(QWidget* Parent = nullptr);

    TProperty<&TBitBtn::GetKind, &TBitBtn::SetKind> Kind{this};

    void Loaded() override;

protected:
    bool IsDefault() const override { return FKind == bkOK; }

private:
    TBitBtnKind FKind = bkCustom;
};

// A speed button that is not flat: drawn with a button frame, so that it
// shows it can be pressed. It never takes the keyboard focus.
// OnMouseDown runs on the press of any mouse button, with the press point in
// the button's own coordinates; a disabled button takes no presses.
class TSpeedButton : public QToolButton, public TControl {
    Q_OBJECT

    AnsiString GetCaption() const;
    void SetCaption(AnsiString Value);

public:
    explicit TSpeedButton(QWidget* Parent = nullptr);

    TProperty<&TSpeedButton::GetCaption, &TSpeedButton::SetCaption> Caption{this};

signals:
    void OnMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);

protected:
    void mousePressEvent(QMouseEvent* Event) override;
};
