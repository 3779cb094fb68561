#pragma once
// The popup menu and its items.

#include <QAction>
#include <QMenu>
#include "vcl/Controls.h"

// A menu attached to no control: it opens only where the program pops it up.
class TPopupMenu : public QMenu {
    Q_OBJECT

public:
    explicit TPopupMenu(QWidget* Parent = nullptr);

    // Opens the menu with its top-left corner at the screen point (X, Y).
    void Popup(int X, int Y);
};

// An item of the menu it is created in; choosing it runs OnClick.
class TMenuItem : public QAction {
    Q_OBJECT

    AnsiString GetCaption() const;
    void SetCaption(AnsiString Value);

public:
    explicit TMenuItem(QObject* Parent = nullptr);

    TProperty<&TMenuItem::GetCaption, &TMenuItem::SetCaption> Caption{this};

signals:
    void OnClick(TObject* Sender);
};
