#include "vcl/ComCtrls.h"

#include <QTabBar>
#include <algorithm>

TPageControl::TPageControl(QWidget* Parent) : QTabWidget(Parent), TControl(this)
{
    tabBar()->setDrawBase(false);
    // Flat-button tabs over pages inset by 4 pixels, as the class library
    // draws them. The tab row is 27 pixels high whatever the font (a tab of
    // 15, its padding, border and margin), so that at the window's design size
    // each page has the client area that its controls' fixed places assume.
    setStyleSheet(QStringLiteral(
        "TPageControl::pane { border: none; margin: 0px 4px 4px 4px; }"
        "TPageControl::tab-bar { left: 4px; }"
        "QTabBar::tab { border: 1px solid transparent; border-radius: 2px; padding: 3px 10px; margin: 2px 1px; height: 15px; }"
        "QTabBar::tab:hover { border-color: palette(mid); }"
        "QTabBar::tab:selected { border-color: palette(dark); background: palette(midlight); }"));
}

TTabSheet::TTabSheet(QWidget* Parent) : QWidget(Parent), TControl(this) {}

TProgressBar::TProgressBar(QWidget* Parent) : QProgressBar(Parent), TControl(this)
{
    setRange(0, 100);
    setValue(0);
    setTextVisible(false);
}

void TProgressBar::SetPosition(int Value)
{
    // QProgressBar ignores a value outside its range, which would leave the bar where it was;
    // clamped, 130 shows as 100.
    setValue(std::clamp(Value, minimum(), maximum()));
}
