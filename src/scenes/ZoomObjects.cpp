#include "platform/Button.h"
#include "platform/Image.h"
#include "play/ClickScreen.h"
#include "play/ZoomManager.h"
#include "scenes/PlayScreenParts.h"
#include "scenes/SceneKit.h"

namespace scenes {

namespace {

// Beside the thing's lower right corner (the thing spans 230..530 x 340..640 on the
// canvas): clear of the damage numbers, which rise from above that side.
constexpr eng::Rect kButtonRect{572.0f, 540.0f, 88.0f, 88.0f};

}  // namespace

void AddZoomObjects(eng::Engine& e, const PlayScreenParts& parts) {
    ClickScreen::Wiring& wiring = parts.wiring;

    // On a root of its own made after the play screen's, so every frame it places the
    // figure after the play screen has settled the thing's state.
    eng::GameObject& host = e.CreateObject("ZoomManager");
    auto& zoom = host.AddComponent<ZoomManager>();
    zoom.PlayerAni = wiring.PlayerAni;
    zoom.DamageTextSpawnPos = wiring.DamageTextSpawnPos;
    zoom.RewardTextSpawnPos = wiring.RewardTextSpawnPos;
    zoom.RandomBoxPos = wiring.RandomBoxPos;

    // The zoomed places are laid out from where the scene put the figure and the thing,
    // both taken in the figure's parent rect.
    if (eng::GameObject* player = wiring.PlayerAni.get()) {
        zoom.stage.playerNormal = player->rect;
        if (eng::Image* thing = wiring.Thing.get()) {
            const eng::Rect t = thing->gameObject().WorldRect();
            const eng::Rect origin = player->parent() ? player->parent()->WorldRect() : eng::Rect{};
            zoom.stage.thingCentre = {t.x - origin.x + t.w / 2.0f, t.y - origin.y + t.h / 2.0f};
        }
    }

    // Drawn over the play area, so a press zooms and does not strike the thing. Shown
    // only while a large thing is current; the manager sets it each frame.
    auto& button = Node(e, &parts.canvas, "ZoomBtn", kButtonRect);
    Panel(button, {1.0f, 1.0f, 1.0f, 1.0f}, "btn_icon_reduce");
    button.AddComponent<eng::Button>().OnClick(zoom, "ZoomInOut");
    button.SetActive(false);
    zoom.ZoomBtn = &button;
}

}  // namespace scenes
