/*
 * Keeps preference entries in a hash map and sends the changed ones to a backend in batches.
 * Setters find or create a node, return early if the value is already there, and otherwise pass
 * through BeginWrite, which lists the node in dirty_. Commit turns that list into changes and
 * empties it only after the backend has accepted them. Deleted entries remain as nodes that are
 * not live until then, so readers go through FindLive. Whatever adds or erases nodes must call
 * Reshaped, because PrefKeys hold raw node pointers that are trusted while the stamp matches.
 */
#include "platform/PrefStore.h"

#include <algorithm>
#include <bit>
#include <exception>
#include <string>

#include "platform/Log.h"
#include "platform/MemoryPrefBackend.h"

namespace eng {

namespace {
// Layout stamps are unique across every store of the process, so a key remembered
// against one store can never be mistaken for a node of another.
std::uint64_t NextStamp() {
    // The first number given out is 1, which leaves 0 to mean a PrefKey that was never looked up.
    static std::uint64_t next = 0;
    return ++next;
}
// Revisions too are unique across every store of the process, so a revision alone tells
// one state of one store.
std::uint64_t NextRevision() {
    static std::uint64_t next = 0;
    return ++next;
}
}  // namespace

void PrefStore::Reshaped() { shape_ = NextStamp(); }

PrefStore::Node* PrefStore::Relocate(const PrefKey& key) const {
    // The const_cast is there because the remembered node is also used for writing, while lookups
    // are const. An absent key is remembered too, as nullptr under the current stamp, so asking
    // for it again costs no hash either.
    auto it = const_cast<Map&>(entries_).find(key.name_);
    key.node_ = it == entries_.end() ? nullptr : &*it;
    key.stamp_ = shape_;
    return static_cast<Node*>(key.node_);
}

PrefStore::Node& PrefStore::NodeFor(const PrefKey& key) {
    // A deleted entry that still awaits its commit is found here as well and is reused.
    if (Node* node = Locate(key)) return *node;
    // If this inserts, the layout stamp moves on and the key looks itself up again at its next
    // use.
    return NodeFor(key.name_);
}

PrefStore::PrefStore(std::unique_ptr<PrefBackend> backend, WallClock clock)
    : backend_(std::move(backend)), clock_(std::move(clock)) {
    if (!clock_) clock_ = [] { return std::chrono::steady_clock::now(); };
    if (!backend_) {
        Log::Warning("Preference store: no store file, progress is kept for this session only");
        backend_ = std::make_unique<MemoryPrefBackend>();
    }
    auto loaded = backend_->LoadAll();
    entries_.reserve(loaded.size());
    for (auto& [key, value] : loaded) {
        Entry entry;
        entry.value = std::move(value);
        entry.live = true;
        // If the backend lists a key twice, the later value wins. Loaded entries are live but not
        // dirty, so loading alone leaves nothing to commit.
        entries_.insert_or_assign(std::move(key), std::move(entry));
    }
    lastAttempt_ = clock_();
    Reshaped();
    revision_ = NextRevision();
}

PrefStore::~PrefStore() {
    // Does not wait for the commit interval. After Abandon the attempt is refused inside Commit.
    if (HasPendingChanges()) Save();
}

const PrefStore::Entry* PrefStore::FindLive(std::string_view key) const {
    auto it = entries_.find(key);
    if (it == entries_.end() || !it->second.live) return nullptr;
    return &it->second;
}

std::int32_t PrefStore::GetInt(std::string_view key, std::int32_t def) const {
    const Entry* e = FindLive(key);
    // Types are not converted: a float entry read as an int gives the default.
    return e && e->value.type == PrefType::Int ? e->value.i : def;
}

float PrefStore::GetFloat(std::string_view key, float def) const {
    const Entry* e = FindLive(key);
    return e && e->value.type == PrefType::Float ? e->value.f : def;
}

std::string PrefStore::GetString(std::string_view key, std::string_view def) const {
    const std::string* s = FindString(key);
    return s ? *s : std::string(def);
}

const std::string* PrefStore::FindString(std::string_view key) const {
    const Entry* e = FindLive(key);
    return e && e->value.type == PrefType::Text ? &e->value.s : nullptr;
}

const std::int32_t* PrefStore::FindInt(std::string_view key) const {
    const Entry* e = FindLive(key);
    return e && e->value.type == PrefType::Int ? &e->value.i : nullptr;
}

const float* PrefStore::FindFloat(std::string_view key) const {
    const Entry* e = FindLive(key);
    return e && e->value.type == PrefType::Float ? &e->value.f : nullptr;
}

std::optional<double> PrefStore::Parsed(const Entry* e, ParseFn parse) {
    if (!e || e->value.type != PrefType::Text || !parse) return std::nullopt;
    // A rejected text is remembered like a parsed one, so it is not parsed again every time.
    // BeginWrite resets parsedBy, which is what makes new text get parsed.
    if (e->parsedBy != parse) {
        e->parsed = parse(e->value.s);
        e->parsedBy = parse;
    }
    return e->parsed;
}

std::optional<double> PrefStore::GetParsedDouble(std::string_view key, ParseFn parse) const {
    return Parsed(FindLive(key), parse);
}

std::int32_t PrefStore::GetInt(const PrefKey& key, std::int32_t def) const {
    const Entry* e = FindLive(key);
    return e && e->value.type == PrefType::Int ? e->value.i : def;
}

float PrefStore::GetFloat(const PrefKey& key, float def) const {
    const Entry* e = FindLive(key);
    return e && e->value.type == PrefType::Float ? e->value.f : def;
}

std::string PrefStore::GetString(const PrefKey& key, std::string_view def) const {
    const std::string* s = FindString(key);
    return s ? *s : std::string(def);
}

const std::string* PrefStore::FindString(const PrefKey& key) const {
    const Entry* e = FindLive(key);
    return e && e->value.type == PrefType::Text ? &e->value.s : nullptr;
}

bool PrefStore::HasKey(std::string_view key) const { return FindLive(key) != nullptr; }

PrefStore::Node& PrefStore::NodeFor(std::string_view key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        // The new entry is not live yet. That matters to the setters: its zero value is not taken
        // for a stored one, so setting an absent key to 0 is still recorded as a change.
        it = entries_.emplace(std::string(key), Entry{}).first;
        Reshaped();
    }
    return *it;
}

// Every change to a single entry comes through here, after the check for an equal value, since it
// moves the revision on. The caller must then fill in the type and all value fields, because the
// old ones are still in place.
PrefValue& PrefStore::BeginWrite(Node& node) {
    revision_ = NextRevision();
    Entry& e = node.second;
    e.live = true;
    e.parsedBy = nullptr;
    e.parsed.reset();
    e.hasSource = false;
    // Keeps a node in the list once however often it is written. Setting 1, 2 and 3 between two
    // commits leaves one listing, and the commit sends 3.
    if (!e.dirty) {
        e.dirty = true;
        dirty_.push_back(&node);
    }
    return e.value;
}

void PrefStore::SetInt(std::string_view key, std::int32_t v) { WriteInt(NodeFor(key), v); }
void PrefStore::SetIntChanged(const PrefKey& key, std::int32_t v) { WriteInt(NodeFor(key), v); }

void PrefStore::WriteInt(Node& node, std::int32_t v) {
    if (Holds(node.second, v)) return;
    PrefValue& value = BeginWrite(node);
    value.type = PrefType::Int;
    value.i = v;
    value.f = 0;
    value.s.clear();
}

void PrefStore::SetFloat(std::string_view key, float v) { WriteFloat(NodeFor(key), v); }
void PrefStore::SetFloatChanged(const PrefKey& key, float v) { WriteFloat(NodeFor(key), v); }

void PrefStore::WriteFloat(Node& node, float v) {
    if (Holds(node.second, v)) return;
    PrefValue& value = BeginWrite(node);
    value.type = PrefType::Float;
    value.i = 0;
    value.f = v;
    value.s.clear();
}

void PrefStore::SetString(std::string_view key, std::string_view v) {
    WriteString(NodeFor(key), v);
}
void PrefStore::SetString(const PrefKey& key, std::string_view v) { WriteString(NodeFor(key), v); }

void PrefStore::WriteString(Node& node, std::string_view v) {
    const Entry& e = node.second;
    // A deleted entry may still hold the same text, so live is tested first; otherwise setting it
    // again would be lost.
    if (e.live && e.value.type == PrefType::Text && e.value.s == v) return;
    PrefValue& value = BeginWrite(node);
    value.type = PrefType::Text;
    value.i = 0;
    value.f = 0;
    value.s.assign(v);  // reuses the entry's buffer when the text fits
}

void PrefStore::SetNumberText(const PrefKey& key, std::string_view text, double from) {
    Node& node = NodeFor(key);
    WriteString(node, text);
    // Must follow WriteString, which drops the old source whenever it changes the text. If the
    // text was already the same, only the source is replaced, and neither the revision nor the
    // dirty list changes.
    node.second.hasSource = true;
    node.second.source = from;
}

void PrefStore::DeleteKey(std::string_view key) {
    auto it = entries_.find(key);
    if (it == entries_.end() || !it->second.live) return;
    // The entry stays as a tombstone until the commit that deletes it, so the dirty list
    // can keep pointing at it and a later Set can revive it without allocating.
    BeginWrite(*it);
    // Has to come after BeginWrite, which turns the entry live. The old value stays in the node,
    // out of reach of readers because they test live.
    it->second.live = false;
}

void PrefStore::DeleteAll() {
    revision_ = NextRevision();
    entries_.clear();
    // The listed pointers refer to nodes that were just destroyed, so the list has to go with
    // them. Keys written from here on are listed afresh, and the next commit applies them after
    // the clearing that cleared_ asks for.
    dirty_.clear();
    cleared_ = true;
    Reshaped();
}

bool PrefStore::Save() {
    // Having nothing to write counts as success, even on a backend that cannot be written.
    if (!HasPendingChanges()) return true;
    return Commit(clock_());
}

void PrefStore::EndFrame() {
    // A read-only backend is left alone here, so its warning comes from an explicit Save or the
    // destructor and not from the frame loop.
    if (!HasPendingChanges() || !backend_->Writable()) return;
    const auto now = clock_();
    // With the last attempt at 0 ms, a frame at 30 ms returns here and one at 50 ms commits.
    if (now - lastAttempt_ < kCommitInterval) return;
    Commit(now);
}

bool PrefStore::Commit(std::chrono::steady_clock::time_point now) {
    if (abandoned_) return false;
    // A failed attempt also restarts the interval: a broken disk is retried every
    // kCommitInterval, not every frame.
    lastAttempt_ = now;
    if (!backend_->Writable()) {
        if (!failing_) {
            Log::Warning(
                "Preference store: the store is read-only; changes are kept for "
                "this session only");
        }
        failing_ = true;
        ++failedAttempts_;
        return false;
    }
    std::vector<PrefBackend::Change> changes;
    changes.reserve(dirty_.size());
    // A change carries a copy of the value, or nullopt for a deleted entry. A key that was created
    // and deleted between two commits is still sent as a deletion.
    for (const Node* node : dirty_) {
        if (node->second.live) {
            changes.push_back({node->first, node->second.value});
        } else {
            changes.push_back({node->first, std::nullopt});
        }
    }
    bool ok = false;
    // A std::exception from the backend is handled like a refusal, so the changes stay listed.
    try {
        ok = backend_->Commit(cleared_, changes);
    } catch (const std::exception& e) {
        Log::Error(std::string("Preference store: commit failed: ") + e.what());
    }
    // dirty_ and cleared_ are left untouched on this path, so the next attempt sends the same
    // changes along with newer ones. failing_ limits the warning to the first failure in a row.
    if (!ok) {
        ++failedAttempts_;
        if (!failing_) {
            Log::Warning("Preference store: " + std::to_string(changes.size()) +
                         " changes could not be saved; keeping them and retrying");
        }
        failing_ = true;
        return false;
    }
    if (failing_) {
        Log::Info("Preference store: saved again after " + std::to_string(failedAttempts_) +
                  " failed attempts");
    }
    failing_ = false;
    failedAttempts_ = 0;
    bool erased = false;
    // Only now that the backend has accepted the deletions may their nodes go. Each node is listed
    // once, so none is erased twice, and the pointers left in dirty_ are not used again before it
    // is cleared.
    for (Node* node : dirty_) {
        node->second.dirty = false;
        if (!node->second.live) {
            entries_.erase(entries_.find(node->first));
            erased = true;
        }
    }
    // Without a new stamp, a PrefKey could go on using the address of an erased node. Plain value
    // changes keep the stamp, so remembered keys stay quick.
    if (erased) Reshaped();
    dirty_.clear();
    cleared_ = false;
    ++commitCount_;
    return true;
}

std::optional<PrefValue> PrefStore::Raw(std::string_view key) const {
    const Entry* e = FindLive(key);
    if (!e) return std::nullopt;
    // Returns a copy, so it stays usable after later writes.
    return e->value;
}

std::vector<std::pair<std::string, PrefValue>> PrefStore::Entries() const {
    std::vector<std::pair<std::string, PrefValue>> out;
    out.reserve(entries_.size());
    for (const auto& [key, entry] : entries_) {
        if (entry.live) out.emplace_back(key, entry.value);
    }
    // The map has no order of its own; sorting makes the result depend only on the contents.
    std::sort(out.begin(), out.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
}

}  // namespace eng
