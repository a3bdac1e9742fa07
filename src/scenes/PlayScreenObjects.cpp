#include "scenes/PlayScreenObjects.h"

#include <utility>

#include "frontend/TutorialManager.h"
#include "modes/ChallangeMananger.h"
#include "play/CameraShake.h"
#include "play/ClickScreen.h"
#include "play/FeverMusic.h"
#include "scenes/PlayScreenParts.h"
#include "scenes/SceneKit.h"
#include "things/ThingUpgrade.h"
#include "upgrades/BuffBtnManager.h"
#include "upgrades/GemManager.h"

namespace scenes {

namespace {

constexpr const char* kPlayerController = "AnimatorController/island1/PlayerAni";

eng::Slider& Meter(eng::GameObject& go, float max, eng::Color fill) {
    Panel(go, fill);
    auto& s = go.AddComponent<eng::Slider>();
    s.SetMinValue(0.0f);
    s.SetMaxValue(max);
    s.interactable = false;
    return s;
}

}  // namespace

void RegisterAnimatorControllers(eng::Engine& e) {
    std::vector<std::string> player = {
        "Hit_t",          "FeverHit_t",  "HurtHit_t",       "HurtDestroy_t", "FeverIdleOn_t",
        "FeverIdleOff_t", "SkillIdle_t", "SkillMoonIdle_t", "IdleMoon_b",    "FeverIdleMoon_b"};
    for (int n = 1; n <= 10; ++n) {
        player.push_back("DestroySpeedLv" + std::to_string(n) + "_t");
        player.push_back("FeverDestroyLv" + std::to_string(n) + "_t");
    }
    e.animatorControllers().Register(kPlayerController, player);
    e.animatorControllers().Register("AnimatorController/island1Hana/PlayerAni1_Hana", player);
}

void AddPlayScreen(eng::Engine& e) {
    // Managers the play screen reaches.
    e.CreateObject("GemManager").AddComponent<GemManager>();
    auto& buffObject = e.CreateObject("BuffBtnManager");
    buffObject.SetTag("buffBtnManager");
    buffObject.AddComponent<BuffBtnManager>();
    auto& challengeObject = e.CreateObject("ChallangeMananger");
    challengeObject.SetTag("challangeManager");
    auto& challenge = challengeObject.AddComponent<ChallangeMananger>();
    e.CreateObject("TutorialManager").AddComponent<TutorialManager>();

    auto& screenObject = e.CreateObject("ClickScreen");
    screenObject.SetTag("clickScreen");
    auto& cs = screenObject.AddComponent<ClickScreen>();
    ClickScreen::Wiring wiring;
    wiring.challangeManager = &challenge;

    // The camera: shaking it shakes the whole view.
    auto& camera = e.CreateObject("ShakingCamera");
    camera.AddComponent<CameraShake>();
    wiring.ShakingCamera = &camera;

    auto& canvas = CanvasRoot(e, "Canvas");
    // Panels and messages lie on a canvas of their own, drawn over the world objects
    // (pieces, coins, boxes) and taking taps before them.
    auto& overlay = CanvasRoot(e, "Overlay");
    auto& bg = Node(e, &canvas, "BGImage", {0, 0, kCanvasWidth, kCanvasHeight});
    Panel(bg, {1.0f, 1.0f, 1.0f, 1.0f}, "bg1");
    bg.AddComponent<CameraShake>();
    wiring.BGImage = &bg;

    // Counters along the top.
    auto& gold = Node(e, &canvas, "GoldText", {20, 24, 330, 64});
    wiring.goldText = &FitsBox(Label(gold, "0", 44, {1.0f, 0.84f, 0.0f, 1.0f}));
    auto& power = Node(e, &canvas, "PowerText", {370, 24, 330, 64});
    wiring.powerText = &FitsBox(Label(power, "0", 44));

    // The thing meter.
    auto& hpBack = Node(e, &canvas, "HpSliderBackground", {56, 106, 608, 48});
    wiring.HpSliderBackground = &Panel(hpBack, {1.0f, 0.0f, 0.0f, 0.0f});
    auto& hp = Node(e, &canvas, "HpSlider", {60, 110, 600, 40});
    wiring.HpSlider = &Meter(hp, 10.0f, {0.85f, 0.25f, 0.20f, 1.0f});
    auto& hpText = Node(e, &hp, "HpText", {0, 0, 600, 40});
    wiring.HpText = &FitsBox(Label(hpText, "0/0", 28));

    // The play area: a tap anywhere on it strikes the thing.
    auto& playArea = Node(e, &canvas, "PlayArea", {0, 170, kCanvasWidth, 770});
    Panel(playArea, {0.0f, 0.0f, 0.0f, 0.0f});
    auto& tap = playArea.AddComponent<eng::EventTrigger>();
    tap.onPointerClick.push_back({eng::Ref<eng::Component>(cs), "ScreenClick", {}});

    auto& thing = Node(e, &playArea, "Thing", {230, 170, 300, 300});
    wiring.Thing = &Panel(thing, {1.0f, 1.0f, 1.0f, 1.0f}, "chopstick101");
    wiring.Thing->raycastTarget = false;

    // The break count of the current thing, with its icon.
    auto& countIcon = Node(e, &canvas, "SeletedThingImage", {40, 172, 56, 56});
    wiring.SeletedThingImage = &Panel(countIcon, {1.0f, 1.0f, 1.0f, 1.0f}, "thingchopstick1");
    wiring.SeletedThingImage->raycastTarget = false;
    auto& countLine = Node(e, &canvas, "DestroyCountUI", {104, 172, 400, 56});
    wiring.DestroyCountUI = &FitsBox(Label(countLine, "", 30));
    wiring.DestroyCountUI->align = eng::TextAlign::Left;

    auto& player = Node(e, &playArea, "PlayerAni", {20, 380, 220, 340});
    Panel(player, {1.0f, 1.0f, 1.0f, 1.0f}, "player").raycastTarget = false;
    player.AddComponent<eng::Animator>().controller = kPlayerController;
    player.AddComponent<CameraShake>();
    wiring.PlayerAni = &player;

    // The fever line shows over the play area while fever runs.
    auto& feverLine = Node(e, &canvas, "FeverEffectLine", {0, 170, kCanvasWidth, 770});
    Panel(feverLine, {1.0f, 0.6f, 0.1f, 0.35f}, "fever01").raycastTarget = false;
    feverLine.AddComponent<FeverMusic>().PlayerAni = &player;
    feverLine.SetActive(false);
    wiring.FeverEffectLine = &feverLine;

    // The hand meter and the fever gauge.
    auto& hand = Node(e, &canvas, "HandHpSlider", {60, 960, 600, 40});
    wiring.HandHpSlider = &Meter(hand, 100.0f, {0.25f, 0.75f, 0.35f, 1.0f});
    auto& handText = Node(e, &hand, "HandHpText", {0, 0, 600, 40});
    wiring.HandHpText = &FitsBox(Label(handText, "", 26));
    auto& fever = Node(e, &canvas, "FeverSlider", {60, 1016, 600, 26});
    wiring.FeverSlider = &Meter(fever, 100.0f, {1.0f, 0.55f, 0.1f, 1.0f});

    // The challenge background, shown while a challenge runs.
    auto& challengeBg = Node(e, &canvas, "ChallangeBGImage", {0, 0, kCanvasWidth, kCanvasHeight});
    Panel(challengeBg, {0.35f, 0.05f, 0.05f, 0.4f}).raycastTarget = false;
    challengeBg.SetActive(false);
    wiring.ChallangeBGImage = &challengeBg;

    // The update notice (closed by its button; not shown at load).
    auto& info =
        ModalPanel(e, overlay, "UpdateInfoPanel", {80, 400, 560, 420}, {0.1f, 0.1f, 0.14f, 1.0f});
    auto& infoText = Node(e, &info, "Text", {20, 40, 520, 220});
    Caption(e, infoText, "UpdateInfo_Title", 40);
    LabelButton(e, info, "CloseButton", {180, 300, 200, 80}, "Word_OK", cs, "UpdateInfoPanelOff");
    wiring.UpdateInfoPanel = &info;

    // The exit panel: the escape key opens it.
    auto& exit =
        ModalPanel(e, overlay, "ExitPanel", {80, 440, 560, 360}, {0.08f, 0.08f, 0.12f, 1.0f});
    auto& exitText = Node(e, &exit, "Text", {20, 40, 520, 120});
    Caption(e, exitText, "Exit_Question", 44);
    LabelButton(e, exit, "ExitButton", {60, 220, 200, 90}, "Word_Quit", cs, "ExitGame");
    LabelButton(e, exit, "CancelButton", {300, 220, 200, 90}, "Word_Cancel", cs, "CancleExit");
    wiring.ExitPanel = &exit;

    // Floating numbers, coins and gems; random boxes; broken pieces; the zoom.
    const PlayScreenParts parts{cs, wiring, canvas, playArea, overlay};
    AddFloaterObjects(e, parts);
    AddRandomBoxObjects(e, parts);
    AddPieceObjects(e, parts);
    AddGoldBarObjects(e, parts);
    AddSkillBreakObjects(e, parts);
    AddZoomObjects(e, parts);
    AddMaintenanceObjects(e, parts);
    cs.Wire(std::move(wiring));

    // --- Message hub and thing upgrades -------------------------------------------------
    // The thing selection and upgrades (the notice of missing breaks reads its index).
    e.CreateObject("ThingUpgrade").AddComponent<ThingUpgrade>();

    // The pop-up message line. Created last under the canvas so it draws over every
    // panel; keep this block at the end. It lets taps through to the play area below.
    auto& message = Node(e, &overlay, "Message", {40, 580, 640, 120});
    Panel(message, {0.0f, 0.0f, 0.0f, 0.7f}).raycastTarget = false;
    auto& messageText = Node(e, &message, "Text", {10, 0, 620, 120});
    Label(messageText, "", 34).align = eng::TextAlign::Center;
    message.SetActive(false);
    challenge.Message = &message;
    // --- end of message hub and thing upgrades ------------------------------------------

    overlay.SetAsLastSibling();
}

}  // namespace scenes
