#pragma once
// MessageBoxA through a presenter: the class library installs the Qt one, tests a scripted one.

#include "win32/Windows.h"

constexpr UINT MB_OK = 0x00;
constexpr UINT MB_OKCANCEL = 0x01;
constexpr UINT MB_YESNO = 0x04;
constexpr UINT MB_ICONERROR = 0x10;
constexpr UINT MB_ICONQUESTION = 0x20;
constexpr UINT MB_ICONWARNING = 0x30;
constexpr UINT MB_ICONINFORMATION = 0x40;
constexpr UINT MB_DEFBUTTON2 = 0x100;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

class MessageBoxPresenter {
public:
    virtual ~MessageBoxPresenter() = default;
    // Shows the box and gives the button that closed it, or 0 when it closed with none.
    virtual int Show(HWND Owner, const AnsiString& Text, const AnsiString& Caption, UINT Type) = 0;
};

// Installs the presenter every MessageBoxA goes through; gives the previous one.
MessageBoxPresenter* SetMessageBoxPresenter(MessageBoxPresenter* Presenter);

// Text and caption in the system code page. With no presenter installed it answers 0.
int MessageBoxA(HWND Owner, LPCSTR Text, LPCSTR Caption, UINT Type);
