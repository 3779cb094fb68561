/*
 * Works in a forked child because the parent must stay root for later tests. Body's result travels
 * back as the exit status; 255 is kept for a failed drop, so it comes back as -1.
 */
#include "support/Unprivileged.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

int RunUnprivileged(const std::function<int()>& Body)
{
    if (geteuid() != 0) return -1;
    pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        const uid_t nobody = 65534;
        const gid_t nogroup = 65534;
        // Groups go before the user: once the user is no longer root, the groups cannot be
        // changed.
        if (setgroups(0, nullptr) != 0 || setresgid(nogroup, nogroup, nogroup) != 0 ||
            setresuid(nobody, nobody, nobody) != 0)
            _exit(255);
        // _exit: the child must not run the test program's exit handlers.
        _exit(Body() & 0xFF);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status) == 255 ? -1 : WEXITSTATUS(status);
}
