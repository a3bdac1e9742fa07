#pragma once

#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Text.h"

// The meditation offer: its button opens a panel that pays 10 gems for watching a
// rewarded video, after which a cool time in seconds counts down (stored at every step).
class AdsMeditationManager : public eng::Component {
    ENG_COMPONENT(AdsMeditationManager)
public:
    static constexpr int kGems = 10;

    eng::Ref<eng::GameObject> AdsMeditationPanel;
    // The meditation button's caption, rewritten every frame.
    eng::Ref<eng::Text> AdsMeditationText;
    // The offer's one-press guard: 1 while the panel waits for its watch or cancel press.
    int btnClickNum = 0;

    void Start() override;
    void Update() override;

    void AdsMeditationClick();
    void ShowRewardAds();
    void MeditationCancleBtn();
    void RewardedResult(bool success);
    void MeditationOKBtn();
    void MeditationSkipped();
    void UpdateMeditationBtnText();

    // The button's caption for a cool time of `seconds`.
    static std::string CoolTimeCaption(int seconds);

    static void BindMethods(eng::MethodBinder<AdsMeditationManager>& b);

private:
    eng::Routine MeditatoinCoolTimeCount();
    // Both outcomes of an offer end so: the panel closed and the cool time restarted.
    void EndOffer();

    bool captionShown_ = false;
    int captionCoolTime_ = 0;
    // The store's revision the cool time was last read at.
    std::uint64_t coolTimeReadAt_ = 0;
};
