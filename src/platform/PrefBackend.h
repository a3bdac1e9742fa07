#pragma once

#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace eng {

enum class PrefType { Int, Float, Text };

// One preference entry as stored. Only the field of the entry's own type is meaningful;
// the others stay at their zero value so copies and comparisons never see stale data.
struct PrefValue {
    PrefType type = PrefType::Int;
    std::int32_t i = 0;
    float f = 0;
    std::string s;

    static PrefValue Int(std::int32_t v) { return {PrefType::Int, v, 0.0f, {}}; }
    static PrefValue Float(float v) { return {PrefType::Float, 0, v, {}}; }
    static PrefValue Text(std::string v) { return {PrefType::Text, 0, 0.0f, std::move(v)}; }

    // Entries are equal when they would be stored identically: floats compare by bit
    // pattern, so a NaN equals itself and -0 differs from +0.
    bool operator==(const PrefValue& o) const {
        if (type != o.type) return false;
        switch (type) {
            case PrefType::Int: return i == o.i;
            case PrefType::Float:
                return std::bit_cast<std::uint32_t>(f) == std::bit_cast<std::uint32_t>(o.f);
            case PrefType::Text: return s == o.s;
        }
        return false;
    }
};

// Where entries live between runs. The store keeps every entry in memory and hands the
// backend only what changed since its last successful commit.
class PrefBackend {
public:
    virtual ~PrefBackend() = default;

    virtual std::vector<std::pair<std::string, PrefValue>> LoadAll() = 0;

    struct Change {
        std::string key;
        std::optional<PrefValue> value;  // nullopt: deleted
    };
    // Applies, in one transaction, first "delete everything" when clearAll, then the
    // changes in order: either all of it lands or none of it does. Returns false (and
    // logs, once per run of failures) when nothing was written; the store then keeps its
    // changes pending and retries.
    virtual bool Commit(bool clearAll, const std::vector<Change>& changes) = 0;

    // False for a store that was opened only to be read (its file or folder cannot be
    // written, or another copy of the program holds it): every commit fails untried.
    virtual bool Writable() const { return true; }
    // Whether what is committed outlives the process.
    virtual bool Persistent() const { return true; }
};

}  // namespace eng
