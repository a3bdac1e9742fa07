#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "clones/ClonePrices.h"
#include "core/Singleton.h"
#include "platform/GameObject.h"
#include "platform/MethodTable.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace eng {
class Text;
}
class Clone;
class ClickScreen;

// Each enumeration value's name is the key of one int per clone; value k-1 is clone k.
enum class CloneActivate {
    Clone1_isActive,
    Clone2_isActive,
    Clone3_isActive,
    Clone4_isActive,
    Clone5_isActive
};
enum class CloneSpeed { Clone1_speed, Clone2_speed, Clone3_speed, Clone4_speed, Clone5_speed };
enum class ClonePower { Clone1_power, Clone2_power, Clone3_power, Clone4_power, Clone5_power };

// The five clones that break things on their own: which are bought, their power and
// speed levels and prices, the clone panel's texts and locks, the clones' copy of the
// current thing, and what they earned while the game was closed. The clone panel's
// buttons address a clone by its number 1 to 5; every array here by index 0 to 4.
class CloneManager : public SimpleSingleton<CloneManager> {
    ENG_COMPONENT(CloneManager)
public:
    static constexpr int kClones = 5;
    static constexpr std::array<std::string_view, kClones> kActivateKeys = {
        "Clone1_isActive", "Clone2_isActive", "Clone3_isActive", "Clone4_isActive",
        "Clone5_isActive"};
    static constexpr std::array<std::string_view, kClones> kSpeedKeys = {
        "Clone1_speed", "Clone2_speed", "Clone3_speed", "Clone4_speed", "Clone5_speed"};
    static constexpr std::array<std::string_view, kClones> kPowerKeys = {
        "Clone1_power", "Clone2_power", "Clone3_power", "Clone4_power", "Clone5_power"};
    // The quit time the away earnings count from, as UtcText.
    static constexpr std::string_view kClosingKey = "closingDateTime";
    // How often a running game writes its quit time, in seconds of play: a game that is
    // killed rather than closed pays at most this much of its played time as away time.
    static constexpr double kClosingWriteSeconds = 5.0;

    static void BindMethods(eng::MethodBinder<CloneManager>& b);

    // The away-earnings panel and its amount.
    eng::Ref<eng::GameObject> cloneRewardPanel;
    eng::Ref<eng::Text> cloneRewardPanelEarnedCoinText;
    std::array<eng::Ref<eng::GameObject>, kClones> BuyButtons;
    std::array<eng::Ref<eng::Text>, kClones> SpeedUpgradePriceTexts;
    std::array<eng::Ref<eng::Text>, kClones> PowerUpgradePriceTexts;
    std::array<eng::Ref<eng::Text>, kClones> BuyCloneTexts;
    std::array<eng::Ref<eng::Text>, kClones> SpeedLevelTexts;
    std::array<eng::Ref<eng::Text>, kClones> PowerLevelTexts;
    std::array<eng::Ref<eng::GameObject>, kClones> LockImg_Clones;
    // Seconds taken off each clone wait per speed level.
    float animationSpeedMultiplier = 0.01f;
    ClonePrices clonePrices;
    std::array<eng::Ref<Clone>, kClones> Clones;
    // The levels last read or written, per clone.
    std::array<int, kClones> cloneSpeedValues{1, 1, 1, 1, 1};
    std::array<int, kClones> clonePowerValues{1, 1, 1, 1, 1};
    // The clones' copy of the current thing: the play screen, the item health, the piece
    // templates, the intact and the cracked sprite.
    eng::Ref<ClickScreen> clickScreen;
    int currentItemHealth = 50;
    eng::Ref<eng::GameObject> rightBrokenPart;
    eng::Ref<eng::GameObject> leftBrokenPart;
    std::string currentItemTemp1;
    std::string currentItemTemp2;
    // The away total, and the one-press guard of the panel's video button.
    double totalEarnedCoinsWhenAway = 0.0;
    int btnClickNum = 1;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnApplicationQuit() override;
    void OnApplicationPause(bool paused) override;

    // The level of clone index+1 (index 0 to 4) as stored (0 while absent); writing one
    // stores it and refreshes the clone's texts and its component.
    int CloneSpeedValue(int index);
    void CloneSpeedValue(int index, int value);
    int ClonePowerValue(int index);
    void ClonePowerValue(int index, int value);

    // Refreshes the texts and the component levels of clone index+1 (index 0 to 4).
    void SetPrices(int index);
    // Clone number 1 to 5.
    void BuyClone(int index);
    void CheckAvailableClones_1();
    void UpgradePower(int index);
    void UpgradeSpeed(int index);
    // A challenge starts: every clone stops and hides.
    void DeactivateClones();
    // A challenge ended: the bought clones show and run again. A clone whose loop still
    // runs keeps that one loop, and while a challenge is running nothing happens.
    void ReActivateClones();
    // Copies the current thing's look and health to the clones.
    void SetItemSprites();
    void GetThingSpritesCopyToTempCurrentItemSprites();
    static std::string ConvertPrices(double price);

    // Half a second after the start: the level texts, then the away earnings.
    eng::Routine SetCloneMenuTexts();
    void ShowRewardAds();
    void RewardedResult(bool success);
    void CloneAdsRewardSkipped();
    void CloneAdsReward();

    bool IsBought(int index) const;

private:
    void WriteClosingTime();
    Clone* CloneAt(int index) const;
    double nextClosingWrite_ = -1.0;
};
