// The program entry.

#include "Startup.h"
#include "vcl/Forms.h"

int main()
{
    StartKestrane();
    Application->Run();
    return 0;
}
