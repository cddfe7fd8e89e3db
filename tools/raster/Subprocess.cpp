/*
 * Starts a child process and blocks until it ends. Failing to start, losing the child and death by
 * signal all become -1, so a result of 0 or more is the child's own exit status.
 */
#include "tools/raster/Subprocess.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace pipeline {

int runProgram(const std::vector<std::string>& argv, std::string& error) {
    if (argv.empty()) {
        error = "no program to run";
        return -1;
    }
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // The pointers borrow argv's strings, which outlive the call; the closing nullptr marks the
    // end of the list.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    // posix_spawnp returns its error number instead of setting errno.
    if (spawned != 0) {
        error = "cannot start " + argv[0] + ": " + std::strerror(spawned);
        return -1;
    }
    int status = 0;
    // EINTR only means a signal interrupted the wait, so the child is waited for again.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            error = "lost " + argv[0] + ": " + std::strerror(errno);
            return -1;
        }
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    error = argv[0] + " was stopped by signal " + std::to_string(WTERMSIG(status));
    return -1;
}

}  // namespace pipeline
