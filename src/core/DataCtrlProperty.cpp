/*
 * Expands the property list into a table of descriptions and a parallel table of store keys,
 * joined by position. Callers take an entry from Find() or All(), then use it either in the
 * property's own type or as a plain double. Each access switches on the entry's kind to pick the
 * same store calls the DataCtrl accessors make, so both routes agree on what an entry holds. The
 * caller passes the store in; no property values are kept here.
 */
#include "core/DataCtrlProperty.h"

#include <algorithm>
#include <array>
#include <limits>
#include <unordered_map>

#include "core/StoredNumber.h"
#include "core/TextStoredNumber.h"
#include "platform/PrefStore.h"
#include "platform/Saturate.h"
#include "platform/StringMap.h"

namespace {

// Defaults in field order: int (also int64), float, double, text.
#define DATACTRL_DEFAULT_Int(def) \
    (def), 0.0f, 0.0, std::string_view {}
// Shares the first slot with Int, as intDefault is wide enough for both.
#define DATACTRL_DEFAULT_Int64(def) \
    (def), 0.0f, 0.0, std::string_view {}
#define DATACTRL_DEFAULT_Float(def) \
    0, (def), 0.0, std::string_view {}
#define DATACTRL_DEFAULT_Double(def) \
    0, 0.0f, (def), std::string_view {}
#define DATACTRL_DEFAULT_Text(def) \
    0, 0.0f, 0.0, std::string_view { def }
// The default helper fills the last four fields by position, so reordering those fields in the
// struct means reordering every helper. A Double line with default 5 ends in 0, 0.0f, (5) and an
// empty text.
#define DATACTRL_PROP(NAME, KEY, KIND, DEFAULT, BLOCK)               \
    DataCtrlProperty{#NAME, KEY, StoreKind::KIND, StoreBlock::BLOCK, \
                     DATACTRL_DEFAULT_##KIND(DEFAULT)},

// Being constexpr lets the compiler count the entries for the checks below.
constexpr DataCtrlProperty kProperties[] = {
#include "core/DataCtrlProperties.inc"
};

#undef DATACTRL_PROP

// The remembered store key of each property, in list order, so table-driven reads cost
// no hashing either.
#define DATACTRL_PROP(NAME, KEY, KIND, DEFAULT, BLOCK) eng::PrefKey{KEY},
eng::PrefKey kKeys[] = {
#include "core/DataCtrlProperties.inc"
};
#undef DATACTRL_PROP
// Only the lengths are compared here; the matching order comes from both arrays including the same
// list.
static_assert(std::size(kKeys) == std::size(kProperties));

constexpr std::size_t Count(StoreKind kind) {
    return static_cast<std::size_t>(
        std::count_if(std::begin(kProperties), std::end(kProperties),
                      [kind](const DataCtrlProperty& p) { return p.kind == kind; }));
}
constexpr std::size_t Count(StoreBlock block) {
    return static_cast<std::size_t>(
        std::count_if(std::begin(kProperties), std::end(kProperties),
                      [block](const DataCtrlProperty& p) { return p.block == block; }));
}

// The list is the game's save format: a slip here loses players' progress.
static_assert(std::size(kProperties) == 694);
// The five counts add up to 694. Changing one property from Int to Float moves two of them, so a
// mistyped kind stops the build.
static_assert(Count(StoreKind::Int) == 518 && Count(StoreKind::Float) == 15 &&
              Count(StoreKind::Double) == 156 && Count(StoreKind::Int64) == 4 &&
              Count(StoreKind::Text) == 1);
// These also add up to 694, so adding a property means raising the total, one kind count and one
// block count.
static_assert(Count(StoreBlock::Cloud) == 318 && Count(StoreBlock::Device1) == 173 &&
              Count(StoreBlock::Device2) == 203);

}  // namespace

// The index is the entry's distance from the start of the table. It therefore works only on
// entries inside kProperties, as Find() and All() give them; calling it on a copied
// DataCtrlProperty would compute a meaningless index.
const eng::PrefKey& DataCtrlProperty::Key() const {
    return kKeys[static_cast<std::size_t>(this - kProperties)];
}

const char* StoreKindName(StoreKind kind) {
    switch (kind) {
        case StoreKind::Int: return "int";
        case StoreKind::Float: return "float";
        case StoreKind::Double: return "double";
        case StoreKind::Int64: return "int64";
        case StoreKind::Text: return "text";
    }
    // Reached only by a value outside the enumerators, since each of those returns above.
    return "int";
}

StoreValue DataCtrlProperty::Default() const {
    switch (kind) {
        // The cast selects the variant's int32 alternative. Without it the result would hold an
        // int64, and Write() would refuse the property's own default.
        case StoreKind::Int: return static_cast<std::int32_t>(intDefault);
        case StoreKind::Float: return floatDefault;
        case StoreKind::Double: return doubleDefault;
        case StoreKind::Int64: return intDefault;
        case StoreKind::Text: return std::string(textDefault);
    }
    return 0;
}

StoreValue DataCtrlProperty::Read(const eng::PrefStore& prefs) const {
    switch (kind) {
        case StoreKind::Int:
            return StoredNumber::ReadInt(prefs, Key(), static_cast<std::int32_t>(intDefault));
        case StoreKind::Float: return StoredNumber::ReadFloat(prefs, Key(), floatDefault);
        case StoreKind::Double: return TextStoredNumber::ReadDouble(prefs, Key(), doubleDefault);
        case StoreKind::Int64: return TextStoredNumber::ReadInt64(prefs, Key(), intDefault);
        case StoreKind::Text: return prefs.GetString(Key(), textDefault);
    }
    return 0;
}

bool DataCtrlProperty::Write(eng::PrefStore& prefs, const StoreValue& value) const {
    // Relies on StoreKind and the alternatives of StoreValue being in the same order, from Int and
    // int32 at 0 to Text and string at 4. Nothing is converted: an int offered to a Float property
    // is refused and the store stays untouched.
    if (value.index() != static_cast<std::size_t>(kind)) return false;
    switch (kind) {
        case StoreKind::Int: prefs.SetInt(Key(), std::get<std::int32_t>(value)); break;
        case StoreKind::Float:
            StoredNumber::WriteFloat(prefs, Key(), std::get<float>(value));
            break;
        case StoreKind::Double:
            TextStoredNumber::WriteDouble(prefs, Key(), std::get<double>(value));
            break;
        case StoreKind::Int64:
            TextStoredNumber::WriteInt64(prefs, Key(), std::get<std::int64_t>(value));
            break;
        case StoreKind::Text: prefs.SetString(Key(), std::get<std::string>(value)); break;
    }
    return true;
}

double DataCtrlProperty::ReadNumber(const eng::PrefStore& prefs) const {
    switch (kind) {
        case StoreKind::Int:
            return StoredNumber::ReadInt(prefs, Key(), static_cast<std::int32_t>(intDefault));
        case StoreKind::Float: return StoredNumber::ReadFloat(prefs, Key(), floatDefault);
        case StoreKind::Double: return TextStoredNumber::ReadDouble(prefs, Key(), doubleDefault);
        case StoreKind::Int64:
            // Beyond 2^53 this rounds to the nearest double; Read() keeps the exact number.
            return static_cast<double>(TextStoredNumber::ReadInt64(prefs, Key(), intDefault));
        case StoreKind::Text: break;
    }
    // NaN equals nothing, so a comparison such as == 1.0 on a text property is false.
    return std::numeric_limits<double>::quiet_NaN();
}

void DataCtrlProperty::WriteNumber(eng::PrefStore& prefs, double value) const {
    // A number that Writable() turns down leaves the stored entry as it was. Text skips this test
    // and writes nothing in the switch below.
    if (kind != StoreKind::Text && !StoredNumber::Writable(key, value)) return;
    switch (kind) {
        // Out-of-range numbers stop at the limits of the type: 3e9 is stored as 2147483647, and
        // 2.9 as 2.
        case StoreKind::Int: prefs.SetInt(Key(), eng::SaturatingCast<std::int32_t>(value)); break;
        case StoreKind::Float:
            StoredNumber::WriteFloat(prefs, Key(), static_cast<float>(value));
            break;
        case StoreKind::Double: TextStoredNumber::WriteDouble(prefs, Key(), value); break;
        case StoreKind::Int64:
            TextStoredNumber::WriteInt64(prefs, Key(), eng::SaturatingCast<std::int64_t>(value));
            break;
        case StoreKind::Text: break;
    }
}

std::span<const DataCtrlProperty> DataCtrlProperty::All() { return kProperties; }

const DataCtrlProperty* DataCtrlProperty::Find(std::string_view name) {
    // Built once, on the first call. The pointers lead into the static table, so a result stays
    // valid for the whole run and may be kept.
    static const auto index = [] {
        eng::StringMap<const DataCtrlProperty*> m;
        for (const auto& p : kProperties) m.emplace(std::string(p.name), &p);
        return m;
    }();
    auto it = index.find(name);
    return it == index.end() ? nullptr : it->second;
}
