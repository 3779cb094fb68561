#pragma once
// Runs a piece of a test as the unprivileged user nobody, in a forked child.

#include <functional>

// Forks, drops to nobody:nogroup with no supplementary groups, runs Body and
// gives its result (0..255). -1 when the process cannot drop privileges
// (not root): the caller skips with that reason.
int RunUnprivileged(const std::function<int()>& Body);
