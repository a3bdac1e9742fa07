#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// A brittle-cloud program the test starts on a free loopback port, with the cheapest
// password hashes. Its log goes to a file beside the database.
class CloudServerProcess {
public:
    CloudServerProcess() = default;
    ~CloudServerProcess() { Stop(); }
    CloudServerProcess(const CloudServerProcess&) = delete;
    CloudServerProcess& operator=(const CloudServerProcess&) = delete;

    // Starts the server with `args` added; false when it did not say where it listens
    // within a few seconds.
    bool Start(const std::vector<std::string>& args, const std::filesystem::path& log) {
        int out[2];
        if (pipe(out) != 0) return false;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], 1);
            const int err = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            if (err >= 0) dup2(err, 2);
            close(out[0]);
            std::vector<std::string> all = {
                BRITTLE_CLOUD_EXE,   "--listen", "127.0.0.1:0", "--hash-ops", "1",
                "--hash-memory-kib", "8"};
            all.insert(all.end(), args.begin(), args.end());
            std::vector<char*> argv;
            for (auto& a : all) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(out[1]);
        std::string line;
        pollfd p{out[0], POLLIN, 0};
        while (line.find('\n') == std::string::npos && poll(&p, 1, 10000) > 0) {
            char buf[256];
            const ssize_t n = read(out[0], buf, sizeof buf);
            if (n <= 0) break;
            line.append(buf, static_cast<std::size_t>(n));
        }
        close(out[0]);
        // "listening on http://127.0.0.1:PORT"
        const auto url = line.find("http");
        const auto end = line.find('\n');
        const auto colon = line.rfind(':', end);
        if (pid_ < 0 || url == std::string::npos || end == std::string::npos || colon < url)
            return false;
        url_ = line.substr(url, end - url);
        port_ = std::atoi(line.c_str() + colon + 1);
        return true;
    }
    // SIGTERM, then waits; the exit status (-1 when it did not exit by itself).
    int Stop() { return End(SIGTERM); }
    // SIGKILL: the server gets no chance to finish anything.
    void Kill() { End(SIGKILL); }

    const std::string& url() const { return url_; }
    int port() const { return port_; }

private:
    int End(int signal) {
        if (pid_ <= 0) return -1;
        kill(pid_, signal);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    pid_t pid_ = -1;
    std::string url_;
    int port_ = 0;
};
