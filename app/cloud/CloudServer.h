#pragma once

#include <memory>
#include <string>

#include "services/CloudService.h"

namespace httplib {
class Server;
}

namespace cloud {

// The cloud service over HTTP(S) with JSON bodies, in the protocol the game's HttpCloudApi
// speaks. Failures go back as {"error": <outcome name>, "message": ...}. The log names the
// method, the route and the status only: never a body, a header or a query.
class CloudServer {
public:
    // HTTPS when both files are given.
    CloudServer(std::shared_ptr<CloudService> service, int threads, const std::string& certFile,
                const std::string& keyFile);
    ~CloudServer();
    CloudServer(const CloudServer&) = delete;
    CloudServer& operator=(const CloudServer&) = delete;

    // False when the certificate or key could not be loaded.
    bool valid() const;
    // Binds the address (port 0: any free one); the port bound, or -1.
    int Bind(const std::string& host, int port);
    // Serves until Stop; false when it could not.
    bool Serve();
    // Safe from any thread; Serve returns once the requests under way are answered.
    void Stop();

    // The HTTP status an outcome goes back with.
    static int StatusOf(CloudError error);

private:
    void Route();

    std::shared_ptr<CloudService> service_;
    std::unique_ptr<httplib::Server> http_;
};

}  // namespace cloud
