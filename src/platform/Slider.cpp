#include "platform/Slider.h"

#include <cmath>

namespace eng {

float Slider::Clamp(float v) const {
    // A NaN written to a meter would draw nothing and compare false forever: hold it
    // at the minimum like any other value out of range.
    if (std::isnan(v)) v = min_;
    // Lower bound first, as a reversed range (min above max) must still give one answer.
    if (v < min_) {
        v = min_;
    } else if (v > max_) {
        v = max_;
    }
    if (wholeNumbers_) v = std::nearbyint(v);  // halves to even
    return v;
}

void Slider::Set(float v, bool notify) {
    const float clamped = Clamp(v);
    if (clamped == value_) return;
    value_ = clamped;
    if (notify) FireBindings(onValueChanged, Arg{value_});
}

void Slider::SetMinValue(float v) {
    if (v == min_) return;
    min_ = v;
    Set(value_, true);
}

void Slider::SetMaxValue(float v) {
    if (v == max_) return;
    max_ = v;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
    if (whole == wholeNumbers_) return;
    wholeNumbers_ = whole;
    Set(value_, true);
}

float Slider::normalizedValue() const {
    if (max_ == min_) return 0.0f;
    const float t = (value_ - min_) / (max_ - min_);
    return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
}

void Slider::SetNormalizedValue(float t) {
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    SetValue(min_ + (max_ - min_) * t);
}

}  // namespace eng
