// What brittle-cloud serves on loopback: saves and loads of a game-sized record with 64
// clients at once, each its own account and connection, over SQLite and PostgreSQL.
// Reported per run: requests per second across all clients and the 99th-percentile latency.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "cloud/CloudServerProcess.h"
#include "cloud/PostgresCluster.h"
#include "services/CloudService.h"
#include "services/HttpCloudApi.h"
#include "services/UserProfiler.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kClients = 64;
// One pass sends 64 * 100 = 6400 requests.
constexpr int kRequestsPerClient = 100;

// Each client owns its API object and session, so the threads share neither. The unique_ptr makes
// a Client move-only.
struct Client {
    std::unique_ptr<HttpCloudApi> api;
    CloudSession session;
};

// A server over the named storage, with 64 signed-up clients holding a saved record.
class Bench {
public:
    // Setup failures are left in `error` instead of being thrown, and `clients` may then be empty
    // or partly filled. The caller must check `error` before using the rest; the destructor still
    // cleans up.
    explicit Bench(bool postgres) {
        // The process id keeps benchmark processes running at the same time out of each other's
        // folder. Anything left under the same name is removed first.
        dir_ = fs::temp_directory_path() / ("brittle-cloudbench-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        std::string database = (dir_ / "cloud.db").string();
        if (postgres) {
            std::string why;
            PostgresCluster* cluster = PostgresCluster::Shared(why);
            if (!cluster) {
                error = why;
                return;
            }
            database = cluster->NewDatabase();
        }
        // The server gets 64 + 8 = 72 threads, eight more than there are clients.
        if (!server_.Start({"--database", database, "--threads", std::to_string(kClients + 8)},
                           dir_ / "server.log")) {
            error = "brittle-cloud did not start";
            return;
        }
        record = UserProfiler{}.ToJson();
        for (int c = 0; c < kClients; ++c) {
            Client client{std::make_unique<HttpCloudApi>(server_.url(), "", 10), {}};
            const auto r = client.api->SignUp("c" + std::to_string(c) + "@example.com", "secret1");
            if (!r.ok()) {
                error = "sign-up failed: " + r.message;
                return;
            }
            client.session = r.session;
            // A record is written for each account before timing starts, so the load runs have
            // something to read.
            client.api->Write(r.session.token, CloudService::RecordPath(r.session.uid), record);
            clients.push_back(std::move(client));
        }
    }
    // The server is stopped before its folder goes, because its log and the SQLite database file
    // are in there.
    ~Bench() {
        server_.Stop();
        fs::remove_all(dir_);
    }

    std::string error;
    std::string record;
    std::vector<Client> clients;

private:
    fs::path dir_;
    CloudServerProcess server_;
};

void BM_CloudServer(benchmark::State& state, bool postgres, bool save) {
    Bench bench(postgres);
    if (!bench.error.empty()) {
        // Returning here also keeps the code after the loop from indexing an empty latency list.
        state.SkipWithError(bench.error.c_str());
        return;
    }
    std::vector<double> latencies;
    std::mutex mutex;
    int failures = 0;
    double seconds = 0;
    for (auto _ : state) {
        // Latencies and `seconds` describe the latest pass only, while `failures` adds up over all
        // passes.
        latencies.clear();
        const auto start = Clock::now();
        std::vector<std::thread> threads;
        for (Client& client : bench.clients) {
            // Capturing by reference holds because `clients` does not change while the threads
            // run, and all of them are joined before the pass ends.
            threads.emplace_back([&] {
                // Results stay local to the thread until its requests are done, so the shared lock
                // is taken once per client and no measured request waits for it.
                std::vector<double> mine;
                int failed = 0;
                const std::string path = CloudService::RecordPath(client.session.uid);
                for (int i = 0; i < kRequestsPerClient; ++i) {
                    const auto t0 = Clock::now();
                    const bool ok =
                        save ? client.api->Write(client.session.token, path, bench.record).ok()
                             : client.api->Read(client.session.token, path).ok();
                    // A failed request's time is recorded as well, so failures count in both the
                    // percentile and the rate.
                    mine.push_back(
                        std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
                    if (!ok) ++failed;
                }
                std::lock_guard lock(mutex);
                latencies.insert(latencies.end(), mine.begin(), mine.end());
                failures += failed;
            });
        }
        for (auto& t : threads) t.join();
        // Wall time from before the first thread is created until the last one is joined, so
        // thread start-up is included.
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
    }
    std::sort(latencies.begin(), latencies.end());
    // With 6400 sorted latencies the index is 6400 * 0.99 = 6336, which leaves 63 entries after
    // it.
    const double p99 = latencies[static_cast<std::size_t>(latencies.size() * 0.99)];
    // Requests of all clients over shared wall time: 6400 in 2 seconds gives 3200.
    state.counters["per_second"] = static_cast<double>(latencies.size()) / seconds;
    state.counters["p99_ms"] = p99;
    state.counters["failures"] = failures;
    state.counters["record_bytes"] = static_cast<double>(bench.record.size());
}

// The two flags are `postgres` and `save`. UseManualTime makes the reported time the one passed to
// SetIterationTime.
BENCHMARK_CAPTURE(BM_CloudServer, sqlite_save, false, true)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CloudServer, sqlite_load, false, false)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
// Each variant builds its own Bench, so its server start and sign-ups are repeated, outside the
// measured time.
BENCHMARK_CAPTURE(BM_CloudServer, postgres_save, true, true)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CloudServer, postgres_load, true, false)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
