/*
 * Lays out child widgets by their "Align" property and keeps the layout current. InstallAlignment
 * finds the parents of aligned widgets, gives each an event filter and lays it out once; after
 * that, each Resize of such a parent leads back to AlignControls. The properties are read afresh
 * on every pass, so a changed "Align" or a newly hidden child counts from the next pass on.
 */
#include "vcl/Align.h"

#include <QEvent>
#include <QSet>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace {

// Re-aligns its parent's children after each resize of the parent.
class TAligner : public QObject {
public:
    explicit TAligner(QWidget* Parent) : QObject(Parent) { Parent->installEventFilter(this); }

    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        // Qt delivers Resize when the widget already has its new size, so contentsRect is up to
        // date here.
        if (Event->type() == QEvent::Resize && Watched == parent()) AlignControls(*static_cast<QWidget*>(Watched));
        // False lets the parent handle the resize itself as well.
        return false;
    }
};

std::vector<QWidget*> AlignedChildren(const QWidget& Parent, TAlign Align)
{
    std::vector<QWidget*> children;
    for (QObject* child : Parent.children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        // isHidden, not !isVisible: before the form is shown its children are not visible, yet
        // they need their places.
        if (widget && !widget->isWindow() && !widget->isHidden() && AlignOf(*widget) == Align) children.push_back(widget);
    }
    return children;
}

}  // namespace

TAlign AlignOf(const QWidget& Control)
{
    const QString align = Control.property("Align").toString();
    if (align == QLatin1String("alTop")) return alTop;
    if (align == QLatin1String("alBottom")) return alBottom;
    if (align == QLatin1String("alClient")) return alClient;
    return alNone;
}

void AlignControls(QWidget& Parent)
{
    const QRect client = Parent.contentsRect();
    int left = client.left();
    int width = client.width();
    int top = client.top();
    // With a top of 0 and a height of 300 this is 300; an alBottom control 20 high then goes to
    // 280 and covers rows 280 to 299.
    int bottom = client.top() + client.height();  // one past the last row

    std::vector<QWidget*> tops = AlignedChildren(Parent, alTop);
    // Sorting by the present tops keeps the order from one pass to the next; equal tops stay in
    // child order.
    std::stable_sort(tops.begin(), tops.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
    for (QWidget* control : tops) {
        control->setGeometry(left, top, width, control->height());
        top += control->height();
    }

    std::vector<QWidget*> bottoms = AlignedChildren(Parent, alBottom);
    std::stable_sort(bottoms.begin(), bottoms.end(), [](QWidget* a, QWidget* b) { return a->y() > b->y(); });
    for (QWidget* control : bottoms) {
        bottom -= control->height();
        control->setGeometry(left, bottom, width, control->height());
    }

    // Top and bottom controls that overlap leave a height of 0, not a negative one. Several
    // alClient children all get the same rectangle.
    for (QWidget* control : AlignedChildren(Parent, alClient))
        control->setGeometry(left, top, width, std::max(0, bottom - top));
}

void InstallAlignment(QWidget& Root)
{
    QSet<QWidget*> parents;
    QList<QWidget*> widgets = Root.findChildren<QWidget*>();
    // The set gives a parent with several aligned children one filter only.
    for (QWidget* widget : widgets)
        if (AlignOf(*widget) != alNone && widget->parentWidget()) parents.insert(widget->parentWidget());
    for (QWidget* parent : parents) {
        // The filter goes in before the layout: if an outer parent is laid out later and resizes
        // this one, its children are aligned again.
        new TAligner(parent);
        AlignControls(*parent);
    }
}
