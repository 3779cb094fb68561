#pragma once
// Files dropped from the file manager: a window registered as a drop target
// gets each drop as WM_DROPFILES through its window procedure, which a form
// can save and replace.

#include <functional>
#include "vcl/Messages.h"
#include "win32/ShellApi.h"

// A window procedure: the handling of one message of a window.
using TWndMethod = std::function<void(TMessage& Message)>;

// Registers the window as a target for files dropped from the file manager
// (fAccept TRUE) or withdraws it. For a scrolling control the viewport, where
// Qt delivers the drags, is registered with it. A drag is taken when it holds
// local file URLs (file scheme, no host or "localhost") and can be a copy; it
// is always taken as a copy, so the source never removes what it dragged.
// Each drop becomes WM_DROPFILES to the window's procedure, with a drop
// handle of the local paths in WParam that the procedure finishes with
// DragFinish. Every other event goes on to the window as before.
void DragAcceptFiles(HWND hWnd, BOOL fAccept);

// The window's procedure. Until one is set it is the window's own handling,
// which takes no drop: a WM_DROPFILES that reaches it is finished unread, and
// any other message is left to the window's own events.
TWndMethod GetWindowProc(HWND hWnd);
// Replaces the window's procedure; an empty one puts the window's own back.
void SetWindowProc(HWND hWnd, TWndMethod Procedure);
