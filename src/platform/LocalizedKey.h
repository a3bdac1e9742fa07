#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Localization.h"

namespace eng {

// A localisation key read every frame: its text is looked up again only when the
// texts change (another language) or another table is asked, so a line rebuilt each
// frame hashes no key. Keep it as a member of the component that asks.
class LocalizedKey {
public:
    constexpr explicit LocalizedKey(std::string_view key) : key_(key) {}
    std::string_view key() const { return key_; }

    const std::string& Get(Localization& texts) const {
        if (&texts != texts_ || texts.Revision() != revision_ || !text_) {
            text_ = &texts.Get(key_);
            texts_ = &texts;
            revision_ = texts.Revision();
        }
        return *text_;
    }

private:
    std::string_view key_;
    mutable const Localization* texts_ = nullptr;
    mutable std::uint64_t revision_ = 0;
    mutable const std::string* text_ = nullptr;
};

}  // namespace eng
