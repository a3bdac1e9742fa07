#include "play/ZoomManager.h"

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/AudioManager.h"
#include "core/DataCtrl.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/PrefStore.h"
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

constexpr std::string_view kSpriteToZoomOut = "btn_icon_reduce";
constexpr std::string_view kSpriteToZoomIn = "btn_icon_expand";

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

const ZoomManager::View& ZoomManager::ViewOf(DataCtrl& d) {
    const eng::PrefStore& prefs = d.engine().prefs();
    if (prefs.Revision() == viewAt_) return view_;
    static const eng::PrefKey kZoomOut{"zoomOut"};
    const std::int32_t* stored = prefs.FindInt(kZoomOut);
    view_.large = LargeThingIsCurrent(d);
    view_.zeroStored = stored && *stored == 0;
    view_.zoomOut = d.zoomOut();
    view_.zoomed = view_.zoomOut == 1 ? ZoomedPlacement(d) : std::nullopt;
    viewAt_ = prefs.Revision();
    return view_;
}

void ZoomManager::ZoomBtnOnOff() {
    DataCtrl* d = DataCtrl::dataCtrl.get();
    if (!d) return;
    const View& view = ViewOf(*d);
    const bool large = view.large;
    if (ZoomBtn) ZoomBtn->SetActive(large);
    SetIdleMoon(large);
    if (!large && !view.zeroStored) d->zoomOut(0);
}

void ZoomManager::Zoom() {
    DataCtrl* d = DataCtrl::dataCtrl.get();
    if (!d) return;
    // Seen again after the write above: a dropped zoom shows in this frame.
    const View& view = ViewOf(*d);
    if (view.zoomOut == 0) {
        SetButtonSprite(kSpriteToZoomOut);
        if (PlayerAni) PlayerAni->rect = stage.playerNormal;
        PlaceAnchors(kNormalAnchorHeight);
    } else if (view.zoomOut == 1) {
        SetButtonSprite(kSpriteToZoomIn);
        if (view.zoomed && PlayerAni) PlayerAni->rect = PlayerRect(stage, *view.zoomed);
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

// Nothing else writes the button's picture or the two idle flags once the scene is made,
// so what was written stays until the object's components change (the hierarchy moves).
ZoomManager::Written ZoomManager::Writing(const eng::GameObject* object, const char* what,
                                          bool on) const {
    return {object, engine().HierarchyRevision(), what, on};
}

void ZoomManager::SetButtonSprite(std::string_view sprite) {
    const eng::GameObject* button = ZoomBtn.get();
    if (!button) return;
    const Written now = Writing(button, sprite.data(), false);
    if (spriteWritten_ == now) return;
    auto* image = zoomBtnLook_.Get(button);
    if (!image) {
        spriteWritten_.reset();
        return;
    }
    if (image->sprite != sprite) image->sprite = sprite;
    spriteWritten_ = now;
}

void ZoomManager::SetIdleMoon(bool on) {
    const eng::GameObject* player = PlayerAni.get();
    if (!player) return;
    // Only the flag of this frame's fever state; the other keeps its last value. Written
    // only on a change, so a flag held for minutes does not crowd the animator's record.
    const char* flag = ClickScreen::isFever ? "FeverIdleMoon_b" : "IdleMoon_b";
    const Written now = Writing(player, flag, on);
    if (moonWritten_ == now) return;
    auto* animator = playerAnimator_.Get(player);
    if (!animator) {
        moonWritten_.reset();
        return;
    }
    if (animator->GetBool(flag) != on) animator->SetBool(flag, on);
    // A controller without the flag refuses it: then it is asked again every frame.
    if (animator->GetBool(flag) == on) {
        moonWritten_ = now;
    } else {
        moonWritten_.reset();
    }
}
