/*
 * Sells clones and their upgrades, hands the clones their levels and the current item, and works
 * out the earnings for time away. The preferences hold the lasting state; the arrays and the Clone
 * components are working copies, refreshed together with the texts. Awake loads prices and seeds
 * missing entries, Start shows the bought clones, and a delayed routine then computes the away
 * earnings. Button handlers take clone numbers from 1 and turn them into array indexes. While the
 * game runs, the update loop keeps storing the closing time.
 */
#include "clones/CloneManager.h"

#include <cmath>

#include "clones/AwayEarnings.h"
#include "clones/Clone.h"
#include "clones/CloneLookCopy.h"
#include "clones/TimeKeeper.h"
#include "core/Access.h"
#include "core/AudioManager.h"
#include "core/BigNumberText.h"
#include "core/StoredNumber.h"
#include "modes/ChallangeMananger.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Saturate.h"
#include "platform/Text.h"
#include "play/ClickScreen.h"
#include "services/AdManager.h"
#include "upgrades/UpgradeFeedback.h"

namespace {

constexpr int kSpeedPriceFactor = 10;         // gems per speed level
constexpr float kSpeedStep = 0.05f;           // taken off the speed factor per level
// The factor starts at 1.0 and loses 0.05 per purchase, which allows 19 of them: the eighteenth
// leaves about 0.10, still above this floor, and the next leaves about 0.05, where selling stops.
constexpr float kSpeedFloor = 0.098f;         // no purchase once the factor is this low
constexpr int kLackOfGemShownUpToLevel = 20;  // past it a refusal shows no message
constexpr double kPowerStepIncrement = 100.0;
constexpr int kAdCoins = 10;

std::string LevelText(eng::Engine& e, std::string_view key, int level) {
    return e.localization().Get(key) + " : " + std::to_string(level);
}

void SetText(const eng::Ref<eng::Text>& text, std::string value) {
    // A text that is not set is skipped, so callers need no check of their own.
    if (eng::Text* t = text.get()) t->text = std::move(value);
}

bool ValidIndex(int index) { return index >= 0 && index < CloneManager::kClones; }

}  // namespace

void CloneManager::BindMethods(eng::MethodBinder<CloneManager>& b) {
    b.Method("BuyClone", &CloneManager::BuyClone);
    b.Method("UpgradePower", &CloneManager::UpgradePower);
    b.Method("UpgradeSpeed", &CloneManager::UpgradeSpeed);
    b.Method("SetPrices", &CloneManager::SetPrices);
    b.Method("CheckAvailableClones_1", &CloneManager::CheckAvailableClones_1);
    b.Method("DeactivateClones", &CloneManager::DeactivateClones);
    b.Method("ReActivateClones", &CloneManager::ReActivateClones);
    b.Method("SetItemSprites", &CloneManager::SetItemSprites);
    b.Method("ShowRewardAds", &CloneManager::ShowRewardAds);
    b.Method("RewardedResult", &CloneManager::RewardedResult);
    b.Method("CloneAdsRewardSkipped", &CloneManager::CloneAdsRewardSkipped);
    b.Method("CloneAdsReward", &CloneManager::CloneAdsReward);
    b.Routine("SetCloneMenuTexts", &CloneManager::SetCloneMenuTexts);
}

void CloneManager::Awake() {
    // The prices must be loaded before SetPrices below writes them into the buy texts.
    clonePrices = ClonePrices::FromSettings(engine().settings());
    eng::PrefStore& prefs = engine().prefs();
    // Only missing keys are written, so stored purchases and levels survive a restart.
    for (std::string_view key : kActivateKeys) {
        if (!prefs.HasKey(key)) prefs.SetInt(key, 0);
    }
    for (std::string_view key : kPowerKeys) {
        // The level getters read an absent entry as 0, so this seed is what puts a new game at
        // level 1.
        if (!prefs.HasKey(key)) prefs.SetInt(key, 1);
    }
    for (std::string_view key : kSpeedKeys) {
        if (!prefs.HasKey(key)) prefs.SetInt(key, 1);
    }
    for (int i = 0; i < kClones; ++i) SetPrices(i);
}

void CloneManager::OnEnable() {
    for (int i = 0; i < kClones; ++i) SetPrices(i);
}

void CloneManager::Start() {
    for (int i = 0; i < kClones; ++i) {
        if (!IsBought(i)) continue;
        if (Clone* c = CloneAt(i)) c->gameObject().SetActive(true);
        if (eng::GameObject* buy = BuyButtons[i].get()) buy->SetActive(false);
    }
    // The routine first waits half a second. By then SetItemSprites below has filled in the item
    // health that the away earnings are computed from.
    StartCoroutine("SetCloneMenuTexts");
    SetItemSprites();
}

void CloneManager::Update() {
    // The quit time is kept current while the game runs, so a game that ends without its
    // quit step (killed, out of power) does not pay its played time again as away time.
    const double now = engine().unscaledTime();
    // The field starts at -1, so the first update writes at once and replaces the closing time of
    // the previous run. Code that needs the old time must read it before then.
    if (now >= nextClosingWrite_) {
        WriteClosingTime();
        nextClosingWrite_ = now + kClosingWriteSeconds;
    }
}

void CloneManager::OnApplicationQuit() {
    WriteClosingTime();
    eng::Log::Debug("--- QUIT TIME : " + engine().clock().NowText());
}

void CloneManager::OnApplicationPause(bool paused) {
    if (paused) WriteClosingTime();
}

void CloneManager::WriteClosingTime() {
    eng::UtcText::Buffer now;
    engine().prefs().SetString(kClosingKey, engine().clock().NowText(now));
}

bool CloneManager::IsBought(int index) const {
    return ValidIndex(index) && engine().prefs().GetInt(kActivateKeys[index], 0) == 1;
}

Clone* CloneManager::CloneAt(int index) const {
    return ValidIndex(index) ? Clones[index].get() : nullptr;
}

int CloneManager::CloneSpeedValue(int index) {
    if (!ValidIndex(index)) return 0;
    cloneSpeedValues[index] = StoredNumber::ReadInt(engine().prefs(), kSpeedKeys[index], 0);
    return cloneSpeedValues[index];
}

void CloneManager::CloneSpeedValue(int index, int value) {
    if (!ValidIndex(index)) return;
    cloneSpeedValues[index] = value;
    engine().prefs().SetInt(kSpeedKeys[index], value);
    if (Clone* c = CloneAt(index)) {
        // The price comes from the clone's own stored level, not from the value passed in, so a
        // purchase must store that level before it calls this setter.
        SetText(SpeedUpgradePriceTexts[index],
                std::to_string(std::int64_t{c->clone_SpeedLv()} * kSpeedPriceFactor));
        // The clone reads this field at every wait, so a running loop gets faster from its next
        // wait on.
        c->speed = value;
    }
    SetText(SpeedLevelTexts[index], LevelText(engine(), "CloneMenu_SpeedLvText", value));
}

int CloneManager::ClonePowerValue(int index) {
    if (!ValidIndex(index)) return 0;
    clonePowerValues[index] = StoredNumber::ReadInt(engine().prefs(), kPowerKeys[index], 0);
    return clonePowerValues[index];
}

void CloneManager::ClonePowerValue(int index, int value) {
    if (!ValidIndex(index)) return;
    clonePowerValues[index] = value;
    engine().prefs().SetInt(kPowerKeys[index], value);
    if (Clone* c = CloneAt(index)) {
        // As with speed, the text shows the cost in the preferences, so the new cost has to be
        // stored first.
        SetText(PowerUpgradePriceTexts[index], ConvertPrices(c->addPowerCost()));
        c->power = value;
    }
    SetText(PowerLevelTexts[index], LevelText(engine(), "CloneMenu_PowerLvText", value));
}

void CloneManager::SetPrices(int index) {
    if (!ValidIndex(index)) return;
    Clone* c = CloneAt(index);
    if (c) {
        SetText(SpeedUpgradePriceTexts[index],
                std::to_string(std::int64_t{c->clone_SpeedLv()} * kSpeedPriceFactor));
        SetText(PowerUpgradePriceTexts[index], ConvertPrices(c->addPowerCost()));
    }
    SetText(BuyCloneTexts[index], ConvertPrices(clonePrices.clonePrice[index]));
    const int speed = CloneSpeedValue(index);
    const int power = ClonePowerValue(index);
    SetText(SpeedLevelTexts[index], LevelText(engine(), "CloneMenu_SpeedLvText", speed));
    SetText(PowerLevelTexts[index], LevelText(engine(), "CloneMenu_PowerLvText", power));
    if (c) {
        c->power = power;
        c->speed = speed;
    }
}

void CloneManager::BuyClone(int index) {
    // Buttons pass 1 to 5. Any other number fails the index check, and then only the locks are
    // refreshed.
    const int i = index - 1;
    // A bought clone is never sold twice, whatever reaches its button.
    if (ValidIndex(i) && !IsBought(i)) {
        DataCtrl& d = Store();
        const double price = clonePrices.clonePrice[i];
        if (price <= d.gold()) {
            d.gold(d.gold() - price);
            engine().prefs().SetInt(kActivateKeys[i], 1);
            if (eng::GameObject* buy = BuyButtons[i].get()) buy->SetActive(false);
            if (Clone* c = CloneAt(i)) {
                c->gameObject().SetActive(true);
                c->isGamePlaying = true;
            }
        } else {
            upgrades::ShowMessage(engine(), &ChallangeMananger::MessageGoldLackOn);
        }
    }
    CheckAvailableClones_1();
}

void CloneManager::CheckAvailableClones_1() {
    const double gold = Store().gold();
    for (int i = 0; i < kClones; ++i) {
        eng::GameObject* lock = LockImg_Clones[i].get();
        if (!lock) continue;
        const bool unaffordable = !IsBought(i) && gold < clonePrices.clonePrice[i];
        // Clone 1 is locked only by its price; a later one also waits for its predecessor. With
        // clone 1 bought, 300 gold and a price of 500, clone 2 is locked by the price, and clone 3
        // stays locked at any amount of gold until clone 2 is bought.
        lock->SetActive(i == 0 ? unaffordable : !IsBought(i - 1) || unaffordable);
    }
}

void CloneManager::UpgradePower(int index) {
    const int i = index - 1;
    Clone* c = CloneAt(i);
    if (!c) return;
    DataCtrl& d = Store();
    const double price = c->addPowerCost();
    if (d.gold() >= price) {
        d.gold(d.gold() - price);
        // Both the cost and its step grow. From the defaults of 1000 and 100, the first purchase
        // takes 1000 and leaves a cost of 1100 and a step of 200; the second takes 1100 and leaves
        // 1300 and 300.
        const double step = c->addPowerCostPowLong();
        c->addPowerCost(price + step);
        c->addPowerCostPowLong(step + kPowerStepIncrement);
        c->addPowerLvLong(eng::SaturatingAdd(c->addPowerLvLong(), std::int64_t{1}));
        // Comes after the new cost is stored, because this setter shows the next price from it.
        ClonePowerValue(i, eng::SaturatingAdd(ClonePowerValue(i), 1));
    } else {
        upgrades::ShowMessage(engine(), &ChallangeMananger::MessageGoldLackOn);
    }
}

void CloneManager::UpgradeSpeed(int index) {
    const int i = index - 1;
    Clone* c = CloneAt(i);
    if (!c) return;
    DataCtrl& d = Store();
    const int level = c->clone_SpeedLv();
    // The product is formed in 64 bits, so a very high level cannot overflow it.
    const std::int64_t price = std::int64_t{level} * kSpeedPriceFactor;
    if (d.gem() >= price && c->clone_Speed() > kSpeedFloor) {
        // The price is no more than the gem count here, so the remainder of a purchase does not go
        // below zero.
        d.gem(static_cast<std::int32_t>(d.gem() - price));
        c->clone_Speed(c->clone_Speed() - kSpeedStep);
        // Must be stored before CloneSpeedValue runs, which shows the next price from it: after
        // the first purchase for 10 gems the text reads 20.
        c->clone_SpeedLv(eng::SaturatingAdd(level, 1));
        CloneSpeedValue(i, eng::SaturatingAdd(CloneSpeedValue(i), 1));
    } else if (level <= kLackOfGemShownUpToLevel && d.gem() < price) {
        // A refusal caused only by the speed floor shows nothing, since more gems would not help.
        upgrades::ShowMessage(engine(), &ChallangeMananger::MessageGemLackOn);
    }
}

void CloneManager::DeactivateClones() {
    for (int i = 0; i < kClones; ++i) {
        Clone* c = CloneAt(i);
        if (!c) continue;
        c->isGamePlaying = false;
        // Cuts the cycle off wherever it stands, while StopAnimBeforeChallange lets it finish its
        // break.
        c->StopCoroutine("AutoClick");
        c->gameObject().SetActive(false);
    }
}

void CloneManager::ReActivateClones() {
    // The challenge calls this once its run is over; during a run the clones stay away.
    if (Store().isChallange() == 1) return;
    for (int i = 0; i < kClones; ++i) {
        Clone* c = CloneAt(i);
        if (!c || !IsBought(i)) continue;
        c->gameObject().SetActive(true);
        // The flag goes up before the loop is started; with the flag still down, the loop would
        // end after a single cycle.
        c->isGamePlaying = true;
        c->StartLoop();
    }
}

void CloneManager::GetThingSpritesCopyToTempCurrentItemSprites() {
    CloneLookCopy::Apply(Store(), engine().prefs(), clickScreen.get(), *this);
}

void CloneManager::SetItemSprites() {
    // The look is refreshed first because the loop below hands its intact sprite to the clones.
    GetThingSpritesCopyToTempCurrentItemSprites();
    // A health beyond the int range is capped, not wrapped. A clone in mid-cycle keeps its hit
    // count and uses the new health from its next cycle.
    currentItemHealth = eng::SaturatingCast<std::int32_t>(Store().maxHp());
    for (int i = 0; i < kClones; ++i) {
        Clone* c = CloneAt(i);
        if (!c) continue;
        if (eng::Image* item = c->itemSprite.get()) item->sprite = currentItemTemp1;
        c->currentItemHealth = currentItemHealth;
    }
}

std::string CloneManager::ConvertPrices(double price) { return BigNumberText(price); }

eng::Routine CloneManager::SetCloneMenuTexts() {
    co_await eng::Seconds{0.5};
    for (int i = 0; i < kClones; ++i) {
        SetText(SpeedLevelTexts[i],
                LevelText(engine(), "CloneMenu_SpeedLvText", CloneSpeedValue(i)));
        SetText(PowerLevelTexts[i],
                LevelText(engine(), "CloneMenu_PowerLvText", ClonePowerValue(i)));
    }
    TimeKeeper* keeper = TimeKeeper::Instance.get();
    const double totalSecond = keeper ? keeper->totalSecond : 0.0;
    DataCtrl& d = Store();
    for (int i = 0; i < kClones; ++i) {
        Clone* c = CloneAt(i);
        // A clone that is hidden at this moment adds nothing to the away total.
        if (!c || !c->gameObject().activeInHierarchy()) continue;
        const auto t = AwayEarnings::WholeSeconds(totalSecond);
        // An absence beyond the int range (no quit time stored at all) pays nothing.
        if (!t) co_return;
        const std::int32_t u = AwayEarnings::Units(*t, c->speed, c->power, currentItemHealth);
        totalEarnedCoinsWhenAway += d.reward() * static_cast<double>(u);
    }
    d.gold(d.gold() + totalEarnedCoinsWhenAway);
    if (totalEarnedCoinsWhenAway > 0.0) {
        if (eng::GameObject* panel = cloneRewardPanel.get()) panel->SetActive(true);
        SetText(cloneRewardPanelEarnedCoinText, ConvertPrices(totalEarnedCoinsWhenAway));
        // The absence has been counted, so its length is cut to a tenth of a second and cannot be
        // summed up again at full size.
        if (keeper) keeper->totalSecond = 0.1;
    }
}

void CloneManager::ShowRewardAds() {
    AdManager& ads = *AdManager::Instance();
    ads.LoadRewarded();
    // A video is requested at every press, but the guard lets only one press go further. Nothing
    // in this class sets it back to 1, and an ad setting other than 0 or 1 leaves it unspent.
    if (btnClickNum != 1) return;
    const int allAds = Store().AllAds();
    if (allAds == 1) {
        btnClickNum = 0;
        CloneAdsRewardSkipped();
        if (AudioManager* a = AudioManager::audioManager.get()) a->btnGemEffectPlay();
    } else if (allAds == 0) {
        btnClickNum = 0;
        if (eng::GameObject* panel = cloneRewardPanel.get()) panel->SetActive(false);
        // The result may arrive after this object is gone, so the callback holds a Ref and tests
        // it; a bare pointer could dangle.
        eng::Ref<CloneManager> self(this);
        ads.ShowRewarded([self](bool success) {
            if (CloneManager* m = self.get()) m->RewardedResult(success);
        });
        if (Store().isEffectSound() == 1) {
            if (SoundManager* sm = SoundManager::Instance()) sm->PlayRandom(sm->sfx_Take_OkBtn);
        }
    }
}

void CloneManager::RewardedResult(bool success) {
    if (success) {
        CloneAdsReward();
    } else {
        CloneAdsRewardSkipped();
    }
}

void CloneManager::CloneAdsRewardSkipped() {
    DataCtrl& d = Store();
    d.gold(d.gold() + totalEarnedCoinsWhenAway);
    if (eng::GameObject* panel = cloneRewardPanel.get()) panel->SetActive(false);
}

void CloneManager::CloneAdsReward() {
    DataCtrl& d = Store();
    // Adds twice the away total, so 1000 for a total of 500, where CloneAdsRewardSkipped adds it
    // once.
    d.gold(d.gold() + 2.0 * totalEarnedCoinsWhenAway);
    if (ClickScreen* screen = ClickScreen::clickScreen.get()) {
        for (int i = 0; i < kAdCoins; ++i) screen->GoldSpawn();
    }
    if (eng::GameObject* panel = cloneRewardPanel.get()) panel->SetActive(false);
}
