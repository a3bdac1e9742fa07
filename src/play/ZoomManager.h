#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/ComponentCache.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Math.h"
#include "platform/Ref.h"

// The view of the four large universe things. They are drawn so large that the player may
// zoom out to take them in whole; nothing moves a camera for it: the player figure shrinks
// (or goes) and stands on the thing, and the number anchors rise above it. The normal
// view is written every frame for every thing, so this component also owns the figure's
// place and the anchors' places on all the others.
class DataCtrl;

class ZoomManager : public eng::Component {
    ENG_COMPONENT(ZoomManager)
public:
    static void BindMethods(eng::MethodBinder<ZoomManager>& b);

    // ---- scene references ------------------------------------------------------------
    eng::Ref<eng::GameObject> PlayerAni;           // canvas object, placed by its rect
    eng::Ref<eng::GameObject> ZoomBtn;             // its image shows what a press does
    eng::Ref<eng::GameObject> DamageTextSpawnPos;  // world objects on the thing's centre
    eng::Ref<eng::GameObject> RewardTextSpawnPos;
    eng::Ref<eng::GameObject> RandomBoxPos;

    // Where the figure stands in the normal view and the thing's centre, both in pixels of
    // the figure's parent rect. The zoomed places are laid out from these two (see the
    // table in ZoomManager.cpp); the scene fills them from the objects it built.
    struct Stage {
        eng::Rect playerNormal;
        eng::Vec2 thingCentre;
    };
    Stage stage;

    // A placement of the figure in zoom units: position relative to the thing's centre
    // (y up) and scale; the normal view is (0, -1.367) at scale 0.5199945.
    struct Placement {
        eng::Vec2 position;
        float scale = 0.0f;
    };
    // The figure's rect for a zoomed placement (zero size when the scale is 0).
    static eng::Rect PlayerRect(const Stage& stage, Placement placement);

    void Start() override;
    void Update() override;

    // The zoom button: toggles the view while the thing stands whole; refused while it
    // breaks.
    void ZoomInOut();

private:
    // What the view follows in the store: worked out again only when the store moved, as
    // it reads nothing else.
    struct View {
        bool large = false;       // a large thing is current
        bool zeroStored = false;  // "zoomOut" holds the int 0: writing 0 changes nothing
        std::int32_t zoomOut = 0;
        std::optional<Placement> zoomed;  // read only while zoomOut is 1
    };
    const View& ViewOf(DataCtrl& d);

    void ZoomBtnOnOff();
    void Zoom();
    void RandomBoxDisappearInPlanet();

    void PlaceAnchors(float height);
    void SetButtonSprite(std::string_view sprite);
    void SetIdleMoon(bool on);

    // The button's picture and the figure's animator.
    eng::ComponentCache<eng::Image> zoomBtnLook_;
    eng::ComponentCache<eng::Animator> playerAnimator_;

    View view_;
    std::uint64_t viewAt_ = std::numeric_limits<std::uint64_t>::max();
    // What was last written to the button's picture or the figure's idle flag, on which
    // object, with which value.
    struct Written {
        const eng::GameObject* object = nullptr;
        std::uint64_t hierarchy = 0;
        const char* what = nullptr;
        bool on = false;
        bool operator==(const Written&) const = default;
    };
    Written Writing(const eng::GameObject* object, const char* what, bool on) const;
    std::optional<Written> spriteWritten_;
    std::optional<Written> moonWritten_;
};
