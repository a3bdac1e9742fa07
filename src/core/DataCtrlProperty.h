#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace eng {
class PrefKey;
class PrefStore;
}  // namespace eng

// How a property sits in the preference store.
enum class StoreKind { Int, Float, Double, Int64, Text };

// Which block a property belongs to: the cloud record carries the first.
enum class StoreBlock { Cloud, Device1, Device2 };

// A value in a property's own type.
using StoreValue = std::variant<std::int32_t, float, double, std::int64_t, std::string>;

// One persistent property of DataCtrl, as data: the headless driver and the cloud record
// reach the properties by name through this table.
struct DataCtrlProperty {
    std::string_view name;
    std::string_view key;
    StoreKind kind;
    StoreBlock block;
    std::int64_t intDefault = 0;  // Int and Int64
    float floatDefault = 0.0f;
    double doubleDefault = 0.0;
    std::string_view textDefault;

    StoreValue Default() const;
    // The key, remembered by the store so a read of it costs no hashing.
    const eng::PrefKey& Key() const;
    // Reads and writes exactly as the property's getter and setter do.
    StoreValue Read(const eng::PrefStore& prefs) const;
    // False when `value` is not of the property's type.
    bool Write(eng::PrefStore& prefs, const StoreValue& value) const;

    // The value as a double, whatever the numeric kind (a text property reads NaN):
    // per-thing families whose members differ in kind (an earth thing's int maximum HP,
    // a god thing's double one) are read and written through one rule.
    double ReadNumber(const eng::PrefStore& prefs) const;
    // Writes `value` in the property's own kind: to an int kind through the saturating
    // conversion (cut toward zero), to a float kind rounded to single precision.
    void WriteNumber(eng::PrefStore& prefs, double value) const;

    // Every property, in the order of the list.
    static std::span<const DataCtrlProperty> All();
    static const DataCtrlProperty* Find(std::string_view name);
};

const char* StoreKindName(StoreKind kind);
