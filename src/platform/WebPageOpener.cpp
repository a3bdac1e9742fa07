#include "platform/WebPageOpener.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/Log.h"

namespace eng {

void XdgWebPageOpener::Launch(const std::string& address) {
    // Fork twice so the browser's opener is nobody's child to wait for: the game waits
    // only for the short-lived middle process.
    const pid_t child = fork();
    if (child < 0) {
        Log::Warning("web page: could not start the opener");
        return;
    }
    if (child == 0) {
        if (fork() != 0) _exit(0);
        const int null = open("/dev/null", O_RDWR);
        if (null >= 0) {
            dup2(null, STDIN_FILENO);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        const char* argv[] = {"xdg-open", address.c_str(), nullptr};
        execvp(argv[0], const_cast<char* const*>(argv));
        _exit(127);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace eng
