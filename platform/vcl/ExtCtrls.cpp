/*
 * Draws a panel's two bevels and reads their kinds from the form description. Setting a bevel
 * schedules a repaint, and paintEvent draws the outer one first, then the inner one inside it.
 */
#include "vcl/ExtCtrls.h"

#include <QPainter>
#include <QVariant>
#include <qdrawutil.h>

namespace {

TBevelCut BevelOf(const QVariant& Value, TBevelCut Default)
{
    const QString name = Value.toString();
    if (name == QLatin1String("bvNone")) return bvNone;
    if (name == QLatin1String("bvLowered")) return bvLowered;
    if (name == QLatin1String("bvRaised")) return bvRaised;
    return Default;
}

}  // namespace

TPanel::TPanel(QWidget* Parent) : QFrame(Parent), TControl(this) {}

void TPanel::Loaded()
{
    TControl::Loaded();
    // The present bevel is the fallback, so a missing or unknown name changes nothing.
    BevelOuter = BevelOf(property("BevelOuter"), FBevelOuter);
    BevelInner = BevelOf(property("BevelInner"), FBevelInner);
}

void TPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QRect frame = rect();
    for (TBevelCut bevel : {FBevelOuter, FBevelInner}) {
        // An absent bevel takes no space: with bvNone outside, the inner bevel is drawn on the
        // panel's very edge.
        if (bevel == bvNone) continue;
        qDrawShadePanel(&painter, frame, palette(), bevel == bvLowered, 1);
        // Moves in by the pixel just drawn: a 100 by 50 frame leaves 98 by 48 for the inner bevel.
        frame.adjust(1, 1, -1, -1);
    }
}
