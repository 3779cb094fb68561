/*
 * Hands message boxes to one replaceable presenter, held as a plain pointer and never deleted
 * here, so it must outlive its installation.
 */
#include "win32/MessageBox.h"

namespace {
MessageBoxPresenter* Presenter = nullptr;
}

MessageBoxPresenter* SetMessageBoxPresenter(MessageBoxPresenter* NewPresenter)
{
    MessageBoxPresenter* previous = Presenter;
    Presenter = NewPresenter;
    return previous;
}

int MessageBoxA(HWND Owner, LPCSTR Text, LPCSTR Caption, UINT Type)
{
    if (!Presenter) return 0;
    return Presenter->Show(Owner, Text ? Text : "", Caption ? Caption : "", Type);
}
