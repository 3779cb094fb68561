#pragma once
// The page control with its tab sheets, and the progress bar.

#include <QProgressBar>
#include <QTabWidget>
#include "vcl/Controls.h"

// Pages under tabs drawn as flat buttons.
class TPageControl : public QTabWidget, public TControl {
    Q_OBJECT

    int GetActivePageIndex() const { return currentIndex(); }
    void SetActivePageIndex(int Value) { setCurrentIndex(Value); }

public:
    explicit TPageControl(QWidget* Parent = nullptr);

    TProperty<&TPageControl::GetActivePageIndex, &TPageControl::SetActivePageIndex> ActivePageIndex{this};
};

// One page; its inner border is the dynamic property "BorderWidth".
class TTabSheet : public QWidget, public TControl {
    Q_OBJECT

public:
    explicit TTabSheet(QWidget* Parent = nullptr);
};

// A bar from 0 to 100 without text. Position is kept within the range.
class TProgressBar : public QProgressBar, public TControl {
    Q_OBJECT

    int GetPosition() const { return value(); }
    void SetPosition(int Value);

public:
    explicit TProgressBar(QWidget* Parent = nullptr);

    TProperty<&TProgressBar::GetPosition, &TProgressBar::SetPosition> Position{this};
};
