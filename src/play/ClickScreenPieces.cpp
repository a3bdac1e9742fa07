// ClickScreen: the broken pieces of a break.
#include <cstdint>
#include <string_view>
#include <utility>

#include "core/Access.h"
#include "core/DataCtrl.h"
#include "platform/Engine.h"
#include "platform/Saturate.h"
#include "play/BrokenMoveLeft.h"
#include "play/BrokenMoveRight.h"
#include "play/ClickScreen.h"
#include "things/ThingLook.h"

namespace {

using Anchor = eng::Ref<eng::GameObject> ClickScreen::Wiring::*;

// Which template a spawner copies: one of the bound pair at random, or a fixed one.
enum class PieceChoice { Random, Pair01, Pair02 };

struct PieceSpawner {
    std::string_view name;
    bool right;
    PieceChoice choice;
    Anchor normal;
    Anchor challenge;  // while a challenge runs
};

// Every spawner of a break. The first and second numbered spawner of a side share the
// anchor numbered 2; the specials and the second left one keep their anchor during a
// challenge. The sixth pair (level 6 of a count thing only) starts from the unnumbered
// anchors, like the others from theirs.
constexpr PieceSpawner kSpawners[] = {
    {"BrokenRight_Special", true, PieceChoice::Pair02, &ClickScreen::Wiring::BrokenPosRight4,
     &ClickScreen::Wiring::BrokenPosRight4},
    {"BrokenLeft_Special", false, PieceChoice::Pair01, &ClickScreen::Wiring::BrokenPosLeft2,
     &ClickScreen::Wiring::BrokenPosLeft2},
    {"BrokenRight1", true, PieceChoice::Random, &ClickScreen::Wiring::BrokenPosRight2,
     &ClickScreen::Wiring::ChallangeBrokenPosRight2},
    {"BrokenRight2", true, PieceChoice::Random, &ClickScreen::Wiring::BrokenPosRight2,
     &ClickScreen::Wiring::ChallangeBrokenPosRight2},
    {"BrokenRight3", true, PieceChoice::Random, &ClickScreen::Wiring::BrokenPosRight3,
     &ClickScreen::Wiring::ChallangeBrokenPosRight3},
    {"BrokenRight4", true, PieceChoice::Random, &ClickScreen::Wiring::BrokenPosRight4,
     &ClickScreen::Wiring::ChallangeBrokenPosRight4},
    {"BrokenRight5", true, PieceChoice::Random, &ClickScreen::Wiring::BrokenPosRight5,
     &ClickScreen::Wiring::ChallangeBrokenPosRight5},
    {"BrokenLeft1", false, PieceChoice::Random, &ClickScreen::Wiring::BrokenPosLeft2,
     &ClickScreen::Wiring::ChallangeBrokenPosLeft2},
    {"BrokenLeft2", false, PieceChoice::Random, &ClickScreen::Wiring::BrokenPosLeft2,
     &ClickScreen::Wiring::BrokenPosLeft2},
    {"BrokenLeft3", false, PieceChoice::Random, &ClickScreen::Wiring::BrokenPosLeft3,
     &ClickScreen::Wiring::ChallangeBrokenPosLeft3},
    {"BrokenLeft4", false, PieceChoice::Random, &ClickScreen::Wiring::BrokenPosLeft4,
     &ClickScreen::Wiring::ChallangeBrokenPosLeft4},
    {"BrokenLeft5", false, PieceChoice::Random, &ClickScreen::Wiring::BrokenPosLeft5,
     &ClickScreen::Wiring::ChallangeBrokenPosLeft5},
    {"BrokenRight", true, PieceChoice::Random, &ClickScreen::Wiring::BrokenPosRight,
     &ClickScreen::Wiring::ChallangeBrokenPosRight},
    {"BrokenLeft", false, PieceChoice::Random, &ClickScreen::Wiring::BrokenPosLeft,
     &ClickScreen::Wiring::ChallangeBrokenPosLeft},
};
constexpr std::size_t kSpawnerCount = std::size(kSpawners);

constexpr std::size_t kRightSpecial = 0;
constexpr std::size_t kLeftSpecial = 1;
constexpr std::size_t kRight1 = 2;
constexpr std::size_t kLeft1 = 7;
constexpr std::size_t kRightSixth = 12;
constexpr std::size_t kLeftSixth = 13;

// The spawners one side of a count thing runs at each level 1..10, in order: digits name
// the numbered spawners, 6 the sixth one. Past level 5 the numbered ones start over.
constexpr std::string_view kThrowsByLevel[] = {
    "1", "12", "123", "1234", "12345", "123456", "1234523", "12345123", "123451234", "1234512345",
};

constexpr std::size_t SpawnerOf(bool right, char digit) {
    if (digit == '6') return right ? kRightSixth : kLeftSixth;
    return (right ? kRight1 : kLeft1) + static_cast<std::size_t>(digit - '1');
}

// The piece options that show pieces: briefly, or for a time set by the level.
bool PiecesShown(int option) { return option == 1 || option == 2; }

// The break count grows by the pieces' share; a full count holds at the highest int.
void AddBreaks(DataCtrl& d, int breaks) {
    d.ThingCount(eng::SaturatingAdd(d.ThingCount(), std::int32_t{breaks}));
}

}  // namespace

void ClickScreen::BindPieceSpawners(eng::MethodBinder<ClickScreen>& b) {
    [&b]<std::size_t... I>(std::index_sequence<I...>) {
        (b.Method(std::string(kSpawners[I].name), &ClickScreen::ThrowPieceOf<I>), ...);
    }
    (std::make_index_sequence<kSpawnerCount>{});
}

void ClickScreen::BrokenPartsSelect() {
    const auto& prefs = engine().prefs();
    if (bound_.pieces != prefs.Revision()) {
        bound_.pair = ThingLook::PiecesToBind(prefs);
        bound_.pieces = prefs.Revision();
    }
    const PiecePair* pair = bound_.pair;
    if (!pair) return;
    // The templates are the scene's: looked up by slot name when the pair changes.
    if (bound_.pairLooked != pair) {
        const auto first = wiring_.pieceTemplates.find(pair->slot01);
        const auto second = wiring_.pieceTemplates.find(pair->slot02);
        bound_.pairLooked = pair;
        const auto none = wiring_.pieceTemplates.end();
        bound_.pairFound = first != none && second != none;
        bound_.piece01 = bound_.pairFound ? first->second : nullptr;
        bound_.piece02 = bound_.pairFound ? second->second : nullptr;
    }
    BindPiecePair();
}

void ClickScreen::BindPiecePair() {
    // A slot the scene lacks binds nothing: the pair bound before stays.
    if (!bound_.pair || bound_.pairLooked != bound_.pair || !bound_.pairFound) return;
    if (!(BrokenParts01 == bound_.piece01)) BrokenParts01 = bound_.piece01;
    if (!(BrokenParts02 == bound_.piece02)) BrokenParts02 = bound_.piece02;
}

void ClickScreen::Broken() {
    DataCtrl& d = Store();
    const bool countThing = d.isChopstick() == 1 || d.isBamboo() == 1 || d.isTile() == 1 ||
                            d.isBrick() == 1 || d.isSteel() == 1 || d.isAlloy() == 1;
    if (countThing) {
        engine().haptics().Failure();
        // A count thing breaks as many copies as its level; a level outside 1 to 10
        // throws nothing and counts nothing.
        const int level = d.ThingLv();
        if (level < 1 || level > 10) return;
        for (const bool right : {true, false}) {
            for (const char digit : kThrowsByLevel[level - 1]) ThrowPiece(SpawnerOf(right, digit));
        }
        AddBreaks(d, level);
    } else {
        ThrowPiece(kLeftSpecial);
        ThrowPiece(kRightSpecial);
        AddBreaks(d, 1);
    }
}

void ClickScreen::ThrowPiece(std::size_t spawner) {
    if (spawner >= kSpawnerCount) return;
    const PieceSpawner& s = kSpawners[spawner];
    DataCtrl& d = Store();
    eng::Random& random = engine().random();

    switch (s.choice) {
        case PieceChoice::Random:
            randomParts = random.Range(1, 3);
            BrokenParts = randomParts == 1 ? BrokenParts01 : BrokenParts02;
            break;
        case PieceChoice::Pair01: BrokenParts = BrokenParts01; break;
        case PieceChoice::Pair02: BrokenParts = BrokenParts02; break;
    }
    if (!PiecesShown(d.isBrokenPartsRemain())) return;

    eng::GameObject* anchor =
        (d.isChallange() == 1 ? wiring_.*s.challenge : wiring_.*s.normal).get();
    eng::GameObject* original = BrokenParts.get();
    // Without a template or an anchor the break shows no piece.
    if (!original || !anchor) return;

    eng::GameObject& piece = engine().Instantiate(*original);
    if (s.right) {
        piece.AddComponent<BrokenMoveRight>();
    } else {
        piece.AddComponent<BrokenMoveLeft>();
    }
    // Under the anchor with the copy's own local values, then onto the anchor at a random
    // whole-degree turn: clockwise for the right side, counter-clockwise for the left.
    piece.SetParent(anchor);
    piece.SetWorldPosition(anchor->WorldPosition());
    const int turn = s.right ? random.Range(-359, 1) : random.Range(0, 360);
    piece.transform.localEulerZ = static_cast<float>(turn) - anchor->WorldEulerZ();
}
