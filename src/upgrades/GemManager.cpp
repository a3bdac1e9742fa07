#include "upgrades/GemManager.h"

#include <array>
#include <cstdint>

#include "core/Access.h"
#include "core/AudioManager.h"
#include "core/ShortAmountText.h"
#include "platform/Engine.h"
#include "platform/NumberText.h"
#include "platform/Text.h"
#include "upgrades/UpgradeFeedback.h"

namespace {

// Gold paid for ten gems, by the furthest stage reached (1 to 47). The steps are uneven
// on purpose: the second and third worlds open with steep rises.
constexpr std::array<double, 47> kRates = {
    1e5,  5e5,  1e6,    2e6,  5e6,  1e7,  2e7,  5e7,  1e8,  2e8,   // 1-10
    5e8,  1e9,  3e9,    2e10, 4e10, 1e11, 2e11, 5e11, 1e12, 2e12,  // 11-20
    4e12, 1e13, 5e13,   3e14, 5e15, 1e16, 1e17, 4e17, 1e18, 2e18,  // 21-30
    4e18, 8e18, 1.4e19, 3e19, 6e19, 1e20, 5e21, 1e22, 3e22, 5e22,  // 31-40
    1e23, 3e23, 5e23,   1e24, 5e24, 1e25, 5e25,                    // 41-47
};

struct Offer {
    const char* operation;  // named after ten times the gems it takes
    int gems;
    double multiplier;  // of the rate
};

constexpr std::array<Offer, 3> kOffers = {{
    {"GemToGold100", 10, 1.0},
    {"GemToGold1000", 100, 13.0},
    {"GemToGold10000", 1000, 150.0},
}};

// The rate of a stage; none outside the table.
const double* RateOf(int stage) {
    if (stage < 1 || stage > static_cast<int>(kRates.size())) return nullptr;
    return &kRates[static_cast<std::size_t>(stage - 1)];
}

}  // namespace

void GemManager::BindMethods(eng::MethodBinder<GemManager>& b) {
    for (std::size_t i = 0; i < kOffers.size(); ++i) {
        b.Action(kOffers[i].operation, [i](GemManager& m) { m.Exchange(static_cast<int>(i)); });
    }
}

void GemManager::Awake() {
    auto& prefs = engine().prefs();
    if (!prefs.HasKey("gem")) prefs.SetInt("gem", 50);
    if (!prefs.HasKey("gold")) prefs.SetString("gold", "600");
    gemManager = this;
}

void GemManager::Update() {
    const DataCtrl& d = Store();
    if (const std::uint64_t revision = engine().prefs().Revision(); revision != readAt_) {
        readAt_ = revision;
        stage_ = d.thingStage();
        rate_ = RateOf(stage_);
    }
    UpdateGemText();
    GemToGoldRewardCalculrate();
    GemToGoldInfoTextUpdate();
}

void GemManager::Exchange(int row) {
    if (row < 0 || row >= static_cast<int>(kOffers.size())) return;
    const Offer& offer = kOffers[static_cast<std::size_t>(row)];
    DataCtrl& d = Store();
    const double payout = gemToGoldReward * offer.multiplier;
    // An exchange that would pay nothing (no rate yet) keeps the gems, as does one that
    // would leave no gold.
    if (!(payout > 0.0) || !(d.gold() + payout > 0.0)) {
        upgrades::PlayRefused();
        return;
    }
    if (d.gem() < offer.gems) {
        upgrades::Refuse(engine(), &ChallangeMananger::MessageGemLackOn);
        return;
    }
    d.gem(d.gem() - offer.gems);
    d.gold(d.gold() + payout);
    if (d.isEffectSound() == 1) {
        SoundManager& player = SoundPlayer();
        player.PlaySound(player.sfx_ExchangeGemToGold, false, true, 1.0f);
        if (AudioManager* a = AudioManager::audioManager.get()) a->btnGemEffectPlay();
    }
}

// The three steps below use what the store held at `readAt_`.
void GemManager::UpdateGemText() {
    // Nothing else writes the counter: once it shows the store's count, it keeps it
    // until the store or the scene's objects change.
    const std::uint64_t objects = engine().HierarchyRevision();
    if (gemTextShownAt_ == readAt_ && objects == gemTextObjects_) return;
    gemTextShownAt_ = 0;
    eng::Text* counter = GemText.get();
    if (!counter) return;
    if (gemTextAt_ != readAt_) {
        gemTextAt_ = readAt_;
        gemText_ = eng::NumberText::Grouped(static_cast<std::int64_t>(Store().gem()));
    }
    counter->SetJoined({gemText_});
    gemTextShownAt_ = gemTextAt_;
    gemTextObjects_ = objects;
}

void GemManager::GemToGoldRewardCalculrate() {
    if (rate_) gemToGoldReward = *rate_;
}

void GemManager::GemToGoldInfoTextUpdate() {
    const int stage = stage_;
    const double* rate = rate_;
    // Written from the stage's row, not from the rate field, and only when the stage moves.
    if (!rate || stage == labelStage_) return;
    labelStage_ = stage;
    const std::array<eng::Ref<eng::Text>*, 3> labels = {&GemToGold10text, &GemToGold100text,
                                                        &GemToGold1000text};
    for (std::size_t i = 0; i < kOffers.size(); ++i) {
        if (*labels[i]) (*labels[i])->text = ShortAmountText(*rate * kOffers[i].multiplier);
    }
}
