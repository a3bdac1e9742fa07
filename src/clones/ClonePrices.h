#pragma once

#include <array>
#include <cstdint>

namespace eng {
class Settings;
}

// The gold prices of clones 1 to 5, from the settings file.
struct ClonePrices {
    std::array<std::int32_t, 5> clonePrice{};

    static ClonePrices FromSettings(const eng::Settings& settings);
};
