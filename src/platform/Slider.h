#pragma once

#include <vector>

#include "platform/Binding.h"
#include "platform/Component.h"

namespace eng {

// A meter or slider: a single-precision value held within [minValue, maxValue].
// Changing either bound re-clamps the value.
class Slider final : public Component {
    ENG_COMPONENT(Slider)
public:
    Slider() { SkipUpdates(); }

    float value() const { return value_; }
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    bool wholeNumbers() const { return wholeNumbers_; }

    // Sets the held value and fires onValueChanged when it changed.
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetWholeNumbers(bool whole);
    // 0 at the minimum, 1 at the maximum (0 when the range is empty).
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    bool interactable = true;
    std::vector<Binding> onValueChanged;  // called with the new value when passValue is set

    bool ReceivesPointer(PointerKind) const override { return interactable; }
    void OnCloned(const CloneMap& map) override { RemapBindings(onValueChanged, map); }

private:
    float Clamp(float v) const;
    void Set(float v, bool notify);

    float value_ = 0.0f;
    float min_ = 0.0f;
    float max_ = 1.0f;
    bool wholeNumbers_ = false;
};

}  // namespace eng
