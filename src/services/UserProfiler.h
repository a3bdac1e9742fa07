#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class DataCtrl;

namespace cloudrecord {
// The C++ type of each field kind.
using Int = std::int32_t;
using Int64 = std::int64_t;
using Float = float;
using Double = double;
using Text = std::string;
}  // namespace cloudrecord

// The cloud-save record: a copy of the game's main values in nine plain groups, saved as one
// JSON text per account. A new record holds zeros and an empty text; records are copied
// whole. The field list, with each field's store property, is UserProfilerFields.inc.
#define USER_PROFILER_GROUP(TYPE, MEMBER) \
    struct TYPE {                         \
        using Self = TYPE;
#define USER_PROFILER_FIELD(KEY, KIND, PROPERTY, RULE) cloudrecord::KIND KEY{};
#define USER_PROFILER_SAVED(KEY, KIND, PROPERTY) cloudrecord::KIND KEY{};
#define USER_PROFILER_FIXED(KEY, KIND, VALUE) cloudrecord::KIND KEY{};
#define USER_PROFILER_GROUP_END                   \
    bool operator==(const Self&) const = default; \
    }                                             \
    ;
#include "services/UserProfilerFields.inc"
#undef USER_PROFILER_GROUP
#undef USER_PROFILER_FIELD
#undef USER_PROFILER_SAVED
#undef USER_PROFILER_FIXED
#undef USER_PROFILER_GROUP_END

struct UserProfiler {
#define USER_PROFILER_GROUP(TYPE, MEMBER) TYPE MEMBER;
#define USER_PROFILER_FIELD(KEY, KIND, PROPERTY, RULE)
#define USER_PROFILER_SAVED(KEY, KIND, PROPERTY)
#define USER_PROFILER_FIXED(KEY, KIND, VALUE)
#define USER_PROFILER_GROUP_END
#include "services/UserProfilerFields.inc"
#undef USER_PROFILER_GROUP
#undef USER_PROFILER_FIELD
#undef USER_PROFILER_SAVED
#undef USER_PROFILER_FIXED
#undef USER_PROFILER_GROUP_END

    bool operator==(const UserProfiler&) const = default;

    // The record of the store's current values; the fixed fields hold their fixed values.
    static UserProfiler FromStore(const DataCtrl& store);
    // Writes every applied field into the store; properties outside the record, the saved-
    // only fields and the fixed ones are left alone.
    void ApplyTo(DataCtrl& store) const;

    // The compact JSON text: the nine groups in order, each with every field in order.
    // Floats and doubles read back bit for bit.
    std::string ToJson() const;

    // The record a JSON text holds, checked as a whole: every group and every key present
    // with a value of its kind and within its rule; unknown keys are ignored. Anything else
    // gives no record, and `error` (when given) says what was wrong first.
    static std::optional<UserProfiler> FromJson(std::string_view text,
                                                std::string* error = nullptr);
};
