#include "scenes/BadgeObjects.h"

#include "clones/Clone.h"
#include "clones/CloneManager.h"
#include "clones/ClonePrices.h"
#include "platform/GameObject.h"
#include "scenes/SceneKit.h"
#include "upgrades/CallIconManager.h"
#include "upgrades/DoubleBreakManager.h"
#include "upgrades/DoubleRewardManager.h"

namespace scenes {

namespace {

constexpr float kBadgeSize = 28.0f;
constexpr eng::Color kBadgeColour{0.92f, 0.16f, 0.16f, 1.0f};

// A dot at the top right corner of a button, hidden until its rule shows it. Without
// the button there is no badge.
eng::Ref<eng::GameObject> Badge(eng::Engine& e, const char* button) {
    eng::GameObject* host = e.FindAny(button);
    if (!host) return {};
    auto& badge =
        Node(e, host, "CallIcon", {host->rect.w - kBadgeSize - 2, 2, kBadgeSize, kBadgeSize});
    Panel(badge, kBadgeColour).raycastTarget = false;
    badge.SetActive(false);
    return &badge;
}

}  // namespace

void AddMenuBadges(eng::Engine& e) {
    auto& badges = e.CreateObject("CallIconManager").AddComponent<CallIconManager>();
    badges.CallIconForAchieve = Badge(e, "AchievementButton");
    badges.CallIconForChallange = Badge(e, "MapButton");
    badges.CallIconForClone = Badge(e, "CloneUpgradeButton");
    badges.callIconForExchangeImg = Badge(e, "ExchangeButton");
    badges.CallIconForThing = Badge(e, "ItemUpgradeButton");
    badges.CallIconForUpgrade = Badge(e, "HandUpgradeButton");
    // The clone badge follows the clones the clone manager shows and their prices.
    if (auto* clones = e.FindObjectOfType<CloneManager>()) {
        for (std::size_t i = 0; i < badges.Clones.size(); ++i) {
            if (Clone* clone = clones->Clones[i].get()) badges.Clones[i] = &clone->gameObject();
        }
    }
    const ClonePrices prices = ClonePrices::FromSettings(e.settings());
    for (std::size_t i = 0; i < badges.clonePrice.size(); ++i) {
        badges.clonePrice[i] = prices.clonePrice[i];
    }

    e.CreateObject("DoubleBreakManager").AddComponent<DoubleBreakManager>();
    e.CreateObject("DoubleRewardManager").AddComponent<DoubleRewardManager>();
}

}  // namespace scenes
