#include "play/DamageTextMove.h"

#include <cmath>

#include "core/DataCtrl.h"
#include "platform/Engine.h"
#include "platform/NumberText.h"
#include "platform/Text.h"

namespace {

constexpr eng::Color kCriticalColor{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
constexpr eng::Color kFeverColor{173.0f / 255.0f, 94.0f / 255.0f, 1.0f, 1.0f};
constexpr int kCriticalSizeBoost = 20;

std::string Part(double v) { return eng::NumberText::Grouped(v); }
std::string Part(std::int64_t v) { return eng::NumberText::Grouped(static_cast<double>(v)); }

}  // namespace

std::string DamageTextMove::DamageString(double power, std::int32_t buffPower,
                                         std::int32_t skillPower, std::int32_t glovesBuff,
                                         float criticalPower, bool critical, bool fever) {
    double x = power * static_cast<double>(buffPower) * static_cast<double>(skillPower) *
               static_cast<double>(glovesBuff);
    if (critical) x *= static_cast<double>(criticalPower);
    if (fever) x *= 2.0;
    // A critical multiplier such as 1.1f is not exact; the nearest whole number hides it.
    const double d = std::round(x);

    // Below a million, and anything that is not a number at all, is written whole.
    if (!(d >= 1e6) || !std::isfinite(d)) return "-" + Part(d);
    if (d < 1e12) {
        // Whole and below 10^12: exact in 64 bits.
        const auto n = static_cast<std::int64_t>(d);
        constexpr std::int64_t kM = 1'000'000;
        constexpr std::int64_t kB = 1'000'000'000;
        if (n < kB) return "-" + Part(n / kM) + "M " + Part(n % kM);
        return "-" + Part(n / kB) + "B " + Part(n % kB / kM) + "M " + Part(n % kM);
    }
    // The leading part has no upper bound, so the split stays in double precision; the
    // parts are cut, never carried up.
    return "-" + Part(std::trunc(d / 1e12)) + "T " + Part(std::trunc(std::fmod(d, 1e12) / 1e9)) +
           "B " + Part(std::trunc(std::fmod(d, 1e9) / 1e6)) + "M " + Part(std::fmod(d, 1e6));
}

void DamageTextMove::Start() {
    rb = GetComponent<eng::Rigidbody2D>();
    if (rb) rb->AddForce({0.0f, 10.0f}, eng::ForceMode2D::Force);
    engine().Destroy(gameObject(), 2.0);

    text_ = GetComponentInChildren<eng::Text>(true);
    const DataCtrl* d = DataCtrl::dataCtrl.get();
    if (!text_ || !d) return;
    const bool critical = d->isCritical() == 1;
    const bool fever = d->isFever() == 1;
    text_->text = DamageString(d->power(), d->BuffPower(), d->skillPower(), d->glovesBuff(),
                               d->criticalPower(), critical, fever);
    if (critical) {
        text_->fontSize += kCriticalSizeBoost;
        text_->color = kCriticalColor;
    } else if (fever) {
        text_->color = kFeverColor;
    }
}

void DamageTextMove::Update() {
    // Fades out in one second; the alpha keeps falling past zero, which draws the same.
    if (text_) text_->color.a -= engine().deltaTime();
}
