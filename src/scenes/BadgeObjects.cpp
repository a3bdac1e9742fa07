#include "scenes/BadgeObjects.h"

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

    e.CreateObject("DoubleBreakManager").AddComponent<DoubleBreakManager>();
    e.CreateObject("DoubleRewardManager").AddComponent<DoubleRewardManager>();
}

}  // namespace scenes
