#pragma once
// The one way into the program's handlers.

#include <functional>

// Runs a handler bound in a form description. What escapes it, an Exception
// or any std::exception, is shown by the application's default display
// (EAbort silently) and goes no further, so no exception crosses Qt's event
// loop. The layer's controls emit their events through here; the signal
// reaches the handler by a direct connection, inside this call.
void EnterHandler(const std::function<void()>& Handler);
