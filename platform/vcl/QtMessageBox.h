#pragma once
// MessageBoxA shown as a Qt message box.
//
// The caption, text, icon and buttons follow the flags (MB_OK, MB_YESNO,
// MB_ICONINFORMATION / QUESTION / WARNING / ERROR, MB_DEFBUTTON2); the answer
// is IDOK, IDYES or IDNO. A Yes/No box closed with neither (Esc, the close
// box) gives 0; an OK box closed so gives IDOK. The text can be selected with
// the mouse, Ctrl+C copies the whole box as text, and a box is wide enough
// for the window manager to show its caption whole.
//
// The owner decides what the box blocks. Owned by a form, the box is modal to
// that window alone and opens centred over it. Owned by the application
// window (or by none), it blocks nothing: the other windows stay usable while
// it waits in its own event loop, and it opens centred over the main form, or
// on the screen. When the main form closes while a box is open, the box
// closes and MessageBoxA raises EAbort, so the handler that asked ends at
// once; once the main form has closed, every MessageBoxA raises EAbort
// without a box.

// Installs the presenter for every MessageBoxA (Application->Initialize does).
void InstallQtMessageBoxPresenter();
