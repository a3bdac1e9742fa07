#include "scenes/AdObjects.h"

#include "platform/Button.h"
#include "scenes/SceneKit.h"
#include "services/AdManager.h"
#include "services/AdsMeditationManager.h"
#include "services/AdwynController.h"
#include "services/GameStateWhileAd.h"
#include "services/LocalAdMediation.h"

namespace scenes {

namespace {

// On the right of the play area, below the gem counter and the challenge button.
constexpr eng::Rect kMeditationButtonRect{556.0f, 400.0f, 150.0f, 80.0f};
constexpr eng::Color kVideoInk{1.0f, 1.0f, 1.0f, 1.0f};

// The video the local ad service plays: over everything, taking every tap, with the
// seconds left in the middle and a close button at the top.
LocalAdMediation::VideoOverlay BuildVideoOverlay(eng::Engine& e, LocalAdMediation& service) {
    auto& root = CanvasRoot(e, "AdVideoOverlay");
    Panel(root, {0.02f, 0.02f, 0.05f, 0.96f});
    auto& title = Node(e, &root, "Title", {40, 360, 640, 80});
    Caption(e, title, "AdVideo_Title", 44, kVideoInk);
    auto& count = Node(e, &root, "Countdown", {160, 470, 400, 260});
    auto& countdown = Label(count, "", 200, {1.0f, 0.84f, 0.0f, 1.0f});
    auto& hint = Node(e, &root, "Hint", {40, 760, 640, 60});
    Caption(e, hint, "AdVideo_Hint", 30, {0.8f, 0.8f, 0.85f, 1.0f});
    LabelButton(e, root, "VideoCloseButton", {520, 40, 160, 80}, "AdVideo_Close", service,
                "CloseVideo", 32);
    return {&root, &countdown};
}

void AddAdFront(eng::Engine& e) {
    // The front first: its modules are the components after it, in this order.
    auto& front = e.CreateObject("AdManager");
    front.AddComponent<AdManager>();
    front.AddComponent<AdwynController>();
    front.AddComponent<GameStateWhileAd>();
    front.AddComponent<LocalAdMediation>().overlayBuilder = BuildVideoOverlay;
}

void AddMeditationOffer(eng::Engine& e) {
    eng::GameObject& canvas = *e.FindAny("Canvas");
    eng::GameObject& overlay = *e.FindAny("Overlay");
    auto& meditation = e.CreateObject("AdsMeditationManager").AddComponent<AdsMeditationManager>();

    auto& button = Node(e, &canvas, "AdsMeditationButton", kMeditationButtonRect);
    Panel(button, {0.20f, 0.45f, 0.55f, 1.0f}, "btn_base");
    button.AddComponent<eng::Button>().OnClick(meditation, "AdsMeditationClick");
    auto& caption = Node(e, &button, "AdsMeditationText",
                         {0.0f, 0.0f, kMeditationButtonRect.w, kMeditationButtonRect.h});
    meditation.AdsMeditationText = &FitsBox(Label(caption, "Free Gem", 26));

    auto& panel =
        ModalPanel(e, overlay, "AdsMeditationPanel", {90, 420, 540, 400}, {0.08f, 0.12f, 0.16f, 1});
    auto& text = Node(e, &panel, "Description", {20, 30, 500, 180});
    FitsBox(Caption(e, text, "Meditation_Description", 34));
    LabelButton(e, panel, "MeditationWatchButton", {30, 260, 230, 110}, "Meditation_Watch",
                meditation, "ShowRewardAds", 30);
    LabelButton(e, panel, "MeditationCancelButton", {280, 260, 230, 110}, "Meditation_Cancel",
                meditation, "MeditationCancleBtn", 30);
    meditation.AdsMeditationPanel = &panel;
}

}  // namespace

void AddAdObjects(eng::Engine& e) {
    AddAdFront(e);
    AddMeditationOffer(e);
}

}  // namespace scenes
