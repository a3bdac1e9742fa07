#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace eng {

// The text shown for a key in the current language. Each language has one file,
// `<dir>/<Language>.json`: a flat JSON object of key -> UTF-8 text.
//
// A key with no text shows as the key itself, so a missing translation is visible on
// screen but never breaks it; it is logged once per key and language, not every frame.
//
// Main thread only: Get caches the keys it could not find.
class Localization {
public:
    // Loads English, the starting language; with no English file every key shows as itself.
    explicit Localization(std::filesystem::path dir);

    // The languages the game offers, by the names used for their files.
    static const std::array<std::string_view, 10>& Languages();

    // Makes `language` current and loads its file. A language that is not one of
    // Languages(), or a file that cannot be read or is not an object of texts, is refused:
    // the error is logged, the current language and its texts stay, and false is returned.
    // A language whose file does not exist is accepted with no texts (a warning is logged),
    // so the game keeps running and shows the keys.
    bool SetLanguage(std::string_view language);

    const std::string& CurrentLanguage() const { return language_; }
    // Moves on whenever the texts change (a language is made current), so a line built
    // from texts can be kept while it stays.
    std::uint64_t Revision() const { return revision_; }

    // The text for `key` in the current language, or the key itself when there is none.
    // The reference stays valid until the language is next changed.
    const std::string& Get(std::string_view key);
    // The text for `key` in the current language, or nullptr when there is none; nothing
    // is logged, for texts that simply leave a missing piece out.
    const std::string* Find(std::string_view key) const;

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept {
            return std::hash<std::string_view>{}(key);
        }
    };
    // Transparent lookup: asking for a key every frame allocates nothing.
    using Table = std::unordered_map<std::string, std::string, KeyHash, std::equal_to<>>;

    std::filesystem::path dir_;
    std::string language_;
    Table texts_;
    // Keys asked for but absent, each mapped to itself so Get can return a lasting reference.
    Table missing_;
    std::uint64_t revision_ = 0;
};

}  // namespace eng
