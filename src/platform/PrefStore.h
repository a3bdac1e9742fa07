#pragma once

#include <bit>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/PrefBackend.h"

namespace eng {

// Hashes keys given as std::string or std::string_view alike, so lookups need no string.
// Inline and eight bytes a step: every read of an entry pays for one hash.
struct PrefKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept {
        constexpr std::uint64_t kMul = 0x9e3779b97f4a7c15ull;
        const char* p = key.data();
        std::size_t n = key.size();
        std::uint64_t h = n * kMul;
        for (; n >= 8; p += 8, n -= 8) {
            std::uint64_t w;
            std::memcpy(&w, p, 8);
            h = std::rotl((h ^ w) * kMul, 31);
        }
        // The last 0..7 bytes, read in fixed-size loads (a sized copy would loop by bytes).
        std::uint64_t w = 0;
        if (n >= 4) {
            std::uint32_t a, b;
            std::memcpy(&a, p, 4);
            std::memcpy(&b, p + n - 4, 4);
            w = (std::uint64_t{a} << 32) | b;
        } else if (n > 0) {
            w = (std::uint64_t{static_cast<unsigned char>(p[0])} << 16) |
                (std::uint64_t{static_cast<unsigned char>(p[n / 2])} << 8) |
                static_cast<unsigned char>(p[n - 1]);
        }
        h = (h ^ w) * kMul;
        // Finish with a full avalanche so keys that differ only at the end spread out.
        h ^= h >> 30;
        h *= 0xbf58476d1ce4e5b9ull;
        h ^= h >> 27;
        h *= 0x94d049bb133111ebull;
        h ^= h >> 31;
        return static_cast<std::size_t>(h);
    }
};

}  // namespace eng

#if defined(__GLIBCXX__)
// libstdc++ keeps each node's hash only for hashes it knows to be slow; otherwise it
// rehashes the keys of a bucket while walking it, which tripled the cost of a lookup.
template <>
struct std::__is_fast_hash<eng::PrefKeyHash> : std::false_type {};
#endif

namespace eng {

// A key that remembers where its entry lives, so reading it again costs no hashing while
// the store's set of keys stays the same (keys appear and go rarely; values change every
// frame). Keep one per call site, e.g. a function-local static; it is safe with any
// number of stores, one after another or side by side. Main thread only.
class PrefKey {
public:
    constexpr explicit PrefKey(std::string_view name) : name_(name) {}
    constexpr std::string_view name() const { return name_; }

private:
    friend class PrefStore;
    std::string_view name_;
    mutable void* node_ = nullptr;
    mutable std::uint64_t stamp_ = 0;  // the store layout the node belongs to; 0: none yet
};

// The game's whole saved state: int, float and text entries by key.
//
// Every entry lives in memory, so reads are a hash lookup with no allocation and never
// touch the disk. Writes mark the entry dirty; EndFrame hands what changed to the
// backend in one commit at most every kCommitInterval of wall time, and Save does so at
// once. A key written many times between commits is committed once, with its last value.
// A commit that fails leaves everything pending and is tried again later. Main thread only.
class PrefStore {
public:
    using WallClock = std::function<std::chrono::steady_clock::time_point()>;
    // Parses an entry's text into a number; nullopt when the text is not one.
    using ParseFn = std::optional<double> (*)(std::string_view text);

    // Loads every entry of `backend`. With no backend (the store file could not be
    // opened) the store keeps entries in memory only. `clock` defaults to steady_clock.
    explicit PrefStore(std::unique_ptr<PrefBackend> backend, WallClock clock = {});
    // Commits what is still pending, so an orderly shutdown never loses the last frames.
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    static constexpr std::chrono::milliseconds kCommitInterval{50};

    // Reads of an absent key, or of an entry of another type, return the default.
    std::int32_t GetInt(std::string_view key, std::int32_t def = 0) const;
    float GetFloat(std::string_view key, float def = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view def = {}) const;
    // The stored text without a copy; nullptr if absent or not text. The pointer stays
    // valid until this key is next written or deleted, or DeleteAll.
    const std::string* FindString(std::string_view key) const;
    // The same for int and float entries, so a caller can tell "absent" from "another type".
    const std::int32_t* FindInt(std::string_view key) const;
    const float* FindFloat(std::string_view key) const;

    // The number a text entry holds, parsed by `parse` and kept beside the text, so a
    // value read every frame is parsed once per write. nullopt when the key is absent,
    // not text, or `parse` rejects the text. The kept result belongs to `parse`: asking
    // with another function parses again.
    std::optional<double> GetParsedDouble(std::string_view key, ParseFn parse) const;

    // Setting a key that holds another type replaces the entry and its type. Writing
    // the value an entry already holds changes nothing and commits nothing.
    void SetInt(std::string_view key, std::int32_t v);
    void SetFloat(std::string_view key, float v);
    void SetString(std::string_view key, std::string_view v);

    bool HasKey(std::string_view key) const;

    // The same operations through a remembered key.
    std::int32_t GetInt(const PrefKey& key, std::int32_t def = 0) const;
    float GetFloat(const PrefKey& key, float def = 0.0f) const;
    std::string GetString(const PrefKey& key, std::string_view def = {}) const;
    const std::string* FindString(const PrefKey& key) const;
    const std::int32_t* FindInt(const PrefKey& key) const;
    const float* FindFloat(const PrefKey& key) const;
    std::optional<double> GetParsedDouble(const PrefKey& key, ParseFn parse) const;
    bool HasKey(const PrefKey& key) const;
    void SetInt(const PrefKey& key, std::int32_t v);
    void SetFloat(const PrefKey& key, float v);
    void SetString(const PrefKey& key, std::string_view v);
    // SetString of a number's text, remembering the number it was made from, so a
    // writer that would format the same number again can see it need not.
    void SetNumberText(const PrefKey& key, std::string_view text, double from);
    // The number the entry's text was last made from by SetNumberText (its exact bits);
    // nullptr when the entry is absent or has been written otherwise since.
    const double* NumberTextSource(const PrefKey& key) const;

    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Commits what changed now (the exit panel's flush, pause, quit). Returns false if
    // the backend refused; the changes then stay pending.
    bool Save();
    // Called once per frame: commits what changed if at least kCommitInterval of wall
    // time passed since the last commit attempt (or since construction).
    void EndFrame();
    bool HasPendingChanges() const { return cleared_ || !dirty_.empty(); }
    // The process ends here without its quit path, as when it is killed: what is pending
    // is never committed, and nothing written from now on is.
    void Abandon() { abandoned_ = true; }
    // False when the backend only reads: changes then stay in memory for the session and
    // no commit is tried.
    bool Writable() const { return backend_->Writable(); }
    // Whether committed changes outlive the process (not so in memory or read-only).
    bool Persistent() const { return backend_->Persistent() && backend_->Writable(); }
    // Moves on with every write that changes a value, every deletion and DeleteAll, and
    // with nothing else: what was worked out from the entries at one revision still
    // holds while the revision stays, whoever writes. No two stores of the process ever
    // share a revision, so the number alone names one state of one store.
    std::uint64_t Revision() const { return revision_; }
    // Successful commits so far.
    std::uint64_t CommitCount() const { return commitCount_; }

    std::optional<PrefValue> Raw(std::string_view key) const;
    // Every entry, sorted by key.
    std::vector<std::pair<std::string, PrefValue>> Entries() const;

private:
    bool abandoned_ = false;
    struct Entry {
        PrefValue value;
        bool live = false;   // false: deleted, kept until the deletion is committed
        bool dirty = false;  // listed in dirty_
        mutable ParseFn parsedBy = nullptr;
        mutable std::optional<double> parsed;
        bool hasSource = false;  // the text was made from `source` (SetNumberText)
        double source = 0.0;
    };
    using Map = std::unordered_map<std::string, Entry, PrefKeyHash, std::equal_to<>>;
    using Node = Map::value_type;

    const Entry* FindLive(std::string_view key) const;
    // Remembered-key reads are inline: the play screen's panels make hundreds a frame.
    const Entry* FindLive(const PrefKey& key) const {
        const Node* node = Locate(key);
        return node && node->second.live ? &node->second : nullptr;
    }
    // The node of a remembered key (nullptr: absent), looked up again only when the
    // store's set of keys changed since the key last saw it.
    Node* Locate(const PrefKey& key) const {
        if (key.stamp_ != shape_) return Relocate(key);
        return static_cast<Node*>(key.node_);
    }
    Node* Relocate(const PrefKey& key) const;
    // Whether a write of `v` would change nothing. Floats compare by bits: a NaN
    // rewritten as the same NaN is no change, -0 over +0 is one.
    static bool Holds(const Entry& e, std::int32_t v) {
        return e.live && e.value.type == PrefType::Int && e.value.i == v;
    }
    static bool Holds(const Entry& e, float v) {
        return e.live && e.value.type == PrefType::Float &&
               std::bit_cast<std::uint32_t>(e.value.f) == std::bit_cast<std::uint32_t>(v);
    }
    void SetIntChanged(const PrefKey& key, std::int32_t v);
    void SetFloatChanged(const PrefKey& key, float v);
    Node& NodeFor(const PrefKey& key);
    // Entries were added or erased: every remembered key looks again.
    void Reshaped();
    static std::optional<double> Parsed(const Entry* e, ParseFn parse);
    void WriteInt(Node& node, std::int32_t v);
    void WriteFloat(Node& node, float v);
    void WriteString(Node& node, std::string_view v);
    // The node for `key`, created (not yet live) if absent.
    Node& NodeFor(std::string_view key);
    // Makes the node live, forgets its parse and lists it as changed.
    PrefValue& BeginWrite(Node& node);
    bool Commit(std::chrono::steady_clock::time_point now);

    std::unique_ptr<PrefBackend> backend_;
    WallClock clock_;
    Map entries_;
    // A number no other layout of any store has had, renewed whenever entries are added
    // or erased; remembered keys compare against it.
    std::uint64_t shape_ = 0;
    std::uint64_t revision_ = 0;
    // Nodes of entries_ changed since the last commit, in order of first change. Nodes of
    // an unordered_map keep their address across rehashing, and entries are only erased
    // by a commit or DeleteAll, which empty this list too.
    std::vector<Node*> dirty_;
    bool cleared_ = false;  // DeleteAll since the last commit
    std::chrono::steady_clock::time_point lastAttempt_;
    std::uint64_t commitCount_ = 0;
    bool failing_ = false;
    std::uint64_t failedAttempts_ = 0;
};

inline const std::int32_t* PrefStore::FindInt(const PrefKey& key) const {
    const Entry* e = FindLive(key);
    return e && e->value.type == PrefType::Int ? &e->value.i : nullptr;
}

inline const float* PrefStore::FindFloat(const PrefKey& key) const {
    const Entry* e = FindLive(key);
    return e && e->value.type == PrefType::Float ? &e->value.f : nullptr;
}

inline bool PrefStore::HasKey(const PrefKey& key) const { return FindLive(key) != nullptr; }

// The play screen reads and rewrites its values every frame: what they already hold is
// answered inline, anything else takes the full road.
inline std::optional<double> PrefStore::GetParsedDouble(const PrefKey& key, ParseFn parse) const {
    const Entry* e = FindLive(key);
    if (e && parse && e->parsedBy == parse && e->value.type == PrefType::Text) return e->parsed;
    return Parsed(e, parse);
}

inline const double* PrefStore::NumberTextSource(const PrefKey& key) const {
    const Entry* e = FindLive(key);
    return e && e->hasSource && e->value.type == PrefType::Text ? &e->source : nullptr;
}

inline void PrefStore::SetInt(const PrefKey& key, std::int32_t v) {
    if (const Node* node = Locate(key); node && Holds(node->second, v)) return;
    SetIntChanged(key, v);
}

inline void PrefStore::SetFloat(const PrefKey& key, float v) {
    if (const Node* node = Locate(key); node && Holds(node->second, v)) return;
    SetFloatChanged(key, v);
}

}  // namespace eng
