#include "scenes/TutorialObjects.h"

#include <array>
#include <string>

#include "frontend/TutorialManager.h"
#include "platform/Button.h"
#include "platform/ScrollView.h"
#include "platform/Slider.h"
#include "scenes/SceneKit.h"
#include "things/ThingCatalog.h"

namespace scenes {

namespace {

using Ref = eng::Ref<eng::GameObject>;

// The home screen's objects the tutorial locks, shows and hides: each by the name the
// tutorial knows it by and the object of this scene that plays the part (nullptr: none
// does yet, and every step skips it).
struct Role {
    const char* role;
    const char* object;
};
constexpr std::array<Role, 5> kRightButtons = {{
    {"rightPanel_1_GiftButton", "AchievementButton"},
    {"rightPanel_2_ExchangeButton", "ExchangeButton"},
    {"rightPanel_3_GoldBarButton", "GoldBarButton"},
    {"rightPanel_4_BackgroundButton", "BackgroundButton"},
    {"rightPanel_5_RewardedAdsButton", "AdsMeditationButton"},
}};
// The left column is the buff panel with the map button beside it.
constexpr std::array<Role, 10> kLeftButtons = {{
    {"leftPanel_1_ShopButton", "ShopButton"},
    {"leftPanel_2_MapButton", "MapButton"},
    {"leftPanel_3_ToggleBuffButton", "FoldBtn"},
    {"leftPanel_4_AutoBreak60Button", "BuffAutoInfinityBtn"},
    {"leftPanel_5_AutoBreak10Button", "BuffAutoBoxPickingBtn"},
    {"leftPanel_6_AutoBreak1Button", nullptr},
    {"leftPanel_7_Power100Button", "BuffPowerYUZBtn"},
    {"leftPanel_8_Power10Button", "BuffPower500Btn"},
    {"leftPanel_9_Power5Button", "BuffPower100Btn"},
    {"leftPanel_10_Power2Button", "BuffPower10Btn"},
}};
constexpr std::array<const char*, 7> kTopButtons = {
    "topPanel_0_ProfileButton", "topPanel_0_CharFrameButton", "topPanel_0_CharButton",
    "topPanel_0_FrameButton",   "topPanel_1_PowerButton",     "topPanel_2_GemButton",
    "topPanel_3_GoldButton"};

// The four bottom locks and the buttons of this home screen they cover: the hand
// upgrades' menu button, the hand's HP and recovery rows in its panel, the clones' menu
// button.
struct BottomLock {
    const char* lock;
    const char* button;
};
constexpr std::array<BottomLock, 4> kBottomLocks = {{
    {"bottomPanel_1_PowerButton_LockImg", "HandUpgradeButton"},
    {"bottomPanel_2_HealthButton_LockImg", "HandHpUpgradeButton"},
    {"bottomPanel_3_RecoveryButton_LockImg", "HandHpRestoreUpgradeButton"},
    {"bottomPanel_4_CloneButton_LockImg", "CloneUpgradeButton"},
}};

// The buttons that lead the tutorial on, and the hook each calls.
struct Hook {
    const char* button;
    const char* method;
};
// The clones' menu button is the exercise button: opening the clones ends the tutorial.
constexpr std::array<Hook, 9> kHooks = {{
    {"MapButton", "ButtonMapClicked"},
    {"BuffPower500Btn", "Buttonx10PowerClicked"},
    {"ChallengeButton", "ButtonChallengeClicked"},
    {"RewardButton", "ButtonClaimRewardFromClhallengeWinClicked"},
    {"VideoRewardButton", "ButtonClaimRewardFromClhallengeWinClicked"},
    {"SideKickWatchAdButton", "Button3XSamuraiPanelClicked"},
    {"SideKickGemButton", "Button3XSamuraiPanelClicked"},
    {"Clone1BuyButton", "ButtonBuyCloneClicked"},
    {"CloneUpgradeButton", "ButtonExerciseClicked"},
}};

// A lock over `button`: a sibling drawn after it that covers it and takes its taps,
// hidden until the tutorial shows it.
eng::GameObject* LockOver(eng::Engine& e, eng::GameObject* button, std::string name) {
    if (!button) return nullptr;
    auto& lock = Node(e, button->parent(), std::move(name), button->rect);
    Panel(lock, {0.0f, 0.0f, 0.0f, 0.6f}, "lock");
    lock.SetActive(false);
    return &lock;
}

}  // namespace

void AddTutorial(eng::Engine& e) {
    TutorialManager* tutorial = e.FindObjectOfType<TutorialManager>(true);
    if (!tutorial) return;
    TutorialManager& t = *tutorial;

    // The overlay over everything, passing taps through: only the finger and hint show.
    auto& canvas = CanvasRoot(e, "TutorialCanvas");
    canvas.SetActive(false);
    t.tutorialCanvas = &canvas;

    struct Marker {
        const char* name;
        eng::Vec2 at;
        Ref TutorialManager::*field;
    };
    const std::array<Marker, 6> markers = {{
        {"posDefaultFingerObj", {330, 520}, &TutorialManager::posDefaultFingerObj},
        {"posPowerButton", {90, 1150}, &TutorialManager::posPowerButton},
        {"posMapButton", {40, 520}, &TutorialManager::posMapButton},
        {"posChallengeButton", {330, 900}, &TutorialManager::posChallengeButton},
        {"posx10PowerButton", {40, 820}, &TutorialManager::posx10PowerButton},
        {"posBuyCloneButton", {580, 1150}, &TutorialManager::posBuyCloneButton},
    }};
    for (const Marker& m : markers) t.*m.field = &Node(e, &canvas, m.name, {m.at.x, m.at.y, 0, 0});

    auto& finger = Node(e, &canvas, "TutorialFinger", {330, 520, 90, 110});
    Panel(finger, {1.0f, 1.0f, 1.0f, 1.0f}, "tutorial_finger").raycastTarget = false;
    finger.SetActive(false);
    t.fingerObject = &finger;

    auto& info = Node(e, &canvas, "TutorialInfo", {40, 180, 640, 150});
    Panel(info, {0.0f, 0.0f, 0.0f, 0.75f}).raycastTarget = false;
    auto& infoText = Node(e, &info, "Text", {16, 10, 608, 130});
    t.tutorialInfoText = &FitsBox(Label(infoText, "", 36), 18);
    info.SetActive(false);
    t.tutorialInfoObject = &info;
}

void HookTutorial(eng::Engine& e) {
    TutorialManager* tutorial = e.FindObjectOfType<TutorialManager>(true);
    if (!tutorial) return;
    TutorialManager& t = *tutorial;

    // What the tutorial locks and unlocks, where the scene has it.
    auto find = [&](const char* name) { return name ? e.FindAny(name) : nullptr; };
    t.rightPanel = e.FindAny("rightPanel");
    t.leftPanel = e.FindAny("BuffPanel");
    for (std::size_t i = 0; i < kRightButtons.size(); ++i)
        t.rightPanelButtons[i] = find(kRightButtons[i].object);
    for (std::size_t i = 0; i < kLeftButtons.size(); ++i) {
        eng::GameObject* button = find(kLeftButtons[i].object);
        t.leftPanelButtons[i] = button;
        t.leftPanelLockImgs[i] =
            LockOver(e, button, std::string(kLeftButtons[i].role) + "_LockImg");
    }
    for (std::size_t i = 0; i < kTopButtons.size(); ++i)
        t.topPanelButtons[i] = e.FindAny(kTopButtons[i]);
    for (std::size_t i = 0; i < kBottomLocks.size(); ++i) {
        eng::GameObject* lock = e.FindAny(kBottomLocks[i].lock);
        if (!lock) lock = LockOver(e, e.FindAny(kBottomLocks[i].button), kBottomLocks[i].lock);
        t.bottomPanelLockImgs[i] = lock;
    }
    t.mapPanel_ItemInfoPanelLockImg = e.FindAny("mapPanel_ItemInfoPanelLockImg");
    if (eng::GameObject* scroll = e.FindAny("mapPanel_ScrollView")) {
        t.mapPanel_ScrollView = scroll->GetComponent<eng::ScrollView>();
    }
    t.mapPanel_CloseButton = e.FindAny("IslandMap/TitleBar/CloseButton");
    t.sideKickRewardPanelCloseButton = e.FindAny("SideKickCloseButton");
    t.sideKickRewardPanelWatchAdButton = e.FindAny("SideKickWatchAdButton");
    // The challenge button gives a run up.
    t.challengeGiveUpButton = e.FindAny("ChallengeButton");
    if (eng::GameObject* hand = e.FindAny("HandHpSlider"))
        t.handHpSlider = hand->GetComponent<eng::Slider>();

    // The map's challenge-ready buttons start the run the tutorial asks for.
    for (int k = 2; k <= ThingCatalog::kCount; ++k) {
        eng::GameObject* ready = e.FindAny(
            (k < 10 ? "ChallangeReadyButton0" : "ChallangeReadyButton") + std::to_string(k));
        if (!ready) continue;
        if (auto* button = ready->GetComponent<eng::Button>())
            button->OnClick(t, "ButtonChallengeClicked");
    }
    for (const Hook& hook : kHooks) {
        eng::GameObject* go = e.FindAny(hook.button);
        if (!go) continue;
        if (auto* button = go->GetComponent<eng::Button>()) button->OnClick(t, hook.method);
    }
}

}  // namespace scenes
