#include "scenes/ChallengeObjects.h"

#include <cstddef>
#include <string>

#include "core/GameSettings.h"
#include "modes/ChallangeMananger.h"
#include "modes/ChallengeTimeManager.h"
#include "platform/Animator.h"
#include "play/ClickScreen.h"
#include "scenes/SceneKit.h"
#include "things/ThingUpgrade.h"

namespace scenes {

namespace {

constexpr const char* kExtraTimeController = "AnimatorController/ExtraTimeButton";

// The button on the right of the play area, below the skill-speed button; the clock takes
// the break counter's place in a run, and the stage line sits on the left, above the
// player.
constexpr eng::Rect kButtonRect{540, 306, 166, 80};
constexpr eng::Rect kTimeRect{104, 172, 420, 56};
constexpr eng::Rect kStageRect{16, 300, 320, 84};
// The time slider above the hand meter, the extra-time button above its right end.
constexpr eng::Rect kSliderRect{60, 912, 600, 32};
constexpr eng::Rect kExtraTimeRect{540, 836, 160, 68};

constexpr eng::Color kPanelColour{0.10f, 0.08f, 0.14f, 1.0f};
constexpr eng::Color kYellow{1.0f, 0.9f, 0.2f, 1.0f};

eng::GameObject* Existing(eng::Engine& e, const char* name) { return e.FindAny(name); }

}  // namespace

void AddChallengeObjects(eng::Engine& e) {
    ChallangeMananger& cm = *e.Find("ChallangeMananger")->GetComponent<ChallangeMananger>();
    ClickScreen& cs = *e.Find("ClickScreen")->GetComponent<ClickScreen>();
    eng::GameObject& canvas = *e.FindAny("Canvas");
    eng::GameObject& overlay = *e.FindAny("Overlay");
    const eng::Settings& settings = e.settings();

    // The run's seconds per thing and the breaks before the map offers a run, as the
    // settings file has them.
    auto& times = e.CreateObject("ChallengeTimeManager").AddComponent<ChallengeTimeManager>();
    for (int k = 1; k <= ChallengeTimeManager::kTowns; ++k) {
        times.SetTimeLimit(
            k, settings.Get(GameSettings::challengeTimeLimits[static_cast<std::size_t>(k - 1)]));
    }
    // The scene's own panel: its static instance is set only when the scene wakes.
    eng::GameObject* thingsObject = e.Find("ThingUpgrade");
    if (ThingUpgrade* things =
            thingsObject ? thingsObject->GetComponent<ThingUpgrade>() : nullptr) {
        things->itemTresholdForChallenge = settings.Get(GameSettings::itemTresholdForChallenge);
        // The map's ready buttons of the next town are the other way into a run.
        for (const eng::Ref<eng::GameObject>& ready : things->ChallangeReadyButtons) {
            if (!ready) continue;
            auto* button = ready->GetComponent<eng::Button>();
            if (!button) button = &ready->AddComponent<eng::Button>();
            button->OnClick(cm, "ChallangeOn");
        }
    }

    // The play screen's own objects the run works on.
    const ClickScreen::Wiring& w = cs.wiring();
    cm.HandHpSlider = w.HandHpSlider;
    cm.FeverSlider = w.FeverSlider;
    cm.HpSlider = w.HpSlider;
    cm.ChallangeBGimage = w.ChallangeBGImage;
    if (w.DestroyCountUI) cm.DestroyCountText = &w.DestroyCountUI->gameObject();
    cm.BottomPanel = Existing(e, "BottomMenu");
    cm.GoldBarButton = Existing(e, "GoldBarButton");
    cm.BGsButton = Existing(e, "BackgroundButton");
    cm.shopButton = Existing(e, "ShopButton");
    cm.giftButton = Existing(e, "AchievementButton");
    cm.exchangeButton = Existing(e, "ExchangeButton");

    // The start panel: the countdown and what the run asks. It holds off taps on the
    // board until the clock starts; the challenge button and the extra-time button come
    // after it, over its blocker, so a run can be given up or timed from its start.
    auto& start = ModalPanel(e, canvas, "ChllangeStartPanel", {110, 400, 500, 380}, kPanelColour);
    auto& countdown = Node(e, &start, "StartTimeText", {20, 30, 460, 150});
    Label(countdown, "", 110, kYellow);
    cm.StartTimeText = &countdown;
    auto& instruction = Node(e, &start, "StartText", {20, 200, 460, 150});
    cm.StartText = &FitsBox(Label(instruction, "", 32));
    cm.ChllangeStartPanel = &start;

    // The challenge button: its caption says what a press does now (start, wait, give
    // up); the frame around it shows while a run is on.
    auto& glow =
        Node(e, &canvas, "ChallengeRunFrame",
             {kButtonRect.x - 6, kButtonRect.y - 6, kButtonRect.w + 12, kButtonRect.h + 12});
    Panel(glow, {0.9f, 0.15f, 0.1f, 1.0f}).raycastTarget = false;
    glow.SetActive(false);
    cm.challangeButton = &glow;
    auto& button = Node(e, &canvas, "ChallengeButton", kButtonRect);
    Panel(button, {0.55f, 0.12f, 0.12f, 1.0f}, "btn_base");
    button.AddComponent<eng::Button>().OnClick(cm, "ChallangeOn");
    auto& caption = Node(e, &button, "Text", {4, 0, kButtonRect.w - 8, kButtonRect.h});
    cm.ChallangeText = &FitsBox(Label(caption, "", 26));

    // The clock and the stage line, shown during a run only.
    auto& clock = Node(e, &canvas, "ChallengeTimeText", kTimeRect);
    FitsBox(Label(clock, "", 40)).align = eng::TextAlign::Left;
    clock.SetActive(false);
    cm.TimeText = &clock;
    auto& stage = Node(e, &canvas, "ChallengeStageText", kStageRect);
    FitsBox(Label(stage, "", 28)).align = eng::TextAlign::Left;
    stage.SetActive(false);
    cm.StageText = &stage;

    // The time slider and the extra-time button with its lock and attention animation.
    auto& sliderFrame = Node(e, &canvas, "ChallengeTimeSlider", kSliderRect);
    Panel(sliderFrame, {0.0f, 0.0f, 0.0f, 0.5f}).raycastTarget = false;
    sliderFrame.SetActive(false);
    cm.TimeSlider = &sliderFrame;
    auto& remain =
        Node(e, &sliderFrame, "RemainTimeSlider", {4, 4, kSliderRect.w - 8, kSliderRect.h - 8});
    Panel(remain, {0.95f, 0.75f, 0.2f, 1.0f}).raycastTarget = false;
    auto& remainSlider = remain.AddComponent<eng::Slider>();
    remainSlider.SetMinValue(0.0f);
    remainSlider.SetMaxValue(1.0f);
    remainSlider.interactable = false;
    cm.RemainTimeSlider = &remainSlider;

    e.animatorControllers().Register(kExtraTimeController, {"Attention"});
    auto& extra = LabelButton(e, canvas, "ExtraTimeButton", kExtraTimeRect, "Challenge_ExtraTime",
                              cm, "PurchaseExtraTimePlus", 22);
    auto& extraObject = extra.gameObject();
    extraObject.SetActive(false);
    cm.ExtraTimeButton = &extraObject;
    auto& anim = extraObject.AddComponent<eng::Animator>();
    anim.controller = kExtraTimeController;
    cm.animator_ExtraTime = &anim;
    // The lock takes the presses that would buy again and does nothing with them.
    auto& lock = Node(e, &extraObject, "ExtraTimeLock", {0, 0, kExtraTimeRect.w, kExtraTimeRect.h});
    Panel(lock, {0.1f, 0.1f, 0.1f, 0.75f}, "lock");
    lock.AddComponent<eng::Button>().interactable = false;
    lock.SetActive(false);
    cm.extraTimeLockImg = &lock;

    // The clear panel: the result, the plain reward and the video's three times as much.
    auto& clear = ModalPanel(e, overlay, "ChllangeClearPanel", {60, 340, 600, 600}, kPanelColour);
    auto& result = Node(e, &clear, "ResultText", {20, 30, 560, 330});
    cm.ResultText = &FitsBox(Label(result, "", 38));
    LabelButton(e, clear, "RewardButton", {40, 400, 240, 120}, "Challenge_Collect", cm,
                "RewardBtn");
    LabelButton(e, clear, "VideoRewardButton", {320, 400, 240, 120}, "Challenge_CollectVideo", cm,
                "ShowRewardAds", 28);
    cm.ChllangeClearPanel = &clear;

    // The fail panel: one button ends the run.
    auto& fail = ModalPanel(e, overlay, "ChllangeFailPanel", {110, 440, 500, 360}, kPanelColour);
    auto& failText = Node(e, &fail, "Text", {20, 40, 460, 140});
    Caption(e, failText, "Challenge_TimeUp", 48, {1.0f, 0.35f, 0.3f, 1.0f});
    LabelButton(e, fail, "OkButton", {150, 230, 200, 90}, "Word_OK", cm, "FailOKBtn");
    cm.ChllangeFailPanel = &fail;
}

}  // namespace scenes
