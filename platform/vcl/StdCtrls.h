#pragma once
// The standard controls: buttons, list box, check box, radio button, label
// and group box.

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTimer>
#include <memory>
#include "rtl/Classes.h"
#include "vcl/Controls.h"

// Enter presses the focused button. The button that Enter would press shows
// as the default one: the focused button, or, while no button of its window
// has the focus, the window's default button (IsDefault).
class TButton : public QPushButton, public TControl {
    Q_OBJECT

    AnsiString GetCaption() const;
    void SetCaption(AnsiString Value);

public:
    explicit TButton(QWidget* Parent = nullptr);
    ~TButton() override;

    TProperty<&TButton::GetCaption, &TButton::SetCaption> Caption{this};

signals:
    void OnClick(TObject* Sender);

protected:
    // Whether Enter presses this button when no button has the focus.
    virtual bool IsDefault() const { return false; }
    // Shows the button as the default one or not, after Focused took the focus.
    void FollowFocus(const QWidget* Focused);

    void keyPressEvent(QKeyEvent* Event) override;

private:
    QMetaObject::Connection FocusWatch;
};

class TListBox;

// The lines of a list box: the bytes are kept here and shown by the widget,
// which follows every change at once.
class TListBoxStrings : public TStrings {
public:
    explicit TListBoxStrings(TListBox& Owner) : Owner(Owner) {}
    // The selected line's position is -1 when none is selected: deleting at
    // -1 does nothing, as the list control refuses it without a word.
    void Delete(int Index) override;

protected:
    void Inserted(int Index) override;
    void Deleted(int Index) override;
    void Cleared() override;
    // While updating, lines appended at the end wait and reach the widget
    // together: one insertion of many rows instead of one per line.
    void SetUpdateState(bool Updating) override;

private:
    void ShowWaitingLines();

    TListBox& Owner;
    bool Updating = false;
    QStringList WaitingLines;
};

// A single-selection list of lines.
class TListBox : public QListWidget, public TControl {
    Q_OBJECT

    int GetItemIndex() const;
    void SetItemIndex(int Value);

public:
    explicit TListBox(QWidget* Parent = nullptr);
    ~TListBox() override;

    TStrings* const Items;
    // The selected line's position, -1 when none is selected.
    TProperty<&TListBox::GetItemIndex, &TListBox::SetItemIndex> ItemIndex{this};

    // The lines, including any laid out since the last paint, painted now.
    void Repaint() override;

    // Lines appended out of sight (ListBoxLayout.cpp): Qt lays out every line
    // of a list view again for each line inserted, so appending and painting
    // line by line grew with the square of the list's length. Lines appended
    // below the shown ones are laid out once the event loop runs again, or as
    // soon as anything asks where they are; the scroll range follows at the next Repaint.
    void doItemsLayout() override;
    QRect visualRect(const QModelIndex& Index) const override;

signals:
    // Before the list's own handling of the key; a handler that sets Key to
    // 0 keeps the key from the list.
    void OnKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);

protected:
    void keyPressEvent(QKeyEvent* Event) override;
    void rowsInserted(const QModelIndex& Parent, int Start, int End) override;
    bool event(QEvent* Event) override;
    bool viewportEvent(QEvent* Event) override;

private:
    int LinePitch() const;
    bool AppendedOutOfSight(int Start, int End) const;
    void FollowScrollRange();
    void LayOutWaitingLines() const;

    std::unique_ptr<TListBoxStrings> OwnedItems;
    // While appended lines wait to be laid out: how many lines are; else -1.
    int LaidOutLines = -1;
    // The height of a line, measured once per full layout.
    mutable int Pitch = 0;
    // The scroll range still to follow the appended lines (at the next Repaint or layout).
    bool RangeWaiting = false;
    QTimer* WaitingLayout = nullptr;
};

// OnClick runs on every change of Checked, by the user or from code, once
// per change and after the box shows its new state; setting the state it has
// already runs nothing.
class TCheckBox : public QCheckBox, public TControl {
    Q_OBJECT

    bool GetChecked() const { return isChecked(); }
    void SetChecked(bool Value) { setChecked(Value); }
    AnsiString GetCaption() const;
    void SetCaption(AnsiString Value);

public:
    explicit TCheckBox(QWidget* Parent = nullptr);

    TProperty<&TCheckBox::GetChecked, &TCheckBox::SetChecked> Checked{this};
    TProperty<&TCheckBox::GetCaption, &TCheckBox::SetCaption> Caption{this};

signals:
    void OnClick(TObject* Sender);
};

// The radio buttons of one parent form one group: exactly one is selected.
class TRadioButton : public QRadioButton, public TControl {
    Q_OBJECT

    bool GetChecked() const { return isChecked(); }
    void SetChecked(bool Value) { setChecked(Value); }
    AnsiString GetCaption() const;
    void SetCaption(AnsiString Value);

public:
    explicit TRadioButton(QWidget* Parent = nullptr);

    TProperty<&TRadioButton::GetChecked, &TRadioButton::SetChecked> Checked{this};
    TProperty<&TRadioButton::GetCaption, &TRadioButton::SetCaption> Caption{this};
};

class TLabel : public QLabel, public TControl {
    Q_OBJECT

    AnsiString GetCaption() const;
    void SetCaption(AnsiString Value);

public:
    explicit TLabel(QWidget* Parent = nullptr);

    TProperty<&TLabel::GetCaption, &TLabel::SetCaption> Caption{this};
};

class TGroupBox : public QGroupBox, public TControl {
    Q_OBJECT

    AnsiString GetCaption() const;
    void SetCaption(AnsiString Value);

public:
    explicit TGroupBox(QWidget* Parent = nullptr);

    TProperty<&TGroupBox::GetCaption, &TGroupBox::SetCaption> Caption{this};
};
