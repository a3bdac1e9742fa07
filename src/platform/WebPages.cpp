/*
 * Starts the opener program with the address as its argument and leaves a detached thread to wait
 * for it, so Launch returns without waiting.
 */
#include "platform/WebPages.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/Log.h"

extern char** environ;

namespace eng {

void SpawnWebPages::Launch(const std::string& address) {
    std::string program = program_;
    std::string argument = address;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int err = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (err != 0) {
        Log::Warning("WebPages: cannot start " + program_ + ": " + std::strerror(err));
        return;
    }
    // The thread copies pid and touches no member, so it may outlive this object; without waitpid
    // the ended child would stay a zombie.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

}  // namespace eng
