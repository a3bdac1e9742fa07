/*
 * Records which panel is open and keeps 0/1 counters for the panel buttons, without showing or
 * hiding anything itself. OpenPanel looks its index up in a fixed table, which decides the
 * recorded panel, the rating prompt and the sound; ClosePanel goes back to PLAYING. The button
 * handlers leave panelEnum alone: they flip their own counter, clear others and play the click.
 * Closing the hand-upgrade panel also stops the hold-to-repeat buttons.
 */
#include "frontend/PanelOnOffManager.h"

#include <array>

#include "core/Access.h"
#include "core/AudioManager.h"
#include "platform/Engine.h"
#include "platform/ScrollMover.h"
#include "services/IRatePrompt.h"

namespace {

// What opening a panel does besides recording it: whether it counts towards the
// rate-this-app prompt and which sound it plays (a single sound, or one drawn from a
// set; neither for silent panels).
struct PanelOpening {
    int panelIndex;
    PanelEnum panel;
    bool countsForRating;
    // A pointer to a member, not to a sound, so the table can be built at compile time; OpenPanel
    // applies it to the current player.
    SoundManager::Sound SoundManager::*sound;
    std::vector<SoundManager::Sound> SoundManager::*sounds;
};

// Rows are found by panelIndex, not by position, so 77 and 99 can follow 8. Each index has to be
// unique, as the search stops at the first match.
constexpr std::array<PanelOpening, 11> kOpenings = {{
    {0, PanelEnum::HAND_UPGRADE, true, nullptr, &SoundManager::sfx_HandUpgradeMenu},
    {1, PanelEnum::ITEM_UPGRADE, true, &SoundManager::sfx_ItemsMenuBtn, nullptr},
    {2, PanelEnum::ACHIVEMENTS, true, &SoundManager::sfx_GiftMenuBtn, nullptr},
    {3, PanelEnum::SHOP, true, &SoundManager::sfx_ShopMenu, nullptr},
    {4, PanelEnum::SETTINGS, true, &SoundManager::sfx_SettingsBtn, nullptr},
    {5, PanelEnum::PROFILE, true, nullptr, nullptr},
    // The old profile button's index: it opens the same panel.
    {6, PanelEnum::PROFILE, true, nullptr, nullptr},
    {7, PanelEnum::EXCHANGE, true, &SoundManager::sfx_ExchangeBtn, nullptr},
    {8, PanelEnum::CLONE_UPGRADE, true, &SoundManager::sfx_ExchangeBtn, nullptr},
    {77, PanelEnum::BACKGROUND, false, &SoundManager::sfx_BGPanelBtn, nullptr},
    {99, PanelEnum::PLAYING, false, nullptr, nullptr},
}};

// A toggle: 0 becomes 1 and 1 becomes 0; any other value stays.
void Toggle(int& counter) {
    // The second test has to be an else: as two separate tests, a 0 would become 1 and go straight
    // back to 0.
    if (counter == 0) {
        counter = 1;
    } else if (counter == 1) {
        counter = 0;
    }
}

}  // namespace

void PanelOnOffManager::BindMethods(eng::MethodBinder<PanelOnOffManager>& b) {
    b.Method("OpenPanel", &PanelOnOffManager::OpenPanel);
    b.Method("ClosePanel", &PanelOnOffManager::ClosePanel);
    b.Method("HandUpgradeBtn", &PanelOnOffManager::HandUpgradeBtn);
    b.Method("ShopBtn", &PanelOnOffManager::ShopBtn);
    b.Method("ExcahngeBtn", &PanelOnOffManager::ExcahngeBtn);
    b.Method("BackgroundBtn", &PanelOnOffManager::BackgroundBtn);
    b.Method("CloneUpgradeBtn", &PanelOnOffManager::CloneUpgradeBtn);
    b.Method("GemShopForGoldBtn", &PanelOnOffManager::GemShopForGoldBtn);
    b.Method("GemShopForGemBtn", &PanelOnOffManager::GemShopForGemBtn);
    b.Method("SetUpgrade", &PanelOnOffManager::SetUpgrade);
    b.Method("PlayClickSound", &PanelOnOffManager::PlayClickSound);
    b.Method("CheckAndOpenRatePanel", &PanelOnOffManager::CheckAndOpenRatePanel);
}

void PanelOnOffManager::Awake() { panelOnOffManager = this; }

void PanelOnOffManager::Start() {
    HandUpgradePanelNum = 0;
    ResetPanelNumsButHand();
}

void PanelOnOffManager::ResetPanelNumsButHand() {
    PlayerInfoPanelNum = 0;
    ThingUpgradePanelNum = 0;
    CloneUpgradePanelNum = 0;
    BgSkinPanelNum = 0;
    ShopPanelNum = 0;
    ExchangePanelNum = 0;
}

// An index without a row changes nothing: the recorded panel stays, with neither prompt nor sound.
void PanelOnOffManager::OpenPanel(int panelIndex) {
    for (const PanelOpening& row : kOpenings) {
        if (row.panelIndex != panelIndex) continue;
        panelEnum = row.panel;
        // Stands outside the sound check, so an opening reaches the prompt even with sound effects
        // off.
        if (row.countsForRating) CheckAndOpenRatePanel();
        if (Store().isEffectSound() == 1) {
            SoundManager& player = SoundPlayer();
            // The test is on the table's pointer, so a row with both columns null, such as
            // PROFILE, stays silent.
            if (row.sound) player.PlaySound(player.*row.sound, false, true, 1.0f);
            if (row.sounds) player.PlayRandom(player.*row.sounds);
        }
        return;
    }
}

void PanelOnOffManager::ClosePanel() { panelEnum = PanelEnum::PLAYING; }

void PanelOnOffManager::HandUpgradeBtn() {
    // Read before the toggle overwrites it: at 1 this press closes the panel, and only then are
    // the repeating buttons stopped.
    const bool closing = HandUpgradePanelNum == 1;
    Toggle(HandUpgradePanelNum);
    if (closing) AutoUpgradeBugFix();
    ResetPanelNumsButHand();
    PlayClickSound();
}

// Works on the caller's counter by reference; the family's other counters keep their values.
void PanelOnOffManager::ShopFamilyBtn(int& counter) {
    Toggle(counter);
    HandUpgradePanelNum = 0;
    PlayClickSound();
}

void PanelOnOffManager::ShopBtn() {
    ShopFamilyBtn(ShopPanelNum);
    ScrollShopTo(1.0f);
}

// Flips the same ShopPanelNum as ShopBtn and GemShopForGemBtn; the three differ only in where they
// scroll the shop.
void PanelOnOffManager::GemShopForGoldBtn() {
    ShopFamilyBtn(ShopPanelNum);
    ScrollShopTo(0.0f);
}

void PanelOnOffManager::GemShopForGemBtn() {
    ShopFamilyBtn(ShopPanelNum);
    ScrollShopTo(0.61f);
}

void PanelOnOffManager::ExcahngeBtn() { ShopFamilyBtn(ExchangePanelNum); }
void PanelOnOffManager::BackgroundBtn() { ShopFamilyBtn(BgSkinPanelNum); }
void PanelOnOffManager::CloneUpgradeBtn() { ShopFamilyBtn(CloneUpgradePanelNum); }

// `vertical` counts from the bottom (1 the top), as the shop's offers are placed.
void PanelOnOffManager::ScrollShopTo(float vertical) {
    if (eng::ScrollView* shop = shopScrollRect.get()) {
        // The mover gets the position turned round: 1.0 (the top) becomes 0.0, and 0.61 becomes
        // 0.39.
        eng::ScrollMover::ScrollToVertical(*shop, 1.0f - vertical);
    }
}

void PanelOnOffManager::SetUpgrade() { AutoUpgradeBugFix(); }

void PanelOnOffManager::AutoUpgradeBugFix() {
    // The two hold-to-repeat buttons are reached by name: either may be missing from
    // the scene, and then there is nothing of theirs to stop.
    for (const char* type : {"AddPower", "SpeedUpgradeBtnClickContinue"}) {
        if (eng::Component* button = engine().FindComponentByTypeName(type, true)) {
            button->CallMethod("InvokeCancle");
        }
    }
}

void PanelOnOffManager::PlayClickSound() {
    if (AudioManager* audio = AudioManager::audioManager.get()) audio->btnClickEffectPlay();
}

void PanelOnOffManager::CheckAndOpenRatePanel() {
    // An empty reference and a component that is no IRatePrompt both give null here, and nothing
    // happens.
    if (auto* prompt = dynamic_cast<IRatePrompt*>(ratePrompt.get())) {
        prompt->LogCustomEvent();
        prompt->ShowIfConditionsMet();
    }
}
