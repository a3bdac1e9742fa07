#include "play/ZoomManager.h"

#include <cstdint>
#include <optional>

#include "core/AudioManager.h"
#include "core/DataCtrl.h"
#include "platform/Animator.h"
#include "platform/Image.h"
#include "platform/View.h"
#include "play/ClickScreen.h"

// Zoom units. The placements were tuned on a stage whose figure hangs 1.367 units below
// the thing's centre in the normal view, at scale 0.5199945. Our play area is laid out
// differently, so one zoom unit is the normal figure's drop below the thing's centre
// divided by 1.367 (230 px / 1.367 = 168.25 px in our scene), and a scale is a share of
// 0.5199945 of the figure's normal size. Measured from the thing's centre that way, the
// zoomed figure of the first UniThing10 level stands right on the thing's top edge, which
// is what the placements are for.
//
// The normal view is the scene's own rect, not a mapped placement: at full size our figure
// stands to the left of the thing so as not to cover it, where the zoom units would put it
// on the thing's centre line. Only its height agrees with (0, -1.367), by construction.
//
// The number anchors sit under a layer on the thing's centre, with offsets in canvas pixels
// (y up); those numbers fit our thing as they are, so both views use them unchanged.
namespace {

constexpr ZoomManager::Placement kNormal{{0.0f, -1.367f}, 0.5199945f};

// UniThing10 by level 1 to 4: the larger the level, the smaller the figure beside it.
constexpr ZoomManager::Placement kUniThing10[] = {
    {{0.05f, 0.9f}, 0.2f},
    {{0.05f, 0.9f}, 0.13f},
    {{0.03f, 0.84f}, 0.07f},
    {{0.01f, 0.8f}, 0.04f},
};
// Too large for the figure to show at all.
constexpr ZoomManager::Placement kHidden{{0.01f, 0.8f}, 0.0f};
constexpr ZoomManager::Placement kUniThing13{{0.05f, 0.42f}, 0.07f};

// Anchor offsets from the thing's centre, in canvas pixels: damage right, reward left.
constexpr float kDamageAnchorX = 177.0f;
constexpr float kRewardAnchorX = -211.0f;
constexpr float kNormalAnchorHeight = 101.0f;
constexpr float kZoomedAnchorHeight = 255.0f;

constexpr const char* kSpriteToZoomOut = "btn_icon_reduce";
constexpr const char* kSpriteToZoomIn = "btn_icon_expand";

// The zoomed placement of the current large thing; none when it has no row, so the figure
// stays where it is.
std::optional<ZoomManager::Placement> ZoomedPlacement(const DataCtrl& d) {
    if (d.isUniThing10() == 1) {
        const std::int32_t level = d.UniThing10Lv();
        if (level >= 1 && level <= 4) return kUniThing10[level - 1];
        return std::nullopt;
    }
    if (d.isUniThing11() == 1) {
        const std::int32_t level = d.UniThing11Lv();
        if (level >= 1 && level <= 4) return kHidden;
        return std::nullopt;
    }
    if (d.isUniThing12() == 1) return kHidden;
    if (d.isUniThing13() == 1) return kUniThing13;
    return std::nullopt;
}

bool LargeThingIsCurrent(const DataCtrl& d) {
    return d.isUniThing10() == 1 || d.isUniThing11() == 1 || d.isUniThing12() == 1 ||
           d.isUniThing13() == 1;
}

}  // namespace

void ZoomManager::BindMethods(eng::MethodBinder<ZoomManager>& b) {
    b.Method("ZoomInOut", &ZoomManager::ZoomInOut);
}

eng::Rect ZoomManager::PlayerRect(const Stage& stage, Placement placement) {
    const eng::Rect& n = stage.playerNormal;
    const float normalCentreY = n.y + n.h / 2.0f;
    const float unit = (normalCentreY - stage.thingCentre.y) / -kNormal.position.y;
    const float share = placement.scale / kNormal.scale;
    const float w = n.w * share;
    const float h = n.h * share;
    const float cx = stage.thingCentre.x + placement.position.x * unit;
    const float cy = stage.thingCentre.y - placement.position.y * unit;
    return {cx - w / 2.0f, cy - h / 2.0f, w, h};
}

void ZoomManager::Start() {
    // Every visit opens in the normal view.
    if (DataCtrl* d = DataCtrl::dataCtrl.get()) d->zoomOut(0);
}

void ZoomManager::Update() {
    ZoomBtnOnOff();
    Zoom();
    RandomBoxDisappearInPlanet();
}

void ZoomManager::ZoomInOut() {
    DataCtrl* d = DataCtrl::dataCtrl.get();
    if (!d) return;
    AudioManager* a = AudioManager::audioManager.get();
    if (d->thingCondition() != 1) {
        if (a) a->btnNoEffectPlay();
        return;
    }
    const std::int32_t zoomOut = d->zoomOut();
    if (zoomOut == 0) {
        d->zoomOut(1);
    } else if (zoomOut == 1) {
        d->zoomOut(0);
    }
    if (a) a->btnClickEffectPlay();
}

void ZoomManager::ZoomBtnOnOff() {
    DataCtrl* d = DataCtrl::dataCtrl.get();
    if (!d) return;
    const bool large = LargeThingIsCurrent(*d);
    if (ZoomBtn) ZoomBtn->SetActive(large);
    SetIdleMoon(large);
    if (!large) d->zoomOut(0);
}

void ZoomManager::Zoom() {
    DataCtrl* d = DataCtrl::dataCtrl.get();
    if (!d) return;
    const std::int32_t zoomOut = d->zoomOut();
    if (zoomOut == 0) {
        SetButtonSprite(kSpriteToZoomOut);
        if (PlayerAni) PlayerAni->rect = stage.playerNormal;
        PlaceAnchors(kNormalAnchorHeight);
    } else if (zoomOut == 1) {
        SetButtonSprite(kSpriteToZoomIn);
        if (const auto placement = ZoomedPlacement(*d); placement && PlayerAni) {
            PlayerAni->rect = PlayerRect(stage, *placement);
        }
        PlaceAnchors(kZoomedAnchorHeight);
    }
}

void ZoomManager::RandomBoxDisappearInPlanet() {
    if (RandomBoxPos) RandomBoxPos->SetActive(true);
}

void ZoomManager::PlaceAnchors(float height) {
    const auto offset = [height](float x) {
        return eng::Vec3{x / eng::kPixelsPerUnit, height / eng::kPixelsPerUnit, 0.0f};
    };
    if (DamageTextSpawnPos) DamageTextSpawnPos->transform.localPosition = offset(kDamageAnchorX);
    if (RewardTextSpawnPos) RewardTextSpawnPos->transform.localPosition = offset(kRewardAnchorX);
}

void ZoomManager::SetButtonSprite(const char* sprite) {
    if (!ZoomBtn) return;
    if (auto* image = zoomBtnLook_.Get(ZoomBtn)) image->sprite = sprite;
}

void ZoomManager::SetIdleMoon(bool on) {
    if (!PlayerAni) return;
    auto* animator = playerAnimator_.Get(PlayerAni);
    if (!animator) return;
    // Only the flag of this frame's fever state; the other keeps its last value. Written
    // only on a change, so a flag held for minutes does not crowd the animator's record.
    const char* flag = ClickScreen::isFever ? "FeverIdleMoon_b" : "IdleMoon_b";
    if (animator->GetBool(flag) != on) animator->SetBool(flag, on);
}
