#pragma once
// Align: controls that keep to an edge of their parent or fill it. The form
// description gives it as the dynamic property "Align" ("alTop", "alBottom",
// "alClient"); a control without it keeps its place and size.

class QWidget;

enum TAlign { alNone, alTop, alBottom, alClient };

TAlign AlignOf(const QWidget& Control);

// Lays out the aligned children of Parent inside its client area (its
// contents rectangle): alTop ones at the top, full width, in the order of
// their tops; alBottom ones at the bottom, full width, the lowest first;
// alClient ones filling what is left. Heights of alTop and alBottom stay.
void AlignControls(QWidget& Parent);

// Aligns the children of every widget in Root's tree (Root included) that
// has aligned children, now and whenever that widget is resized.
void InstallAlignment(QWidget& Root);
