#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// The one text form of a moment: ISO-8601 in UTC to whole seconds,
// "2026-01-01T00:00:00Z", the same on every device whatever its language or region.
// Years 1 to 9999. Moments are whole seconds since 1970-01-01T00:00:00Z.
class UtcText {
public:
    // 0001-01-01T00:00:00Z, the earliest moment the form holds.
    static constexpr std::int64_t kZeroDate = -62135596800;
    static constexpr std::string_view kZeroDateText = "0001-01-01T00:00:00Z";

    // Room for one text, so code that writes a moment every few seconds allocates nothing.
    using Buffer = std::array<char, 32>;

    // The text of `seconds`; a moment outside years 1 to 9999 is held at the nearest end.
    static std::string Format(std::int64_t seconds);
    // The same, written into `out`; the view points into it.
    static std::string_view Format(std::int64_t seconds, Buffer& out);
    // The moment a text names; nullopt for anything but exactly this form with a real
    // date and time of day.
    static std::optional<std::int64_t> Parse(std::string_view text);
};

}  // namespace eng
