#pragma once
// The panel.

#include <QFrame>
#include "vcl/Controls.h"

enum TBevelCut { bvNone, bvLowered, bvRaised };

// A panel with an outer and an inner bevel, each drawn one pixel wide; the
// form description gives them as the dynamic properties "BevelOuter" and
// "BevelInner" ("bvNone", "bvLowered", "bvRaised").
class TPanel : public QFrame, public TControl {
    Q_OBJECT

    TBevelCut GetBevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut Value) { FBevelOuter = Value; update(); }
    TBevelCut GetBevelInner() const { return FBevelInner; }
    void SetBevelInner(TBevelCut Value) { FBevelInner = Value; update(); }

public:
    explicit TPanel(QWidget* Parent = nullptr);

    TProperty<&TPanel::GetBevelOuter, &TPanel::SetBevelOuter> BevelOuter{this};
    TProperty<&TPanel::GetBevelInner, &TPanel::SetBevelInner> BevelInner{this};

    void Loaded() override;

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    TBevelCut FBevelOuter = bvRaised;
    TBevelCut FBevelInner = bvNone;
};
