#include "core/ShortAmountText.h"

#include <array>
#include <string_view>

#include "platform/NumberText.h"

namespace {

struct Unit {
    double size;
    std::string_view suffix;
};

// Largest first, so the first unit the amount reaches is the one it is written in.
constexpr std::array<Unit, 8> kUnits = {{
    {1e27, "ee"},
    {1e24, "dd"},
    {1e21, "cc"},
    {1e18, "bb"},
    {1e15, "aa"},
    {1e12, "T"},
    {1e9, "B"},
    {1e6, "M"},
}};

}  // namespace

std::string ShortAmountText(double v) {
    for (const Unit& unit : kUnits) {
        if (!(v >= unit.size)) continue;
        std::string text = eng::NumberText::Fixed(v / unit.size, 1);
        if (text.size() >= 2 && text.compare(text.size() - 2, 2, ".0") == 0)
            text.resize(text.size() - 2);
        text += unit.suffix;
        return text;
    }
    return eng::NumberText::Grouped(v);
}
