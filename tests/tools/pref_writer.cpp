// pref_writer <dbfile> <statusfile> [--every-frame]
//
// Plays the part of a game that is killed mid-run. Forever, for i = (stored counter) + 1,
// + 2, ...: writes every entry from i as one frame would, then ends the frame. Each time
// a commit lands, appends i to the status file and syncs it, so the killer knows what
// must have survived. With --every-frame the wall clock jumps a whole commit interval per
// frame, so every frame commits and a kill is likely to land inside a transaction.
//
// The entries, for iteration i (the crash test checks exactly these):
//   "counter" int i; "f" float i * 0.5; "text" text Text(i) (a few hundred bytes);
//   "kNN", NN = 00..49: int i * 100 + NN when NN % 3 == 0, float i + NN / 4 when
//   NN % 3 == 1, text "NN:i" when NN % 3 == 2; "odd" int i, present only when i is odd.

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/PrefStore.h"
#include "platform/SqlitePrefBackend.h"

namespace {

std::string Text(int i) {
    std::string s = "iteration " + std::to_string(i) + ":";
    while (s.size() < 300) s += " " + std::to_string(i * 7 + static_cast<int>(s.size()));
    return s;
}

std::string Key(int n) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "k%02d", n);
    return buf;
}

void WriteFrame(eng::PrefStore& store, int i) {
    store.SetInt("counter", i);
    store.SetString("text", Text(i));
    store.SetFloat("f", static_cast<float>(i) * 0.5f);
    for (int n = 0; n < 50; ++n) {
        const std::string key = Key(n);
        switch (n % 3) {
            case 0: store.SetInt(key, i * 100 + n); break;
            case 1: store.SetFloat(key, static_cast<float>(i) + static_cast<float>(n) / 4); break;
            default: store.SetString(key, std::to_string(n) + ":" + std::to_string(i)); break;
        }
    }
    if (i % 2 != 0) {
        store.SetInt("odd", i);
    } else {
        store.DeleteKey("odd");
    }
}

bool AppendStatus(int fd, int i) {
    const std::string line = std::to_string(i) + "\n";
    return write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size()) &&
           fsync(fd) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4 || (argc == 4 && std::strcmp(argv[3], "--every-frame") != 0)) {
        std::fprintf(stderr, "usage: pref_writer <dbfile> <statusfile> [--every-frame]\n");
        return 2;
    }
    const bool everyFrame = argc == 4;
    const int status = open(argv[2], O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (status < 0) {
        std::perror(argv[2]);
        return 3;
    }
    std::string notice;
    auto backend = eng::SqlitePrefBackend::Open(argv[1], &notice);
    if (!backend) {
        std::fprintf(stderr, "pref_writer: cannot open %s: %s\n", argv[1], notice.c_str());
        return 3;
    }
    if (!notice.empty()) std::fprintf(stderr, "pref_writer: %s\n", notice.c_str());

    eng::PrefStore::WallClock clock;
    auto fake = std::chrono::steady_clock::time_point{};
    if (everyFrame) {
        clock = [&fake] { return fake += eng::PrefStore::kCommitInterval; };
    }
    eng::PrefStore store(std::move(backend), clock);
    for (int i = store.GetInt("counter") + 1;; ++i) {
        WriteFrame(store, i);
        const auto before = store.CommitCount();
        store.EndFrame();
        if (store.CommitCount() != before && !AppendStatus(status, i)) {
            std::perror(argv[2]);
            return 3;
        }
    }
}
