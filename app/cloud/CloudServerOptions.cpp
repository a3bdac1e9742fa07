/*
 * Turns the command line into CloudServerOptions. The parser walks over pairs of option and value,
 * checks numbers and the listen address through the two helpers, and stops at the first problem
 * with a text for the user. Fields are filled as it goes, so after an error the result is half
 * written and not for use.
 */
#include "cloud/CloudServerOptions.h"

#include <charconv>

namespace cloud {

namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
    T value{};
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end test refuses trailing text, so "16x" fails; overflow shows in ec. A failure leaves
    // out as it was.
    if (ec != std::errc() || p != text.data() + text.size()) return false;
    out = value;
    return true;
}

// "host:port", "[v6]:port"; the port 0..65535.
bool ParseListen(const std::string& text, std::string& host, int& port) {
    // Searched from the right because IPv6 hosts hold colons too: "[::1]:8787" splits at index 5,
    // and the brackets then come off to give "::1".
    const auto colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    std::string h = text.substr(0, colon);
    if (h.front() == '[') {
        if (h.size() < 3 || h.back() != ']') return false;
        h = h.substr(1, h.size() - 2);
    }
    int p = 0;
    if (!ParseNumber(text.substr(colon + 1), p) || p < 0 || p > 65535) return false;
    host = h;
    port = p;
    return true;
}

}  // namespace

bool CloudServerOptions::IsPostgres(const std::string& database) {
    // A libpq key=value string has neither prefix and so counts as a SQLite path.
    return database.starts_with("postgresql://") || database.starts_with("postgres://");
}

std::string CloudServerOptions::DatabaseName() const {
    return database.empty() ? (folder / "cloud.db").string() : database;
}

std::optional<std::string> ParseCloudServerOptions(int argc, char** argv, CloudServerOptions& out) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Tested before the name, so each option takes a value and a lone "--help" gives "--help
        // needs a value".
        if (i + 1 >= argc) return arg + " needs a value";
        const std::string v = argv[++i];
        if (arg == "--listen") {
            if (!ParseListen(v, out.host, out.port))
                return "--listen needs ADDRESS:PORT, not '" + v + "'";
        } else if (arg == "--database") {
            if (v.empty()) return "--database needs a file or a postgresql:// address";
            out.database = v;
        } else if (arg == "--folder") {
            if (v.empty()) return "--folder needs a folder";
            out.folder = v;
        } else if (arg == "--cert") {
            out.certFile = v;
        } else if (arg == "--key") {
            out.keyFile = v;
        } else if (arg == "--threads") {
            if (!ParseNumber(v, out.threads) || out.threads < 1 || out.threads > 1024)
                return "--threads needs a number from 1 to 1024, not '" + v + "'";
        } else if (arg == "--hash-ops") {
            if (!ParseNumber(v, out.service.hashOps) || out.service.hashOps < 1)
                return "--hash-ops needs a whole number of at least 1, not '" + v + "'";
        } else if (arg == "--hash-memory-kib") {
            std::size_t kib = 0;
            if (!ParseNumber(v, kib) || kib < 8 || kib > 4u * 1024 * 1024)
                return "--hash-memory-kib needs a number from 8 to 4194304, not '" + v + "'";
            // Checked in KiB but stored in bytes: 65536 becomes 67108864.
            out.service.hashMemory = kib * 1024;
        } else if (arg == "--session-seconds") {
            if (!ParseNumber(v, out.service.sessionSeconds) || out.service.sessionSeconds < 1)
                return "--session-seconds needs a whole number of at least 1, not '" + v + "'";
        } else {
            return "unknown option " + arg;
        }
    }
    // True when exactly one is named; tested after the loop because the two may come in either
    // order.
    if (out.certFile.empty() != out.keyFile.empty()) return "--cert and --key go together";
    return std::nullopt;
}

}  // namespace cloud
