/*
 * Moves the record between the store, memory and JSON text by including one field list four times,
 * each time with the entry macros defined anew. FIELD entries travel both ways between store and
 * record; SAVED entries are read from the store but not written back, and FIXED ones take a
 * constant. On the way in, FromJson passes each value through ReadValue for its kind and then
 * Meets for its rule. ApplyTo checks nothing itself, so a record from text should come through
 * FromJson first.
 */
#include "services/UserProfiler.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "core/DataCtrl.h"

namespace {

using Json = nlohmann::ordered_json;

// Stage and the sign rule are for numbers, Town for text. A Town rule on a number refuses every
// value, while the other rules on a text accept every value.
enum class Rule { Any, NonNegative, Stage, Town };

// Reads one field's JSON value into `out`; false when it is not of the field's kind: a
// whole number within the field's range for the integer kinds.
template <class Int>
requires std::is_integral_v<Int>
bool ReadValue(const Json& v, Int& out) {
    // A number written with a fraction or exponent, such as 5.0, is refused even though its value
    // is whole.
    if (!v.is_number_integer()) return false;
    // The parser stores non-negative integers as unsigned. Comparing them as such keeps values
    // above the int64 range from turning negative; for a 32-bit field 3000000000 exceeds
    // 2147483647 and is refused.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) return false;
        out = static_cast<Int>(u);
        return true;
    }
    const auto i = v.get<std::int64_t>();
    if (i < std::numeric_limits<Int>::min() || i > std::numeric_limits<Int>::max()) return false;
    out = static_cast<Int>(i);
    return true;
}

bool ReadValue(const Json& v, double& out) {
    // Integers are accepted too, so 3 reads as 3.0. A null, which is how dump() writes a NaN or an
    // infinity, is refused.
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    if (!std::isfinite(d)) return false;
    out = d;
    return true;
}

bool ReadValue(const Json& v, float& out) {
    double d = 0.0;
    if (!ReadValue(v, d)) return false;
    // A float field is written as the exact double of its value, so this is exact; a
    // value beyond the float range is malformed rather than infinite.
    if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) return false;
    out = static_cast<float>(d);
    return true;
}

bool ReadValue(const Json& v, std::string& out) {
    if (!v.is_string()) return false;
    out = v.get<std::string>();
    return true;
}

// The branch is chosen at compile time because neither half compiles for the other's types: a
// string has no >= 0, a number no starts_with.
template <class T>
bool Meets(const T& value, Rule rule) {
    if constexpr (std::is_arithmetic_v<T>) {
        switch (rule) {
            case Rule::Any: return true;
            case Rule::NonNegative: return value >= 0;
            case Rule::Stage: return value >= 1 && value <= 47;
            case Rule::Town: return false;
        }
        return false;
    } else {
        if (rule != Rule::Town) return true;
        // "Town_1" to "Town_46", no leading zero.
        constexpr std::string_view stem = "Town_";
        if (!value.starts_with(stem)) return false;
        // The view is made before substr: std::string::substr would return a temporary and leave
        // `digits` dangling.
        const std::string_view digits = std::string_view(value).substr(stem.size());
        // The empty test must precede digits[0]. Two digits at most also keep n below 100, so the
        // sum cannot overflow.
        if (digits.empty() || digits.size() > 2 || digits[0] == '0') return false;
        int n = 0;
        for (char c : digits) {
            if (c < '0' || c > '9') return false;
            // For "46", n goes 4, then 4 * 10 + 6 = 46, which passes; "47" fails the bound below.
            n = n * 10 + (c - '0');
        }
        return n >= 1 && n <= 46;
    }
}

// As a non-template this overload wins for floats. Widening is exact: 0.1f is written as about
// 0.10000000149011612, which narrows back to the same float.
Json ToJsonValue(float f) { return Json(static_cast<double>(f)); }
template <class T>
Json ToJsonValue(const T& v) {
    return Json(v);
}

}  // namespace

UserProfiler UserProfiler::FromStore(const DataCtrl& store) {
    UserProfiler r;
#define USER_PROFILER_GROUP(TYPE, MEMBER) \
    {                                     \
        auto& g = r.MEMBER;
// The call without an argument reads the property; ApplyTo uses the same name with one argument to
// write it.
#define USER_PROFILER_FIELD(KEY, KIND, PROPERTY, RULE) g.KEY = store.PROPERTY();
#define USER_PROFILER_SAVED(KEY, KIND, PROPERTY) g.KEY = store.PROPERTY();
#define USER_PROFILER_FIXED(KEY, KIND, VALUE) g.KEY = VALUE;
// Closing the block ends the scope of `g`, so the next group can declare its own.
#define USER_PROFILER_GROUP_END }
#include "services/UserProfilerFields.inc"
#undef USER_PROFILER_GROUP
#undef USER_PROFILER_FIELD
#undef USER_PROFILER_SAVED
#undef USER_PROFILER_FIXED
#undef USER_PROFILER_GROUP_END
    return r;
}

void UserProfiler::ApplyTo(DataCtrl& store) const {
#define USER_PROFILER_GROUP(TYPE, MEMBER) \
    {                                     \
        const auto& g = MEMBER;
#define USER_PROFILER_FIELD(KEY, KIND, PROPERTY, RULE) store.PROPERTY(g.KEY);
// An empty definition still has to exist, since the list contains entries of this sort that must
// expand to nothing here.
#define USER_PROFILER_SAVED(KEY, KIND, PROPERTY)
#define USER_PROFILER_FIXED(KEY, KIND, VALUE)
#define USER_PROFILER_GROUP_END }
#include "services/UserProfilerFields.inc"
#undef USER_PROFILER_GROUP
#undef USER_PROFILER_FIELD
#undef USER_PROFILER_SAVED
#undef USER_PROFILER_FIXED
#undef USER_PROFILER_GROUP_END
}

std::string UserProfiler::ToJson() const {
    Json root = Json::object();
// ordered_json keeps its entries in a vector, so adding the next group may move this one. `out` is
// therefore used only inside its own group's block.
#define USER_PROFILER_GROUP(TYPE, MEMBER) \
    {                                     \
        const auto& g = MEMBER;           \
        Json& out = root[#MEMBER];        \
        out = Json::object();
// The JSON key is the field's name in the list. Renaming a field changes the format, and FromJson
// then reports the new key missing in older texts.
#define USER_PROFILER_FIELD(KEY, KIND, PROPERTY, RULE) out[#KEY] = ToJsonValue(g.KEY);
#define USER_PROFILER_SAVED(KEY, KIND, PROPERTY) out[#KEY] = ToJsonValue(g.KEY);
#define USER_PROFILER_FIXED(KEY, KIND, VALUE) out[#KEY] = ToJsonValue(g.KEY);
#define USER_PROFILER_GROUP_END }
#include "services/UserProfilerFields.inc"
#undef USER_PROFILER_GROUP
#undef USER_PROFILER_FIELD
#undef USER_PROFILER_SAVED
#undef USER_PROFILER_FIXED
#undef USER_PROFILER_GROUP_END
    // dump() throws when a text field is not valid UTF-8.
    return root.dump();
}

std::optional<UserProfiler> UserProfiler::FromJson(std::string_view text, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<UserProfiler> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    // The last argument turns exceptions off: bad text gives a discarded value, tested next,
    // instead of a throw.
    const Json root = Json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) return fail("not JSON text");
    if (!root.is_object()) return fail("not a JSON object");

    // Filled field by field, but local: an early return through fail() drops it, so no half-read
    // record gets out.
    UserProfiler r;
    // Each field: present, of its kind, within its rule. The fixed and saved-only fields
    // are checked for their kind too, so a record is taken or refused as a whole.
#define USER_PROFILER_GROUP(TYPE, MEMBER)                                           \
    {                                                                               \
        constexpr const char* member = #MEMBER;                                     \
        const auto in = root.find(member);                                          \
        if (in == root.end()) return fail(std::string(member) + ": missing");       \
        if (!in->is_object()) return fail(std::string(member) + ": not an object"); \
        auto& g = r.MEMBER;
#define USER_PROFILER_FIELD(KEY, KIND, PROPERTY, RULE) USER_PROFILER_CHECK_IN(KEY, RULE)
#define USER_PROFILER_SAVED(KEY, KIND, PROPERTY) USER_PROFILER_CHECK_IN(KEY, Any)
// A fixed field keeps whatever value the text holds, without comparison to its constant; ApplyTo
// does not write it to the store.
#define USER_PROFILER_FIXED(KEY, KIND, VALUE) USER_PROFILER_CHECK_IN(KEY, Any)
// Defining this after the macros that use it works because they expand only at the include below.
#define USER_PROFILER_CHECK_IN(KEY, RULE)                                             \
    {                                                                                 \
        const auto it = in->find(#KEY);                                               \
        if (it == in->end()) return fail(std::string(member) + "." #KEY ": missing"); \
        if (!ReadValue(*it, g.KEY))                                                   \
            return fail(std::string(member) + "." #KEY ": not of its kind");          \
        if (!Meets(g.KEY, Rule::RULE))                                                \
            return fail(std::string(member) + "." #KEY ": out of range");             \
    }
#define USER_PROFILER_GROUP_END }
#include "services/UserProfilerFields.inc"
#undef USER_PROFILER_GROUP
#undef USER_PROFILER_FIELD
#undef USER_PROFILER_SAVED
#undef USER_PROFILER_FIXED
#undef USER_PROFILER_GROUP_END
#undef USER_PROFILER_CHECK_IN
    return r;
}
