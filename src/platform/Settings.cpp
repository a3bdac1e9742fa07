/*
 * Checks setting values against a table of declarations and stores the accepted ones as overrides
 * by key; a key without an override has no entry in that store. Both Set overloads refuse what an
 * entry does not take and give each accepted change a new revision number. Load passes the values
 * of a JSON file through those same overloads, so they meet the same limits as values set in code,
 * and it writes a file of defaults if none exists.
 */
#include "platform/Settings.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "platform/Log.h"
#include "platform/NumberText.h"

namespace eng {

namespace {

using Json = nlohmann::ordered_json;

std::string Quoted(std::string_view s) { return "'" + std::string(s) + "'"; }

// A finite number is within reach of the entry; ints also have to be whole.
bool Fits(const SettingDecl& decl, double value) {
    // Infinity needs its own test because an entry may have an infinite bound, and NaN because it
    // would pass both comparisons.
    if (!std::isfinite(value) || value < decl.min || value > decl.max) return false;
    switch (decl.type) {
        case SettingType::Bool: return value == 0.0 || value == 1.0;
        case SettingType::Int: return value == std::trunc(value);
        case SettingType::Number: return true;
        case SettingType::Text: return false;
    }
    return false;
}

std::string NumberForm(double v) { return NumberText::Shortest(v); }

// What an entry takes, for the notice about a value it does not.
std::string Expected(const SettingDecl& decl) {
    const bool bounded = std::isfinite(decl.min) || std::isfinite(decl.max);
    std::string range;
    if (bounded) {
        range = " from " + (std::isfinite(decl.min) ? NumberForm(decl.min) : std::string("-inf")) +
                " to " + (std::isfinite(decl.max) ? NumberForm(decl.max) : std::string("inf"));
    }
    switch (decl.type) {
        case SettingType::Bool: return "true or false";
        case SettingType::Int: return "a whole number" + range;
        case SettingType::Number: return "a number" + range;
        case SettingType::Text: return "a text";
    }
    return "?";
}

Json DefaultOf(const SettingDecl& decl) {
    switch (decl.type) {
        case SettingType::Bool: return decl.fallback != 0.0;
        // As an integer the value is written as 3, where a double would appear as 3.0.
        case SettingType::Int: return static_cast<std::int64_t>(decl.fallback);
        case SettingType::Number: return decl.fallback;
        case SettingType::Text: return std::string(decl.text);
    }
    return nullptr;
}

}  // namespace

Settings::Settings(std::span<const SettingDecl* const> table)
    : table_(table.begin(), table.end()) {}

const SettingDecl* Settings::Find(std::string_view key) const {
    for (const SettingDecl* decl : table_) {
        if (decl->key == key) return decl;
    }
    return nullptr;
}

std::uint64_t Settings::NextRevision() {
    // One counter serves every Settings object, so a change in one never gets the same number as a
    // change in another.
    static std::uint64_t next = 0;
    return ++next;
}

const Settings::Value* Settings::Override(std::string_view key) const {
    if (values_.empty()) return nullptr;
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

bool Settings::Set(std::string_view key, double value) {
    const SettingDecl* decl = Find(key);
    // A refused value leaves the earlier override and the revision as they were. Text entries are
    // turned down here too, since Fits accepts no number for them.
    if (!decl || !Fits(*decl, value)) return false;
    values_[std::string(key)] = Value{value, {}};
    revision_ = NextRevision();
    return true;
}

bool Settings::Set(std::string_view key, std::string_view text) {
    const SettingDecl* decl = Find(key);
    if (!decl || decl->type != SettingType::Text) return false;
    values_[std::string(key)] = Value{0.0, std::string(text)};
    revision_ = NextRevision();
    return true;
}

std::string Settings::DefaultsJson() const {
    Json out = Json::object();
    for (const SettingDecl* decl : table_) out[std::string(decl->key)] = DefaultOf(*decl);
    return out.dump(4) + "\n";
}

void Settings::Load(const std::filesystem::path& file, std::vector<std::string>& notices) {
    const std::string where = file.string();
    auto report = [&](const std::string& text) {
        const std::string line = where + ": " + text;
        Log::Warning("settings: " + line);
        notices.push_back(line);
    };

    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        // A first run: the defaults go into the file so there is something to edit.
        if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
        // Written under a temporary name and then renamed, so a failed write does not leave a
        // partial file that the next start would read as the settings.
        const std::filesystem::path temp = file.string() + ".new";
        {
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out << DefaultsJson();
            // A file that could not be opened also ends up here, as the stream is then already in
            // a failed state.
            if (!out.flush()) {
                report("cannot be written; the defaults are used");
                std::filesystem::remove(temp, ec);
                return;
            }
        }
        std::filesystem::rename(temp, file, ec);
        if (ec) {
            report("cannot be written (" + ec.message() + "); the defaults are used");
            std::filesystem::remove(temp, ec);
        }
        return;
    }

    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Catches a file that did not open. An empty one gets past this, because the failed copy marks
    // text and not in, and is turned down below as not an object.
    if (!in) {
        report("cannot be read; the defaults are used");
        return;
    }
    const Json json = Json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
    // With exceptions off, malformed JSON gives a discarded value, which is not an object either.
    if (!json.is_object()) {
        report("is not a JSON object of settings; the defaults are used");
        return;
    }
    for (const auto& [key, value] : json.items()) {
        const SettingDecl* decl = Find(key);
        if (!decl) {
            report("unknown setting " + Quoted(key) + " is ignored");
            continue;
        }
        bool taken = false;
        if (decl->type == SettingType::Text) {
            taken = value.is_string() && Set(key, value.get<std::string>());
        } else if (decl->type == SettingType::Bool) {
            taken = value.is_boolean() && Set(key, value.get<bool>() ? 1.0 : 0.0);
        } else {
            // Within its range, an Int entry takes 2.0 as well as 2, but not 2.5 or a quoted "2".
            taken = value.is_number() && Set(key, value.get<double>());
        }
        if (!taken) {
            report(Quoted(key) + " must be " + Expected(*decl) + ", not " + value.dump() +
                   "; the default " + DefaultOf(*decl).dump() + " is used");
        }
    }
}

}  // namespace eng
