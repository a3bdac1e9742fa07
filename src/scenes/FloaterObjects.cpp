#include "scenes/FloaterObjects.h"

#include "platform/Rigidbody2D.h"
#include "platform/View.h"
#include "play/ClickScreen.h"
#include "scenes/PlayScreenParts.h"
#include "scenes/SceneKit.h"

// Floating numbers, coins and gems live in the world, not on the canvas: their place is
// the transform (world units, see View.h) and their rect gives only the size of what
// they show, drawn centred on that place.
namespace scenes {

namespace {

eng::Ref<eng::GameObject> gemObject;

// The centre of the thing on the canvas; the number anchors sit around it.
constexpr eng::Vec2 kThingCentre{380.0f, 490.0f};

eng::Vec3 Pixels(float x, float y) {
    return {x / eng::kPixelsPerUnit, y / eng::kPixelsPerUnit, 0.0f};
}

eng::GameObject& Spot(eng::Engine& e, eng::GameObject& layer, const char* name,
                      eng::Vec2 canvasPoint) {
    eng::GameObject& go = e.CreateObject(name, &layer);
    go.SetWorldPosition(eng::CanvasToWorld(canvasPoint));
    return go;
}

// Rises by the one push of its start: light, no gravity, slowed by drag.
eng::Rigidbody2D& Floating(eng::GameObject& go) {
    auto& rb = go.AddComponent<eng::Rigidbody2D>();
    rb.mass = 0.125f;
    rb.gravityScale = 0.0f;
    rb.drag = 1.0f;
    rb.freezeRotation = true;
    return rb;
}

eng::GameObject& NumberTemplate(eng::Engine& e, const char* name, const char* text,
                                eng::Color color) {
    eng::GameObject& go = e.CreateTemplate(name);
    go.rect = {0, 0, 420, 64};
    FitsBox(Label(go, text, 44, color));
    Floating(go);
    return go;
}

}  // namespace

eng::GameObject* GemObject() { return gemObject.get(); }

void AddFloaterObjects(eng::Engine& e, const PlayScreenParts& parts) {
    ClickScreen::Wiring& wiring = parts.wiring;

    // World units, origin on the thing's centre. Offsets of the anchors are given in
    // canvas pixels from there (the damage number rises right of the thing, the reward
    // left of it), which is also how the zoom of the large things moves them.
    eng::GameObject& layer = e.CreateObject("Floaters");
    layer.transform.localPosition = eng::CanvasToWorld(kThingCentre);

    eng::GameObject& damageAnchor = e.CreateObject("DamageTextSpawnPos", &layer);
    damageAnchor.transform.localPosition = Pixels(177.0f, 101.0f);
    wiring.DamageTextSpawnPos = &damageAnchor;
    eng::GameObject& rewardAnchor = e.CreateObject("RewardTextSpawnPos", &layer);
    rewardAnchor.transform.localPosition = Pixels(-211.0f, 101.0f);
    wiring.RewardTextSpawnPos = &rewardAnchor;
    // Coins burst out of the thing itself.
    wiring.GoldSpawnPos = &e.CreateObject("GoldSpawnPos", &layer);

    // Flight targets: the coin at the left end of the gold counter, the gem counter's
    // place at the top middle.
    Spot(e, layer, "GoldDestiPos", {44.0f, 56.0f}).SetTag("GoldDestiPos");
    Spot(e, layer, "GemDestiPos", {360.0f, 56.0f}).SetTag("GemDestiPos");

    wiring.DamageText = &NumberTemplate(e, "DamageText", "-", {1.0f, 1.0f, 1.0f, 1.0f});
    wiring.RewardText = &NumberTemplate(e, "RewardText", "+", {1.0f, 0.84f, 0.0f, 1.0f});

    // The coin scatters a little from its burst before the pull towards the counter wins:
    // heavy enough that the push stays short, damped so the scatter dies out.
    eng::GameObject& coin = e.CreateTemplate("GoldObject");
    coin.rect = {0, 0, 56, 56};
    coin.transform.localScale = {0.5f, 0.5f, 0.5f};
    Panel(coin, {1.0f, 1.0f, 1.0f, 1.0f}, "coin").raycastTarget = false;
    auto& coinBody = coin.AddComponent<eng::Rigidbody2D>();
    coinBody.mass = 4.0f;
    coinBody.gravityScale = 0.5f;
    coinBody.drag = 3.0f;
    coinBody.freezeRotation = true;
    wiring.GoldObject = &coin;

    // A gem is only pulled, never pushed: no body.
    eng::GameObject& gem = e.CreateTemplate("GemObject");
    gem.rect = {0, 0, 40, 40};
    Panel(gem, {1.0f, 1.0f, 1.0f, 1.0f}, "gem").raycastTarget = false;
    gemObject = &gem;
}

}  // namespace scenes
