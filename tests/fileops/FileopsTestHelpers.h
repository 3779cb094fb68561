#pragma once
// Helpers the fileops tests share: the order a raw readdir gives, open
// descriptors, a child process as an unprivileged user, a locale for a while.

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <dirent.h>
#include <ftw.h>
#include <functional>
#include <grp.h>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// The names of a folder in the order readdir gives them, without "." and "..":
// the order the searches report, which is not sorted.
inline std::vector<std::string> ReaddirOrder(const std::string& Folder)
{
    std::vector<std::string> names;
    if (DIR* d = opendir(Folder.c_str())) {
        while (dirent* e = readdir(d)) {
            std::string n = e->d_name;
            if (n != "." && n != "..") names.push_back(n);
        }
        closedir(d);
    }
    return names;
}

inline bool IsRealFolder(const std::string& Path)
{
    struct stat st;
    return lstat(Path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Every entry below Folder as a path relative to it, sorted ("B", "B/b", ...);
// links are listed, never followed.
inline std::vector<std::string> TreeListing(const std::string& Folder)
{
    std::vector<std::string> all;
    std::function<void(const std::string&)> walk = [&](const std::string& rel) {
        for (const std::string& name : ReaddirOrder(rel.empty() ? Folder : Folder + "/" + rel)) {
            std::string sub = rel.empty() ? name : rel + "/" + name;
            all.push_back(sub);
            if (IsRealFolder(Folder + "/" + sub)) walk(sub);
        }
    };
    walk("");
    std::sort(all.begin(), all.end());
    return all;
}

// The descriptors this process has open: a search left open shows here.
inline int OpenDescriptors()
{
    return static_cast<int>(ReaddirOrder("/proc/self/fd").size());
}

// Runs Body in a child process that cannot override permissions (as nobody
// when we are root) and gives its exit code; 99 when the switch failed.
inline int RunUnprivileged(const std::function<int()>& Body)
{
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        if (geteuid() == 0) {
            const passwd* nobody = getpwnam("nobody");
            if (!nobody || setgroups(0, nullptr) != 0 || setresgid(nobody->pw_gid, nobody->pw_gid, nobody->pw_gid) != 0 ||
                setresuid(nobody->pw_uid, nobody->pw_uid, nobody->pw_uid) != 0)
                _exit(99);
        }
        _exit(Body());
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return 98;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Hands Root and everything below it (links themselves) to the user the
// unprivileged child runs as, so that it may write there.
inline void GiveToUnprivileged(const std::string& Root)
{
    if (geteuid() != 0) return;
    const passwd* nobody = getpwnam("nobody");
    if (!nobody) return;
    static uid_t uid;
    static gid_t gid;
    uid = nobody->pw_uid;
    gid = nobody->pw_gid;
    nftw(Root.c_str(), [](const char* path, const struct stat*, int, struct FTW*) {
        lchown(path, uid, gid);
        return 0;
    }, 32, FTW_PHYS);
}

// Switches the whole process to a locale while it lives.
class LocaleScope {
public:
    explicit LocaleScope(const char* Name) : Saved(std::setlocale(LC_ALL, nullptr))
    {
        Active = std::setlocale(LC_ALL, Name) != nullptr;
    }
    ~LocaleScope() { std::setlocale(LC_ALL, Saved.c_str()); }
    bool Active = false;

private:
    std::string Saved;
};
