#include "platform/BoxCollider2D.h"
#include "platform/Rigidbody2D.h"
#include "platform/View.h"
#include "play/ClickScreen.h"
#include "scenes/PlayScreenParts.h"
#include "scenes/SceneKit.h"
#include "things/ThingSpriteTable.h"

namespace scenes {

namespace {

// A piece on the canvas, in pixels, and its box in world units.
constexpr float kPieceSize = 96.0f;
constexpr float kPieceWorldSize = kPieceSize / eng::kPixelsPerUnit;

// The thing's square on the canvas: the left anchors sit on its left edge, the right
// ones on its right edge.
constexpr float kThingLeft = 230.0f;
constexpr float kThingRight = 530.0f;

struct AnchorSpot {
    const char* name;
    eng::Ref<eng::GameObject> ClickScreen::Wiring::*field;
    bool right;
    float canvasY;  // height on the canvas; the numbered anchors run down the thing
};

// The challenge twins stand where their everyday anchors stand: the thing does not move
// during a challenge. Both sets stay active, since a piece lives under its anchor.
constexpr AnchorSpot kAnchors[] = {
    {"BrokenPosRight", &ClickScreen::Wiring::BrokenPosRight, true, 490.0f},
    {"BrokenPosRight2", &ClickScreen::Wiring::BrokenPosRight2, true, 400.0f},
    {"BrokenPosRight3", &ClickScreen::Wiring::BrokenPosRight3, true, 460.0f},
    {"BrokenPosRight4", &ClickScreen::Wiring::BrokenPosRight4, true, 520.0f},
    {"BrokenPosRight5", &ClickScreen::Wiring::BrokenPosRight5, true, 580.0f},
    {"BrokenPosLeft", &ClickScreen::Wiring::BrokenPosLeft, false, 490.0f},
    {"BrokenPosLeft2", &ClickScreen::Wiring::BrokenPosLeft2, false, 400.0f},
    {"BrokenPosLeft3", &ClickScreen::Wiring::BrokenPosLeft3, false, 460.0f},
    {"BrokenPosLeft4", &ClickScreen::Wiring::BrokenPosLeft4, false, 520.0f},
    {"BrokenPosLeft5", &ClickScreen::Wiring::BrokenPosLeft5, false, 580.0f},
    {"ChallangeBrokenPosRight", &ClickScreen::Wiring::ChallangeBrokenPosRight, true, 490.0f},
    {"ChallangeBrokenPosRight2", &ClickScreen::Wiring::ChallangeBrokenPosRight2, true, 400.0f},
    {"ChallangeBrokenPosRight3", &ClickScreen::Wiring::ChallangeBrokenPosRight3, true, 460.0f},
    {"ChallangeBrokenPosRight4", &ClickScreen::Wiring::ChallangeBrokenPosRight4, true, 520.0f},
    {"ChallangeBrokenPosRight5", &ClickScreen::Wiring::ChallangeBrokenPosRight5, true, 580.0f},
    {"ChallangeBrokenPosLeft", &ClickScreen::Wiring::ChallangeBrokenPosLeft, false, 490.0f},
    {"ChallangeBrokenPosLeft2", &ClickScreen::Wiring::ChallangeBrokenPosLeft2, false, 400.0f},
    {"ChallangeBrokenPosLeft3", &ClickScreen::Wiring::ChallangeBrokenPosLeft3, false, 460.0f},
    {"ChallangeBrokenPosLeft4", &ClickScreen::Wiring::ChallangeBrokenPosLeft4, false, 520.0f},
    {"ChallangeBrokenPosLeft5", &ClickScreen::Wiring::ChallangeBrokenPosLeft5, false, 580.0f},
};

// What falls past the bottom of the screen (world y -5) lands in the catcher. It is far
// wider than the screen, since the pieces leave it sideways as well.
constexpr eng::Vec3 kCatcherPosition{0.0f, -7.0f, 0.0f};
constexpr eng::Vec2 kCatcherSize{40.0f, 2.0f};

// A piece template: its picture, a light body thrown out and falling off the screen in
// about two seconds, and a box that passes through everything (the other pieces, the
// boxes' floor) but still meets the catcher.
void AddPieceTemplate(eng::Engine& e, ClickScreen::Wiring& wiring, const std::string& slot) {
    eng::GameObject& piece = e.CreateTemplate(slot);
    piece.rect = {0.0f, 0.0f, kPieceSize, kPieceSize};
    Panel(piece, {1.0f, 1.0f, 1.0f, 1.0f}, slot).raycastTarget = false;
    auto& body = piece.AddComponent<eng::Rigidbody2D>();
    body.mass = 1.0f;
    body.gravityScale = 1.0f;
    body.drag = 0.0f;
    body.angularDrag = 0.05f;
    auto& box = piece.AddComponent<eng::BoxCollider2D>();
    box.size = {kPieceWorldSize, kPieceWorldSize};
    box.isTrigger = true;
    wiring.pieceTemplates[slot] = &piece;
}

}  // namespace

void AddPieceObjects(eng::Engine& e, const PlayScreenParts& parts) {
    ClickScreen::Wiring& wiring = parts.wiring;
    for (const std::string& slot : ThingSpriteTable::AllPieceSlotNames()) {
        AddPieceTemplate(e, wiring, slot);
    }

    // The anchors are world objects around the thing.
    eng::GameObject& anchors = e.CreateObject("BrokenPieceAnchors");
    for (const AnchorSpot& a : kAnchors) {
        eng::GameObject& anchor = e.CreateObject(a.name, &anchors);
        anchor.SetWorldPosition(
            eng::CanvasToWorld({a.right ? kThingRight : kThingLeft, a.canvasY}));
        wiring.*a.field = &anchor;
    }

    // One catcher serves the pieces and the random boxes: the boxes' builder may have
    // made it already.
    if (!e.FindAny("DestroyBox") && !e.FindWithTag("DestroyBox")) {
        eng::GameObject& catcher = e.CreateObject("DestroyBox");
        catcher.SetTag("DestroyBox");
        catcher.SetWorldPosition(kCatcherPosition);
        catcher.AddComponent<eng::BoxCollider2D>().size = kCatcherSize;
    }
}

}  // namespace scenes
