#pragma once
// Window messages as the program's handlers receive them.

#include <cstdint>
#include "win32/Windows.h"

using WPARAM = uintptr_t;  // wide enough for a handle
using LPARAM = intptr_t;
using LRESULT = intptr_t;

constexpr UINT WM_DROPFILES = 0x0233;

struct TMessage {
    UINT Msg = 0;
    WPARAM WParam = 0;
    LPARAM LParam = 0;
    LRESULT Result = 0;
};
