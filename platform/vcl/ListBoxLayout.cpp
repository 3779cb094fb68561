// TListBox: lines appended below the shown ones are laid out later.
//
// QListView lays out every line again after each insertion. A walk that
// appends a line and repaints the list for each folder therefore cost time in
// the square of the list's length. A line appended out of sight changes
// nothing that a paint shows but the scroll bar, so such lines wait: the
// shown lines keep their layout, the scroll range is widened at the next repaint, and the
// whole list is laid out when the event loop runs again, or as soon as
// anything asks where a waiting line is.

#include <QEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>
#include "vcl/StdCtrls.h"

int TListBox::LinePitch() const
{
    if (Pitch <= 0) Pitch = QListWidget::visualRect(model()->index(0, 0)).height() + spacing();
    return Pitch;
}

// Lines are all of one height here, so where a line would stand is known
// without laying it out.
bool TListBox::AppendedOutOfSight(int Start, int End) const
{
    if (End != count() - 1 || Start == 0 || !isVisible()) return false;
    if (!uniformItemSizes() || isWrapping() || flow() != TopToBottom) return false;
    const int pitch = LinePitch();
    if (pitch <= 0) return false;
    const int scrolled = verticalScrollBar()->value();
    const int top = verticalScrollMode() == ScrollPerItem ? (Start - scrolled) * pitch : Start * pitch - scrolled;
    return top >= viewport()->height();
}

// The scroll range QListView gives the whole list, from the line count.
void TListBox::FollowScrollRange()
{
    RangeWaiting = false;
    QScrollBar* bar = verticalScrollBar();
    const int pitch = std::max(1, LinePitch());
    const int height = viewport()->height();
    const int page = verticalScrollMode() == ScrollPerItem ? std::max(1, height / pitch) : height;
    const int maximum = verticalScrollMode() == ScrollPerItem ? std::max(0, count() - page) : std::max(0, count() * pitch - height);
    // The scroll area answers every change of range with a queued call of its
    // own, to show or hide the bar. While a walk lets no events through they
    // pile up, and every repaint's own request is matched against the whole
    // pile: the time grows with the square of the list. A bar that has
    // something to scroll before and after is neither shown nor hidden.
    const QSignalBlocker quiet(bar->maximum() > 0 && maximum > 0 ? bar : nullptr);
    bar->setPageStep(page);
    bar->setRange(0, maximum);
}

void TListBox::rowsInserted(const QModelIndex& Parent, int Start, int End)
{
    if (Parent.isValid() || !AppendedOutOfSight(Start, End)) {
        QListWidget::rowsInserted(Parent, Start, End);
        return;
    }
    // QListView's own step is the relayout of every line; the rest is this.
    QAbstractItemView::rowsInserted(Parent, Start, End);
    if (LaidOutLines < 0) LaidOutLines = Start;
    // Every range change posts an event of Qt's own; a repaint or the layout sets it once.
    RangeWaiting = true;
    if (!WaitingLayout) {
        WaitingLayout = new QTimer(this);
        WaitingLayout->setSingleShot(true);
        WaitingLayout->setInterval(0);
        connect(WaitingLayout, &QTimer::timeout, this, [this] { LayOutWaitingLines(); });
    }
    WaitingLayout->start();
}

void TListBox::LayOutWaitingLines() const
{
    if (LaidOutLines >= 0) const_cast<TListBox*>(this)->doItemsLayout();
}

void TListBox::doItemsLayout()
{
    LaidOutLines = -1;
    Pitch = 0;
    RangeWaiting = false;
    if (WaitingLayout) WaitingLayout->stop();
    QListWidget::doItemsLayout();
}

QRect TListBox::visualRect(const QModelIndex& Index) const
{
    if (LaidOutLines >= 0 && Index.row() >= LaidOutLines) LayOutWaitingLines();
    return QListWidget::visualRect(Index);
}

// Whatever reaches the list but a paint (input, resizing, scrolling, drops)
// finds every line laid out.
bool TListBox::event(QEvent* Event)
{
    if (Event->type() != QEvent::Paint) LayOutWaitingLines();
    return QListWidget::event(Event);
}

bool TListBox::viewportEvent(QEvent* Event)
{
    if (Event->type() != QEvent::Paint) LayOutWaitingLines();
    return QListWidget::viewportEvent(Event);
}
