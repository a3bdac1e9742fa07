#include "play/RewardTextMove.h"

#include "core/AudioManager.h"
#include "core/BigNumberText.h"
#include "core/DataCtrl.h"
#include "platform/Engine.h"
#include "platform/Text.h"

namespace {
// Slower than the damage number: the reward stays readable for about 1.4 s.
constexpr float kFadePerSecond = 0.7f;
}  // namespace

void RewardTextMove::Start() {
    rb = GetComponent<eng::Rigidbody2D>();
    if (rb) rb->AddForce({0.0f, 10.0f}, eng::ForceMode2D::Force);
    engine().Destroy(gameObject(), 2.0);
    text_ = GetComponentInChildren<eng::Text>(true);
    WriteAmount();
}

void RewardTextMove::WriteAmount() {
    DataCtrl* d = DataCtrl::dataCtrl.get();
    if (!text_ || !d) return;
    // Unknown values of the two gold-bar flags write nothing: the template's text stays.
    if (const int mode = d->goldBarMode(); mode != 0) {
        if (mode == 1) text_->text = "+" + BigNumberText(d->goldBarTouchReward());
    } else if (const int waiting = d->goldBarRewardActive(); waiting != 0) {
        if (waiting == 1) {
            text_->text = "+" + BigNumberText(d->goldBarReward());
            if (AudioManager* a = AudioManager::audioManager.get()) a->EffectCoinsPlay();
            d->goldBarRewardActive(0);
        }
    } else {
        text_->text = "+" + BigNumberText(d->reward());
    }
}

void RewardTextMove::Update() {
    if (text_) text_->color.a -= kFadePerSecond * engine().deltaTime();
}
