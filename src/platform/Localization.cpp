/*
 * Loads one language's JSON table at a time and answers key lookups from it. A switch reads and
 * parses the whole file into a local table and replaces the members only once no check is left to
 * refuse it, so a refused switch keeps the previous texts in use. Lookups try the loaded texts
 * first, then the keys already found absent. Both tables belong to the current language and change
 * together, and the revision count tells holders of a returned reference that it has expired.
 */
#include "platform/Localization.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/Log.h"

namespace eng {

namespace {

constexpr std::array<std::string_view, 10> kLanguages = {
    "English", "Japanese", "Korean",     "Russian", "Turkish",
    "French",  "Italian",  "Portuguese", "Spanish", "German",
};

enum class FileState { Missing, Unreadable, Read };

// Missing is kept apart from Unreadable because SetLanguage accepts the first with no texts and
// refuses the second; `why` is filled only for Unreadable.
FileState ReadFile(const std::filesystem::path& path, std::string& text, std::string& why) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    // Tested before `ec`, which may also be set for a path that does not exist.
    if (status.type() == std::filesystem::file_type::not_found) return FileState::Missing;
    if (ec) {
        why = ec.message();
        return FileState::Unreadable;
    }
    // On some systems a directory opens as a stream without error and fails only when read, so the
    // type is checked first.
    if (status.type() != std::filesystem::file_type::regular) {
        why = "not a regular file";
        return FileState::Unreadable;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "cannot be opened";
        return FileState::Unreadable;
    }
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        why = "read failed";
        return FileState::Unreadable;
    }
    return FileState::Read;
}

}  // namespace

Localization::Localization(std::filesystem::path dir)
    : dir_(std::move(dir)), language_(kLanguages[0]) {
    // The result can be ignored: if the file is refused, language_ is already set and the table is
    // empty, so keys still show as themselves.
    SetLanguage(kLanguages[0]);
}

const std::array<std::string_view, 10>& Localization::Languages() { return kLanguages; }

bool Localization::SetLanguage(std::string_view language) {
    if (std::find(kLanguages.begin(), kLanguages.end(), language) == kLanguages.end()) {
        Log::Error("Localization: unknown language \"" + std::string(language) + "\"");
        return false;
    }
    const std::filesystem::path path = dir_ / (std::string(language) + ".json");
    const std::string where = "Localization: " + path.string() + ": ";

    std::string text;
    std::string why;
    Table texts;
    switch (ReadFile(path, text, why)) {
        case FileState::Missing:
            Log::Warning(where + "no such file; " + std::string(language) +
                         " keys will show as themselves");
            break;
        case FileState::Unreadable: Log::Error(where + why); return false;
        case FileState::Read: {
            nlohmann::json json;
            try {
                json = nlohmann::json::parse(text);
            } catch (const nlohmann::json::exception& e) {
                Log::Error(where + "not valid JSON: " + e.what());
                return false;
            }
            if (!json.is_object()) {
                Log::Error(where + "expected an object of key -> text, found " + json.type_name());
                return false;
            }
            texts.reserve(json.size());
            for (auto& [key, value] : json.items()) {
                if (!value.is_string()) {
                    // One bad entry should not cost the player every other text.
                    Log::Warning(where + "the value of \"" + key + "\" is " + value.type_name() +
                                 ", not text; skipped");
                    continue;
                }
                texts.insert_or_assign(key, std::move(value.get_ref<std::string&>()));
            }
            break;
        }
    }
    language_ = language;
    texts_ = std::move(texts);
    // A key absent from the old language may have a text in the new one, and the absence has to be
    // reported again per language.
    missing_.clear();
    // LocalizedKey holds pointers into the replaced tables; the new number makes it look its key
    // up again.
    ++revision_;
    return true;
}

const std::string& Localization::Get(std::string_view key) {
    if (auto it = texts_.find(key); it != texts_.end()) return it->second;
    if (auto it = missing_.find(key); it != missing_.end()) return it->second;
    // The once-key carries the language, so a key missing from several tables is reported
    // for each of them.
    Log::WarningOnce("Localization/" + language_ + "/" + std::string(key),
                     "Localization: no " + language_ + " text for \"" + std::string(key) + "\"");
    // Growing an unordered_map does not move its elements, so references returned earlier survive
    // this insert.
    return missing_.emplace(std::string(key), std::string(key)).first->second;
}

}  // namespace eng
