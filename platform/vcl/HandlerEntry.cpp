/*
 * Runs a handler and ends its exceptions here: EAbort is dropped, other standard exceptions are
 * displayed.
 */
#include "vcl/HandlerEntry.h"

#include "rtl/Exceptions.h"
#include "vcl/Forms.h"

void EnterHandler(const std::function<void()>& Handler)
{
    try {
        Handler();
    } catch (const EAbort&) {
    } catch (const std::exception& E) {
        Application->ShowException(E);
    }
}
