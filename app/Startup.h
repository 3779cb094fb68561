#pragma once
// The program's start-up, shared by the program entry and the tests that
// start the program as it starts.

// Initialises the application, sets the title and the version information,
// and creates the windows (Form1 first, so it is the main form). Shows nothing.
void StartKestrane();
