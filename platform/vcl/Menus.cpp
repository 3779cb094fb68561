/*
 * An item created under a menu joins it, and a choice travels from Qt's triggered signal through
 * EnterHandler to OnClick.
 */
#include "vcl/Menus.h"

#include "vcl/HandlerEntry.h"
#include "vcl/QtBridge.h"

TPopupMenu::TPopupMenu(QWidget* Parent) : QMenu(Parent) {}

void TPopupMenu::Popup(int X, int Y)
{
    // popup() returns at once; the choice arrives later, from the event loop.
    popup(QPoint(X, Y));
}

TMenuItem::TMenuItem(QObject* Parent) : QAction(Parent)
{
    if (auto* menu = qobject_cast<QMenu*>(Parent)) menu->addAction(this);
    connect(this, &QAction::triggered, this, [this] { EnterHandler([this] { emit OnClick(this); }); });
}

AnsiString TMenuItem::GetCaption() const { return FromQString(text()); }
void TMenuItem::SetCaption(AnsiString Value) { setText(ToQString(Value)); }
