#pragma once

#include <cstdint>
#include <filesystem>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/StringMap.h"

namespace eng {

enum class SettingType { Bool, Int, Number, Text };

// One entry of a settings table: its key in the file, its type, its default and, for
// numbers, the values it may take (inclusive). Declared once by the game as a constant
// (see Setting<T>); the table lists those constants.
struct SettingDecl {
    std::string_view key;
    SettingType type = SettingType::Int;
    double fallback = 0.0;  // Bool (0 or 1), Int and Number
    std::string_view text;  // Text
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
};

// A typed settings key with its default: Setting<bool>, Setting<int>, Setting<double> or
// Setting<std::string_view>. Read through Settings::Get, which returns the same type.
template <class T>
struct Setting : SettingDecl {
    static_assert(std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, double> ||
                      std::is_same_v<T, std::string_view>,
                  "a setting is a bool, an int, a double or a text");

    constexpr Setting(std::string_view key,
                      T fallbackValue) requires std::is_same_v<T, std::string_view>
        : SettingDecl{key,
                      SettingType::Text,
                      0.0,
                      fallbackValue,
                      -std::numeric_limits<double>::infinity(),
                      std::numeric_limits<double>::infinity()} {}
    constexpr Setting(std::string_view key, T fallbackValue) requires std::is_same_v<T, bool>
        : SettingDecl{key, SettingType::Bool, fallbackValue ? 1.0 : 0.0, {}, 0.0, 1.0} {}
    constexpr Setting(std::string_view key, T fallbackValue,
                      T lowest = std::numeric_limits<T>::lowest(),
                      T highest = std::numeric_limits<T>::max()) requires std::is_same_v<T, int> ||
        std::is_same_v<T, double>
        : SettingDecl{key,
                      std::is_same_v<T, int> ? SettingType::Int : SettingType::Number,
                      static_cast<double>(fallbackValue),
                      {},
                      static_cast<double>(lowest),
                      static_cast<double>(highest)} {}
};

// Values the game keeps out of its code: a flat JSON object in one file, keyed as the
// game's table declares. Every entry reads as its default until a file says otherwise.
// A value of the wrong type or outside its range, a key the table does not know, or a file
// that is not a JSON object is reported once, when the file is read, and the default
// stays; reading an entry never reports anything.
class Settings {
public:
    Settings() = default;
    explicit Settings(std::span<const SettingDecl* const> table);

    // Reads `file`; a missing file is written with every default (its folders made), so
    // there is a file to edit. A file that exists is never rewritten. Each problem is
    // logged as a warning and added to `notices` as a line for the player.
    void Load(const std::filesystem::path& file, std::vector<std::string>& notices);

    // The entry's value (its default when no file set it).
    template <class T>
    T Get(const Setting<T>& setting) const;

    // Sets an entry for this run only, as a file would; false (and nothing changes) when
    // the table does not have the key or the value is not one it may take.
    bool Set(std::string_view key, double value);
    bool Set(std::string_view key, std::string_view text);

    // Every entry of the table with its default, as the file is first written.
    std::string DefaultsJson() const;

    // Moves on with every change of an entry, and differs between any two tables: a value
    // read at one revision still holds while it stays.
    std::uint64_t Revision() const { return revision_; }

private:
    struct Value {
        double number = 0.0;
        std::string text;
    };

    const SettingDecl* Find(std::string_view key) const;
    const Value* Override(std::string_view key) const;

    std::vector<const SettingDecl*> table_;
    StringMap<Value> values_;  // only entries a file or Set changed
    std::uint64_t revision_ = NextRevision();

    static std::uint64_t NextRevision();
};

template <class T>
T Settings::Get(const Setting<T>& setting) const {
    const Value* v = Override(setting.key);
    if constexpr (std::is_same_v<T, std::string_view>) {
        return v ? std::string_view(v->text) : setting.text;
    } else if constexpr (std::is_same_v<T, bool>) {
        return (v ? v->number : setting.fallback) != 0.0;
    } else {
        return static_cast<T>(v ? v->number : setting.fallback);
    }
}

}  // namespace eng
