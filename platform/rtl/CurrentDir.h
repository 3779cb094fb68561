#pragma once
// Changing the current directory to a path of any length.

#include "rtl/AnsiString.h"

// chdir that also takes a path longer than the system's limit for one call,
// by opening it a piece at a time. 0, or the errno value; on failure the
// current directory is unchanged.
int ChangeDir(const AnsiString& Dir);
