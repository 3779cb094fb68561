/*
 * Turns an error code into message text; unlisted codes keep their number: "I/O error 32".
 */
#include "rtl/Exceptions.h"

AnsiString InOutErrorText(int ErrorCode)
{
    switch (ErrorCode) {
    case 2: return "File not found";
    case 3: return "Invalid filename";
    case 4: return "Too many open files";
    case 5: return "File access denied";
    default: return Format("I/O error %d", ErrorCode);
    }
}
