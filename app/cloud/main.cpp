// brittle-cloud: the game's cloud service as an HTTP(S) server.
#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <thread>

#include "cloud/CloudDatabase.h"
#include "cloud/CloudServer.h"
#include "cloud/CloudServerOptions.h"

namespace {

constexpr const char* kUsage =
    "usage: brittle-cloud [--listen ADDR:PORT] [--database FILE | postgresql://...]\n"
    "                     [--folder DIR] [--cert FILE --key FILE] [--threads N]\n"
    "                     [--hash-ops N] [--hash-memory-kib N] [--session-seconds N]\n";

}  // namespace

int main(int argc, char** argv) {
    cloud::CloudServerOptions options;
    if (const auto error = cloud::ParseCloudServerOptions(argc, argv, options)) {
        std::fprintf(stderr, "brittle-cloud: %s\n%s", error->c_str(), kUsage);
        return 2;
    }

    // SIGINT and SIGTERM are taken by one thread that stops the server; every other thread
    // (the server's pool included) inherits the blocked mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    signal(SIGPIPE, SIG_IGN);

    std::shared_ptr<CloudService> service;
    try {
        const std::string database = options.DatabaseName();
        service = std::make_shared<CloudService>(
            cloud::OpenCloudDatabase(database, options.threads), options.service);
        std::fprintf(
            stderr, "brittle-cloud: storage %s\n",
            cloud::CloudServerOptions::IsPostgres(database) ? "postgresql" : database.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "brittle-cloud: %s\n", e.what());
        return 1;
    }

    cloud::CloudServer server(service, options.threads, options.certFile, options.keyFile);
    if (!server.valid()) {
        std::fprintf(stderr, "brittle-cloud: cannot load the certificate or the key\n");
        return 1;
    }
    const int port = server.Bind(options.host, options.port);
    if (port < 0) {
        std::fprintf(stderr, "brittle-cloud: cannot listen on %s:%d\n", options.host.c_str(),
                     options.port);
        return 1;
    }
    // The one line on stdout: whoever started the server learns the port it took.
    std::printf("listening on %s://%s:%d\n", options.certFile.empty() ? "http" : "https",
                options.host.c_str(), port);
    std::fflush(stdout);

    std::thread stopper([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        server.Stop();
    });
    const bool served = server.Serve();
    // Serve also returns on its own (a failure); wake the stopper so it can be joined.
    pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    std::fprintf(stderr, "brittle-cloud: stopped\n");
    return served ? 0 : 1;
}
