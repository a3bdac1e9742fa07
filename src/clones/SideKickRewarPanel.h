#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Text.h"

// The panel a tapped sidekick opens: ten breaks' worth of gold of the furthest unlocked
// thing, three times over for a rewarded video or once for 10 gems.
class SideKickRewarPanel : public eng::Component {
    ENG_COMPONENT(SideKickRewarPanel)
public:
    static constexpr double kTutorialReward = 500000.0;
    static constexpr double kBreaksWorth = 10.0;
    static constexpr double kVideoTimes = 3.0;
    static constexpr int kVideoCoins = 10;
    static constexpr int kGemPrice = 10;

    SideKickRewarPanel() { SkipUpdates(); }

    eng::Ref<eng::GameObject> SideKickRewardPanel;
    eng::Ref<eng::Text> sideKickRewardText;
    double sideKickGoldReward = 0.0;
    double sideKickGivenGoldReward = 0.0;
    // The video button's one-press guard: 1 armed, 0 used.
    int btnClickNum = 1;

    // Works out the reward and shows the panel (true) or hides it (false).
    void SideKickRewardPanel_Update(bool test);
    void ShowRewardAds();
    void RewardedResult(bool success);
    void GetSideKickAdsReward();
    void GetSideKickAdsRewardSkipped();
    void GetSideKickBuyWithGemReward();
    // The close button.
    void ClosePanel();

    static void BindMethods(eng::MethodBinder<SideKickRewarPanel>& b);

private:
    void SideKickGoldRewardCalculrate();
};
