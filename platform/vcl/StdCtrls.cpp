#include "vcl/StdCtrls.h"

#include <QApplication>
#include <QKeyEvent>
#include "vcl/HandlerEntry.h"
#include "vcl/QtBridge.h"

TButton::TButton(QWidget* Parent) : QPushButton(Parent), TControl(this)
{
    // Qt keeps default buttons for QDialog only; a form is a plain window, so
    // the button follows the focus itself.
    setAutoDefault(false);
    FocusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* Now) {
        if (Now && Now->window() == window()) FollowFocus(Now);
    });
    connect(this, &QAbstractButton::clicked, this, [this] { EnterHandler([this] { emit OnClick(this); }); });
}

// The focus moves while a window's widgets are destroyed; a button half
// destroyed must not be asked whether it is the default one.
TButton::~TButton()
{
    disconnect(FocusWatch);
}

void TButton::FollowFocus(const QWidget* Focused)
{
    setDefault(Focused == this || (IsDefault() && !qobject_cast<const TButton*>(Focused)));
}

void TButton::keyPressEvent(QKeyEvent* Event)
{
    if (Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QPushButton::keyPressEvent(Event);
}

AnsiString TButton::GetCaption() const { return FromQString(text()); }
void TButton::SetCaption(AnsiString Value) { setText(ToQString(Value)); }

void TListBoxStrings::Delete(int Index)
{
    if (Index == -1) return;
    // Qt moves the selection to a neighbour of a line taken away; the list
    // control leaves none selected when the selected line goes.
    const int selected = Owner.ItemIndex;
    TStrings::Delete(Index);
    if (selected == Index || selected == -1) Owner.ItemIndex = -1;
}

void TListBoxStrings::Inserted(int Index)
{
    const QString text = ToQString((*this)[Index]);
    // With 3 rows shown and 2 waiting, index 5 is an append and waits too; index 4 falls among the
    // waiting lines, so these are shown first and the new row is then inserted at 4.
    if (Updating && Index == Owner.count() + WaitingLines.size()) {
        WaitingLines.append(text);
        return;
    }
    ShowWaitingLines();
    Owner.insertItem(Index, text);
}

void TListBoxStrings::Deleted(int Index)
{
    // The line to delete may itself still be waiting and have no row yet.
    ShowWaitingLines();
    delete Owner.takeItem(Index);
}

void TListBoxStrings::Cleared()
{
    // Dropped as well, or the cleared lines would turn up again when the update ends.
    WaitingLines.clear();
    Owner.clear();
}

void TListBoxStrings::SetUpdateState(bool Value)
{
    Updating = Value;
    if (!Updating) ShowWaitingLines();
}

void TListBoxStrings::ShowWaitingLines()
{
    if (WaitingLines.isEmpty()) return;
    Owner.addItems(WaitingLines);
    WaitingLines.clear();
}

// Items and OwnedItems are the same object: the first is the public face, the second frees it.
// Items is declared first and so is created before OwnedItems takes it over.
TListBox::TListBox(QWidget* Parent)
    : QListWidget(Parent), TControl(this), Items(new TListBoxStrings(*this)), OwnedItems(static_cast<TListBoxStrings*>(Items))
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    // A row's position must equal its index in Items, which sorting by the widget would break.
    setSortingEnabled(false);
    setUniformItemSizes(true);  // lays out long lists without measuring every line
}

TListBox::~TListBox() = default;

int TListBox::GetItemIndex() const
{
    // Goes by the selection and not by the current row, since Qt can have a current row that is
    // not selected.
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.front());
}

void TListBox::SetItemIndex(int Value)
{
    if (Value < 0 || Value >= count()) {
        clearSelection();
        setCurrentRow(-1);
    } else {
        setCurrentRow(Value, QItemSelectionModel::ClearAndSelect);
    }
}

void TListBox::Repaint()
{
    // The scroll range and the pending layout come first, so that the paint below shows the lines
    // where they belong.
    if (RangeWaiting) FollowScrollRange();
    executeDelayedItemsLayout();
    viewport()->repaint();
    repaint();
}

void TListBox::keyPressEvent(QKeyEvent* Event)
{
    WORD key = VirtualKeyOf(*Event);
    // A key without a virtual code skips the handler; otherwise the zero test below would swallow
    // it as if a handler had refused it.
    if (key != 0) {
        const TShiftState shift = ShiftStateOf(Event->modifiers());
        EnterHandler([&] { emit OnKeyDown(this, key, shift); });
        if (key == 0) {
            Event->accept();
            return;
        }
    }
    QListWidget::keyPressEvent(Event);
}

TCheckBox::TCheckBox(QWidget* Parent) : QCheckBox(Parent), TControl(this)
{
    // toggled comes once per change of state, from a click or from code.
    connect(this, &QAbstractButton::toggled, this, [this] {
        // Paints at once; update() would wait for the event loop, and so until OnClick has
        // returned.
        repaint();
        EnterHandler([this] { emit OnClick(this); });
    });
}

AnsiString TCheckBox::GetCaption() const { return FromQString(text()); }
void TCheckBox::SetCaption(AnsiString Value) { setText(ToQString(Value)); }

TRadioButton::TRadioButton(QWidget* Parent) : QRadioButton(Parent), TControl(this)
{
    // Qt groups by parent widget, so two independent groups need two parents, such as two group
    // boxes.
    setAutoExclusive(true);
}

AnsiString TRadioButton::GetCaption() const { return FromQString(text()); }
void TRadioButton::SetCaption(AnsiString Value) { setText(ToQString(Value)); }

TLabel::TLabel(QWidget* Parent) : QLabel(Parent), TControl(this)
{
    // By default Qt guesses the format, and a caption like "<b>x</b>" would be shown as bold text.
    setTextFormat(Qt::PlainText);
}

AnsiString TLabel::GetCaption() const { return FromQString(text()); }
void TLabel::SetCaption(AnsiString Value) { setText(ToQString(Value)); }

TGroupBox::TGroupBox(QWidget* Parent) : QGroupBox(Parent), TControl(this)
{
    // The caption sits on the frame line, so the controls placed below it
    // from the top of the box clear it.
    setStyleSheet(QStringLiteral(
        "TGroupBox { border: 1px solid palette(mid); border-radius: 2px; margin-top: 7px; }"
        "TGroupBox::title { subcontrol-origin: margin; left: 7px; padding: 0px 2px; }"));
}

AnsiString TGroupBox::GetCaption() const { return FromQString(title()); }
void TGroupBox::SetCaption(AnsiString Value) { setTitle(ToQString(Value)); }
