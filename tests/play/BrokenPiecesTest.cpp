/*
 * Follows what happens when a thing breaks: how much the break count grows, which pieces are
 * thrown, from which anchors, and how long they last. A test sets the options and the current
 * thing in the store, runs a frame so the screen binds that thing and its pair of templates, then
 * breaks it with one tap and looks for the pieces by their movers. Count things throw as many
 * pieces to each side as their level, while the others throw one fixed pair. Tests that go through
 * a table start each case on a fresh engine, so neither pieces nor stored values carry over.
 */
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/BoxCollider2D.h"
#include "platform/Rigidbody2D.h"
#include "platform/View.h"
#include "play/BrokenMoveLeft.h"
#include "play/BrokenMoveRight.h"
#include "play/PlayFixture.h"
#include "things/ThingSpriteTable.h"

namespace {

// Piece options: none, two seconds, a time by the level.
constexpr int kNoPieces = 0;
constexpr int kBrief = 1;
constexpr int kByLevel = 2;

// The reference turns false once its object is destroyed, so a list of pieces may be kept across
// frames and asked later which of them are left.
struct Piece {
    eng::Ref<eng::GameObject> object;
    bool right = false;
};

}  // namespace

class BrokenPiecesTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        // Set after the base class has built the game, since the store behind `d` must exist
        // first. Fresh comes through here too, so each new engine gets the same power.
        d->power(1e7);  // every accepted tap breaks the current thing
    }
    // A new engine on a new store, for the next case of a table.
    void Fresh() {
        engine.reset();
        SetUp();
    }

    // The scene without some piece templates: the screen is wired again without them.
    void DropTemplates(std::initializer_list<const char*> slots) {
        // Works on a copy and hands the whole wiring back, because Wire replaces the wiring in one
        // go. Erasing a slot that is not in the map does nothing.
        ClickScreen::Wiring wiring = cs->wiring();
        for (const char* slot : slots) wiring.pieceTemplates.erase(slot);
        cs->Wire(std::move(wiring));
    }

    // Relies on the first thing's flag being set, as it is in a new game. The frame is needed for
    // the screen to take over the level before the tap.
    void CountThing(int level) {
        d->ChopstickLv(level);
        engine->Frame();
    }
    // The binding follows the first flag that is set, so the first thing's flag has to be cleared
    // or the lumber would never become current.
    void LookThing(int level) {
        d->isChopstick(0);
        d->isLumber(1);
        d->LumberLv(level);
        engine->Frame();
    }

    // One breaking tap; gives how much the break count grew.
    int Break() {
        // Measured as a difference, so a case need not know the count it starts from. A count
        // thing adds its level, another thing adds 1, and a refused break gives 0.
        const int before = d->ThingCount();
        Tap();
        return d->ThingCount() - before;
    }

    // The side comes from the mover a piece carries, not from its name or place. Right pieces come
    // before left ones, so in a thrown pair index 0 is the right piece.
    std::vector<Piece> Pieces() const {
        std::vector<Piece> out;
        for (auto* m : engine->FindObjectsOfType<BrokenMoveRight>()) {
            out.push_back({eng::Ref<eng::GameObject>(m->gameObject()), true});
        }
        for (auto* m : engine->FindObjectsOfType<BrokenMoveLeft>()) {
            out.push_back({eng::Ref<eng::GameObject>(m->gameObject()), false});
        }
        return out;
    }
    // How many pieces start under each anchor, by the anchor's name.
    std::map<std::string, int> PiecesByAnchor() const {
        // Reads each piece's parent, so call it while the pieces still exist, right after the
        // break.
        std::map<std::string, int> out;
        for (const Piece& p : Pieces()) ++out[p.object->parent()->name()];
        return out;
    }
    static int Alive(const std::vector<Piece>& pieces) {
        int n = 0;
        for (const Piece& p : pieces) n += p.object ? 1 : 0;
        return n;
    }
    // Takes the catchers away, so only the pieces' own lifetime ends them.
    void NoCatchers() {
        for (eng::GameObject* c : engine->FindGameObjectsWithTag("DestroyBox")) c->SetActive(false);
    }
};

TEST_F(BrokenPiecesTest, WithPiecesSwitchedOffABreakStillCounts) {
    struct Case {
        int option;
        bool countThing;
        int breaks;
    };
    // Values outside the known options, here 3 and -1, act like no pieces at all. The count still
    // grows by 3 for the level 3 count thing and by 1 for the other.
    const Case cases[] = {
        {kNoPieces, true, 3},
        {kNoPieces, false, 1},
        {3, true, 3},
        {-1, false, 1},
    };
    for (const Case& c : cases) {
        Fresh();
        d->isBrokenPartsRemain(c.option);
        if (c.countThing) {
            CountThing(3);
        } else {
            LookThing(1);
        }
        EXPECT_EQ(Break(), c.breaks) << "option " << c.option;
        EXPECT_TRUE(Pieces().empty()) << "option " << c.option;
    }
}

TEST_F(BrokenPiecesTest, ACountThingThrowsItsLevelToEachSideFromTheAnchorsOfItsSpawners) {
    struct Case {
        int level;
        int challenge;
        std::map<std::string, int> anchors;
    };
    // Each side adds up to the level: at level 3 that is 2 + 1, at level 10 it is 4 + 2 + 2 + 2,
    // and in the level 7 challenge the left side has 1 + 2 + 2 + 1 + 1. An anchor missing from a
    // row must have thrown nothing, as the maps are compared whole.
    const Case cases[] = {
        {3,
         0,
         {{"BrokenPosRight2", 2},
          {"BrokenPosRight3", 1},
          {"BrokenPosLeft2", 2},
          {"BrokenPosLeft3", 1}}},
        // The sixth pair starts from the unnumbered anchors.
        {6,
         0,
         {{"BrokenPosRight2", 2},
          {"BrokenPosRight3", 1},
          {"BrokenPosRight4", 1},
          {"BrokenPosRight5", 1},
          {"BrokenPosRight", 1},
          {"BrokenPosLeft2", 2},
          {"BrokenPosLeft3", 1},
          {"BrokenPosLeft4", 1},
          {"BrokenPosLeft5", 1},
          {"BrokenPosLeft", 1}}},
        {10,
         0,
         {{"BrokenPosRight2", 4},
          {"BrokenPosRight3", 2},
          {"BrokenPosRight4", 2},
          {"BrokenPosRight5", 2},
          {"BrokenPosLeft2", 4},
          {"BrokenPosLeft3", 2},
          {"BrokenPosLeft4", 2},
          {"BrokenPosLeft5", 2}}},
        // In a challenge the second left spawner keeps its everyday anchor.
        {2,
         1,
         {{"ChallangeBrokenPosRight2", 2}, {"ChallangeBrokenPosLeft2", 1}, {"BrokenPosLeft2", 1}}},
        {7,
         1,
         {{"ChallangeBrokenPosRight2", 3},
          {"ChallangeBrokenPosRight3", 2},
          {"ChallangeBrokenPosRight4", 1},
          {"ChallangeBrokenPosRight5", 1},
          {"ChallangeBrokenPosLeft2", 1},
          {"BrokenPosLeft2", 2},
          {"ChallangeBrokenPosLeft3", 2},
          {"ChallangeBrokenPosLeft4", 1},
          {"ChallangeBrokenPosLeft5", 1}}},
    };
    for (const Case& c : cases) {
        Fresh();
        d->isChallange(c.challenge);
        CountThing(c.level);
        EXPECT_EQ(Break(), c.level) << "level " << c.level;
        EXPECT_EQ(PiecesByAnchor(), c.anchors) << "level " << c.level;
        for (const Piece& p : Pieces()) {
            const eng::GameObject& anchor = *p.object->parent();
            EXPECT_NE(anchor.name().find(p.right ? "Right" : "Left"), std::string::npos)
                << p.object->name() << " under " << anchor.name();
            EXPECT_TRUE(p.object->name() == "Chopstick01(Clone)" ||
                        p.object->name() == "Chopstick02(Clone)")
                << p.object->name();
            // A piece starts exactly on its anchor, so the positions are compared without a
            // tolerance.
            EXPECT_EQ(p.object->WorldPosition(), anchor.WorldPosition());
            // A whole-degree turn, clockwise on the right and counter-clockwise on the left.
            const float turn = p.object->WorldEulerZ();
            // The cast drops any fraction, so the two sides are equal only for a whole number of
            // degrees.
            EXPECT_EQ(turn, static_cast<float>(static_cast<int>(turn)));
            if (p.right) {
                EXPECT_TRUE(turn <= 0.0f && turn > -360.0f) << turn;
            } else {
                EXPECT_TRUE(turn >= 0.0f && turn < 360.0f) << turn;
            }
        }
    }
}

TEST_F(BrokenPiecesTest, BothTemplatesOfThePairAreDrawnAtRandom) {
    CountThing(10);
    Break();
    std::map<std::string, int> names;
    for (const Piece& p : Pieces()) ++names[p.object->name()];
    // The size has to be checked before the lookups below, since operator[] adds a missing name to
    // the map and would make it 2 in any case.
    EXPECT_EQ(names.size(), 2u);
    EXPECT_EQ(names["Chopstick01(Clone)"] + names["Chopstick02(Clone)"], 20);
    EXPECT_TRUE(cs->randomParts == 1 || cs->randomParts == 2);
}

TEST_F(BrokenPiecesTest, ACountThingOutsideItsLevelsVibratesButThrowsAndCountsNothing) {
    // These are the nearest levels on either side of the valid range of 1 to 10.
    for (const int level : {0, 11}) {
        Fresh();
        engine->haptics().enabled = true;
        CountThing(level);
        // Read after the frame that binds the level, so the increase of one belongs to the tap
        // alone.
        const int failures = engine->haptics().failures;
        EXPECT_EQ(Break(), 0) << "level " << level;
        EXPECT_EQ(engine->haptics().failures, failures + 1) << "level " << level;
        EXPECT_TRUE(Pieces().empty()) << "level " << level;
    }
}

TEST_F(BrokenPiecesTest, AnyOtherKindThrowsItsFixedPairOnceAsInsideAChallengeSoOutside) {
    // Unlike count things, this pair keeps the same two anchors in a challenge: the right piece
    // uses the fourth right anchor and the left piece the second left one.
    for (const int challenge : {0, 1}) {
        Fresh();
        d->isChallange(challenge);
        LookThing(1);
        EXPECT_EQ(Break(), 1);
        const std::vector<Piece> pieces = Pieces();
        ASSERT_EQ(pieces.size(), 2u);
        for (const Piece& p : pieces) {
            EXPECT_EQ(p.object->name(), p.right ? "Lumber0102(Clone)" : "Lumber0101(Clone)");
            EXPECT_EQ(p.object->parent(), p.right ? cs->wiring().BrokenPosRight4.get()
                                                  : cs->wiring().BrokenPosLeft2.get());
        }
    }
}

// Needs the first frame: it binds the chopstick pair, which stays bound because the gold bar
// brings none of its own. The first of the pair goes left and the second right, the break counts
// once, and the gauge drops from 50 to 0.
TEST_F(BrokenPiecesTest, TheGoldBarWithoutAPairThrowsTheLastOneAndEmptiesItsGauge) {
    engine->Frame();  // the first thing's pair is bound
    d->isChopstick(0);
    d->isGoldBar(1);
    d->BgLv(3);
    d->goldBarHp(50.0f);
    engine->Frame();
    EXPECT_EQ(Break(), 1);
    const std::vector<Piece> pieces = Pieces();
    ASSERT_EQ(pieces.size(), 2u);
    for (const Piece& p : pieces) {
        EXPECT_EQ(p.object->name(), p.right ? "Chopstick02(Clone)" : "Chopstick01(Clone)");
    }
    EXPECT_EQ(d->goldBarHp(), 0.0f);
}

TEST_F(BrokenPiecesTest, APieceGoesAfterTheTimeItsOptionSets) {
    struct Case {
        int option;
        int level;    // of the look thing
        int stored;   // time stored before the break
        int seconds;  // the piece's life
        int storedAfter;
    };
    // The brief option lasts two seconds and leaves the stored 5 alone. By level, the time is
    // written to the store and then used: level 4 gives 8 seconds and level 1 gives 10.
    const Case cases[] = {
        {kBrief, 4, 5, 2, 5},
        {kBrief, 1, 5, 2, 5},
        {kByLevel, 4, 5, 8, 8},
        {kByLevel, 1, 5, 10, 10},
        // A level without a time keeps the one stored before.
        {kByLevel, 11, 5, 5, 5},
    };
    for (const Case& c : cases) {
        Fresh();
        // Without this the longer-lived pieces would fall into a catcher first, and the test would
        // measure the fall and not the lifetime.
        NoCatchers();
        engine->Frame();  // the first thing's pair is bound, for the level without one
        d->isBrokenPartsRemain(c.option);
        d->brokenPartsRemainTime(c.stored);
        LookThing(c.level);
        Break();
        const std::vector<Piece> pieces = Pieces();
        ASSERT_EQ(pieces.size(), 2u);
        EXPECT_EQ(d->brokenPartsRemainTime(), c.storedAfter);
        // At 60 frames a second, a life of 2 seconds means both pieces are still there after 119
        // frames and gone after the 120th, so the end is pinned to one exact frame.
        Frames(c.seconds * 60 - 1);
        EXPECT_EQ(Alive(pieces), 2) << "option " << c.option << " level " << c.level;
        Frames(1);
        EXPECT_EQ(Alive(pieces), 0) << "option " << c.option << " level " << c.level;
    }
}

TEST_F(BrokenPiecesTest, APieceTouchingTheCatcherVanishesAtOnce) {
    LookThing(1);
    Break();
    std::vector<Piece> pieces = Pieces();
    ASSERT_EQ(pieces.size(), 2u);
    eng::GameObject* catcher = engine->FindWithTag("DestroyBox");
    ASSERT_NE(catcher, nullptr);
    // Moves the right piece onto the catcher; the contact is noticed when the next frame runs, and
    // the piece is destroyed within that frame.
    pieces[0].object->SetWorldPosition(catcher->WorldPosition());
    engine->Frame();
    EXPECT_FALSE(pieces[0].object);
    EXPECT_TRUE(pieces[1].object) << "the other piece is still in the air";
}

TEST_F(BrokenPiecesTest, PiecesFlyOutToTheirSideAndFallIntoTheCatcherWithinSeconds) {
    CountThing(5);
    Break();
    const std::vector<Piece> pieces = Pieces();
    ASSERT_EQ(pieces.size(), 10u);
    std::vector<eng::Vec3> start;
    // Positions are saved by index, in the same order as the pieces, to be compared after ten
    // frames of flight.
    for (const Piece& p : pieces) start.push_back(p.object->WorldPosition());
    Frames(10);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Piece& p = pieces[i];
        const eng::Vec3 now = p.object->WorldPosition();
        EXPECT_EQ(now.x > start[i].x, p.right) << p.object->name();
        EXPECT_GT(now.y, start[i].y) << "thrown upward first";
        const float spin = p.object->GetComponent<eng::Rigidbody2D>()->angularVelocity();
        EXPECT_EQ(spin > 0.0f, p.right) << "right pieces turn counter-clockwise";
        EXPECT_LE(std::abs(spin), 400.0f);
    }
    // Together with the ten frames above this makes 190 frames, a little over three seconds, so
    // lifetime can't be what removed the pieces.
    Frames(3 * 60);
    EXPECT_EQ(Alive(pieces), 0) << "caught long before their ten seconds are up";
}

TEST_F(BrokenPiecesTest, EverySlotHasATemplateAndThePairFollowsTheCurrentKind) {
    for (const std::string& slot : ThingSpriteTable::AllPieceSlotNames()) {
        const auto it = cs->wiring().pieceTemplates.find(slot);
        // Has to stop the test on failure, because the iterator is dereferenced next.
        ASSERT_NE(it, cs->wiring().pieceTemplates.end()) << slot;
        const eng::GameObject& t = *it->second;
        EXPECT_TRUE(t.IsTemplate());
        ASSERT_NE(t.GetComponent<eng::Image>(), nullptr) << slot;
        EXPECT_EQ(t.GetComponent<eng::Image>()->sprite, slot);
        EXPECT_NE(t.GetComponent<eng::Rigidbody2D>(), nullptr) << slot;
        EXPECT_NE(t.GetComponent<eng::BoxCollider2D>(), nullptr) << slot;
    }

    LookThing(2);
    EXPECT_EQ(cs->BrokenParts01.get(), cs->wiring().pieceTemplates.at("Lumber0201").get());
    EXPECT_EQ(cs->BrokenParts02.get(), cs->wiring().pieceTemplates.at("Lumber0202").get());
    // A level with no pair keeps the one bound, and so does a slot the scene lacks.
    LookThing(9);
    EXPECT_EQ(cs->BrokenParts01.get(), cs->wiring().pieceTemplates.at("Lumber0201").get());
    // Level 3 would bind Lumber0301 and Lumber0302. With the second slot gone, the second part
    // must stay at Lumber0202 from level 2 and not become empty.
    DropTemplates({"Lumber0302"});
    LookThing(3);
    EXPECT_EQ(cs->BrokenParts02.get(), cs->wiring().pieceTemplates.at("Lumber0202").get());
}

TEST_F(BrokenPiecesTest, ABreakWithoutTemplatesThrowsNothingYetCounts) {
    // Before the first frame nothing is bound yet; take the first thing's slots away.
    DropTemplates({"Chopstick01", "Chopstick02"});
    // This is the first frame, and it finds neither slot, so no earlier pair is left to fall back
    // on. The break still adds the level, 2.
    CountThing(2);
    EXPECT_EQ(Break(), 2);
    EXPECT_TRUE(Pieces().empty());
    // Nothing logged but the social starter's announcement at the scene's creation.
    for (const auto& line : eng::Log::Peek())
        EXPECT_EQ(line.text, "Initializing frendle manager...");
}

TEST_F(BrokenPiecesTest, EachSpawnerAnswersToItsNameWithOnePieceOnItsSide) {
    // Binds the first thing's pair, so that the spawners called below have templates to copy.
    engine->Frame();
    const char* names[] = {
        "BrokenRight_Special", "BrokenLeft_Special", "BrokenRight1", "BrokenRight2", "BrokenRight3",
        "BrokenRight4",        "BrokenRight5",       "BrokenLeft1",  "BrokenLeft2",  "BrokenLeft3",
        "BrokenLeft4",         "BrokenLeft5",        "BrokenRight",  "BrokenLeft"};
    // Pieces from earlier rounds are still around, so the totals are read anew before each call
    // and only the growth is compared: one more on the side in the spawner's name, none on the
    // other.
    for (const char* name : names) {
        const std::size_t right = engine->FindObjectsOfType<BrokenMoveRight>().size();
        const std::size_t left = engine->FindObjectsOfType<BrokenMoveLeft>().size();
        ASSERT_TRUE(cs->CallMethod(name)) << name;
        const bool toTheRight = std::string(name).find("Right") != std::string::npos;
        EXPECT_EQ(engine->FindObjectsOfType<BrokenMoveRight>().size(), right + (toTheRight ? 1 : 0))
            << name;
        EXPECT_EQ(engine->FindObjectsOfType<BrokenMoveLeft>().size(), left + (toTheRight ? 0 : 1))
            << name;
    }
}
