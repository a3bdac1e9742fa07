#include "core/DataCtrlProperty.h"

#include <algorithm>
#include <array>
#include <limits>
#include <unordered_map>

#include "core/TextStoredNumber.h"
#include "platform/PrefStore.h"
#include "platform/Saturate.h"
#include "platform/StringMap.h"

namespace {

#define DATACTRL_DEFAULT_Int(def) .intDefault = (def)
#define DATACTRL_DEFAULT_Int64(def) .intDefault = (def)
#define DATACTRL_DEFAULT_Float(def) .floatDefault = (def)
#define DATACTRL_DEFAULT_Double(def) .doubleDefault = (def)
#define DATACTRL_DEFAULT_Text(def) .textDefault = (def)
#define DATACTRL_PROP(NAME, KEY, KIND, DEFAULT, BLOCK)                                    \
    DataCtrlProperty{.name = #NAME, .key = KEY, .kind = StoreKind::KIND,                 \
                     .block = StoreBlock::BLOCK, DATACTRL_DEFAULT_##KIND(DEFAULT)},

constexpr DataCtrlProperty kProperties[] = {
#include "core/DataCtrlProperties.inc"
};

#undef DATACTRL_PROP

constexpr std::size_t Count(StoreKind kind) {
    return static_cast<std::size_t>(std::count_if(
        std::begin(kProperties), std::end(kProperties),
        [kind](const DataCtrlProperty& p) { return p.kind == kind; }));
}
constexpr std::size_t Count(StoreBlock block) {
    return static_cast<std::size_t>(std::count_if(
        std::begin(kProperties), std::end(kProperties),
        [block](const DataCtrlProperty& p) { return p.block == block; }));
}

// The list is the game's save format: a slip here loses players' progress.
static_assert(std::size(kProperties) == 694);
static_assert(Count(StoreKind::Int) == 518 && Count(StoreKind::Float) == 15 &&
              Count(StoreKind::Double) == 156 && Count(StoreKind::Int64) == 4 &&
              Count(StoreKind::Text) == 1);
static_assert(Count(StoreBlock::Cloud) == 318 && Count(StoreBlock::Device1) == 173 &&
              Count(StoreBlock::Device2) == 203);

}  // namespace

const char* StoreKindName(StoreKind kind) {
    switch (kind) {
        case StoreKind::Int: return "int";
        case StoreKind::Float: return "float";
        case StoreKind::Double: return "double";
        case StoreKind::Int64: return "int64";
        case StoreKind::Text: return "text";
    }
    return "int";
}

StoreValue DataCtrlProperty::Default() const {
    switch (kind) {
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
        case StoreKind::Int: return prefs.GetInt(key, static_cast<std::int32_t>(intDefault));
        case StoreKind::Float: return prefs.GetFloat(key, floatDefault);
        case StoreKind::Double: return TextStoredNumber::ReadDouble(prefs, key, doubleDefault);
        case StoreKind::Int64: return TextStoredNumber::ReadInt64(prefs, key, intDefault);
        case StoreKind::Text: return prefs.GetString(key, textDefault);
    }
    return 0;
}

bool DataCtrlProperty::Write(eng::PrefStore& prefs, const StoreValue& value) const {
    if (value.index() != static_cast<std::size_t>(kind)) return false;
    switch (kind) {
        case StoreKind::Int: prefs.SetInt(key, std::get<std::int32_t>(value)); break;
        case StoreKind::Float: prefs.SetFloat(key, std::get<float>(value)); break;
        case StoreKind::Double: TextStoredNumber::WriteDouble(prefs, key, std::get<double>(value)); break;
        case StoreKind::Int64: TextStoredNumber::WriteInt64(prefs, key, std::get<std::int64_t>(value)); break;
        case StoreKind::Text: prefs.SetString(key, std::get<std::string>(value)); break;
    }
    return true;
}

double DataCtrlProperty::ReadNumber(const eng::PrefStore& prefs) const {
    switch (kind) {
        case StoreKind::Int: return prefs.GetInt(key, static_cast<std::int32_t>(intDefault));
        case StoreKind::Float: return prefs.GetFloat(key, floatDefault);
        case StoreKind::Double: return TextStoredNumber::ReadDouble(prefs, key, doubleDefault);
        case StoreKind::Int64:
            return static_cast<double>(TextStoredNumber::ReadInt64(prefs, key, intDefault));
        case StoreKind::Text: break;
    }
    return std::numeric_limits<double>::quiet_NaN();
}

void DataCtrlProperty::WriteNumber(eng::PrefStore& prefs, double value) const {
    switch (kind) {
        case StoreKind::Int: prefs.SetInt(key, eng::SaturatingCast<std::int32_t>(value)); break;
        case StoreKind::Float: prefs.SetFloat(key, static_cast<float>(value)); break;
        case StoreKind::Double: TextStoredNumber::WriteDouble(prefs, key, value); break;
        case StoreKind::Int64:
            TextStoredNumber::WriteInt64(prefs, key, eng::SaturatingCast<std::int64_t>(value));
            break;
        case StoreKind::Text: break;
    }
}

std::span<const DataCtrlProperty> DataCtrlProperty::All() { return kProperties; }

const DataCtrlProperty* DataCtrlProperty::Find(std::string_view name) {
    static const auto index = [] {
        eng::StringMap<const DataCtrlProperty*> m;
        for (const auto& p : kProperties) m.emplace(std::string(p.name), &p);
        return m;
    }();
    auto it = index.find(name);
    return it == index.end() ? nullptr : it->second;
}
