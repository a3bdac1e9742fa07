#pragma once

#include <libpq-fe.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// A throwaway PostgreSQL cluster in a temporary folder, reached through a Unix socket there
// only (no TCP port to clash with anything). initdb refuses to run as root, so under root
// the server runs as the "postgres" account the Debian package creates.
class PostgresCluster {
public:
    // The folder holding initdb and pg_ctl, or empty when PostgreSQL is not installed.
    static std::filesystem::path BinDir() {
        std::error_code ec;
        const std::filesystem::path root = "/usr/lib/postgresql";
        if (!std::filesystem::is_directory(root, ec)) return {};
        std::filesystem::path best;
        for (const auto& entry : std::filesystem::directory_iterator(root, ec)) {
            const auto bin = entry.path() / "bin";
            if (std::filesystem::exists(bin / "initdb") && std::filesystem::exists(bin / "pg_ctl"))
                if (best.empty() || bin > best) best = bin;
        }
        return best;
    }

    // Why it could not start, or empty once it runs.
    std::string Start(const std::string& name) {
        const auto bin = BinDir();
        if (bin.empty()) return "PostgreSQL's server programs are not installed";
        // Short: a Unix socket's path has a small limit.
        dir_ = std::filesystem::path("/tmp") / ("bpg-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        if (::getuid() == 0) {
            as_ = "runuser -u postgres -- ";
            if (Run("chown postgres " + dir_.string()) != 0)
                return "cannot hand the cluster folder to the postgres account";
        }
        const std::string data = (dir_ / "data").string();
        if (Run(as_ + (bin / "initdb").string() + " -D " + data +
                " -A trust -U postgres --no-sync > " + (dir_ / "initdb.log").string() + " 2>&1") !=
            0)
            return "initdb failed (see " + (dir_ / "initdb.log").string() + ")";
        const std::string options = "-k " + dir_.string() + " -c listen_addresses='' -c fsync=on";
        if (Run(as_ + (bin / "pg_ctl").string() + " -D " + data + " -o \"" + options + "\" -l " +
                (dir_ / "server.log").string() + " -w start > /dev/null 2>&1") != 0)
            return "pg_ctl could not start the server (see " + (dir_ / "server.log").string() + ")";
        running_ = true;
        return {};
    }
    void Stop() {
        if (running_) {
            Run(as_ + (BinDir() / "pg_ctl").string() + " -D " + (dir_ / "data").string() +
                " -m fast -w stop > /dev/null 2>&1");
            running_ = false;
        }
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }
    ~PostgresCluster() { Stop(); }

    std::string address(const std::string& database = "postgres") const {
        return "postgresql:///" + database + "?host=" + dir_.string() + "&user=postgres";
    }

    // The address of a new, empty database in the cluster (empty when it failed).
    std::string NewDatabase() {
        const std::string name = "t" + std::to_string(++databases_);
        PGconn* conn = PQconnectdb(address().c_str());
        PGresult* r = PQexec(conn, ("CREATE DATABASE " + name).c_str());
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        PQfinish(conn);
        return ok ? address(name) : std::string();
    }

    // One cluster for the whole test program, started on first use and stopped at its end;
    // nullptr (and `why` set) when it cannot run.
    static PostgresCluster* Shared(std::string& why) {
        static PostgresCluster cluster;
        static const std::string error = cluster.Start("shared");
        why = error;
        return error.empty() ? &cluster : nullptr;
    }

private:
    static int Run(const std::string& command) { return std::system(command.c_str()); }

    std::filesystem::path dir_;
    std::string as_;
    bool running_ = false;
    int databases_ = 0;
};
