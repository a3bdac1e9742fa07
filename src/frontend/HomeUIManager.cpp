/*
 * Serves the home screen's buttons through linked objects, each checked before use because a link
 * may be empty. The upgrade multiplier lives in the preferences: a multiplier button stores its
 * number and redraws all three buttons from it, while CheckandUpdateMultiplyButtons redraws them
 * from the stored number without changing it.
 */
#include "frontend/HomeUIManager.h"

#include "frontend/PanelOnOffManager.h"
#include "platform/Engine.h"

namespace {
constexpr std::string_view kMultiplierKey = "UpgradeMultiplier";

void Hide(const eng::Ref<eng::GameObject>& panel) {
    if (eng::GameObject* go = panel.get()) go->SetActive(false);
}
}  // namespace

void HomeUIManager::BindMethods(eng::MethodBinder<HomeUIManager>& b) {
    b.Method("TownHighlightControl", &HomeUIManager::TownHighlightControl);
    b.Method("CloseSignupPanel", &HomeUIManager::CloseSignupPanel);
    b.Method("LogNimborEvent", &HomeUIManager::LogNimborEvent);
    b.Method("X1UpgradeMultiply", &HomeUIManager::X1UpgradeMultiply);
    b.Method("X100UpgradeMultiply", &HomeUIManager::X100UpgradeMultiply);
    b.Method("X1000UpgradeMultiply", &HomeUIManager::X1000UpgradeMultiply);
    b.Method("CheckandUpdateMultiplyButtons", &HomeUIManager::CheckandUpdateMultiplyButtons);
}

void HomeUIManager::Awake() { instance = this; }

void HomeUIManager::Start() {
    // Only a stored 1 turns vibration on.
    engine().haptics().enabled = engine().prefs().GetInt("isHaptic") == 1;
}

// Every mark is hidden before one is shown, so a former choice never stays lit beside the new one.
void HomeUIManager::TownHighlightControl(int index) {
    for (const auto& town : mapTowns) Hide(town);
    activeButton = {};
    if (index >= 1 && index <= static_cast<int>(mapTowns.size())) {
        // The range check comes before the subtraction, so an index of 0 cannot wrap round to a
        // huge element number. With three towns, 3 picks element 2 and 4 picks none.
        activeButton = mapTowns[static_cast<std::size_t>(index - 1)];
    }
    if (eng::GameObject* shown = activeButton.get()) shown->SetActive(true);
}

void HomeUIManager::CloseSignupPanel() {
    Hide(settingsPanel);
    Hide(signUpMainPanel);
    Hide(signUpWithEmailPanel);
    Hide(loginPanel);
    // Stored even when none of the panels is linked or open.
    engine().prefs().SetInt("SignupSuccess", 1);
    if (PanelOnOffManager* panels = PanelOnOffManager::panelOnOffManager.get()) {
        panels->ClosePanel();
    }
}

void HomeUIManager::LogNimborEvent(std::string eventName) {
    // The analytics forwarder is reached by name, so the home buttons keep working in a
    // build without the cloud services.
    if (eng::Component* analytics = engine().FindComponentByTypeName("MyNimborAnalytics", true)) {
        // The name is moved into the call, so eventName must not be read afterwards.
        analytics->CallMethod("LogNewEvent", std::move(eventName));
    }
}

void HomeUIManager::X1UpgradeMultiply() { StoreMultiplier(1); }
void HomeUIManager::X100UpgradeMultiply() { StoreMultiplier(100); }
void HomeUIManager::X1000UpgradeMultiply() { StoreMultiplier(1000); }

void HomeUIManager::StoreMultiplier(int multiplier) {
    engine().prefs().SetInt(kMultiplierKey, multiplier);
    ShowSelected(multiplier);
}

void HomeUIManager::CheckandUpdateMultiplyButtons() {
    ShowSelected(engine().prefs().GetInt(kMultiplierKey));
}

// Any value but 100 and 1000 shows x1, as the upgrades then buy one level.
void HomeUIManager::ShowSelected(int multiplier) {
    const auto look = [this](const eng::Ref<eng::Image>& button, bool selected) {
        if (eng::Image* image = button.get()) image->sprite = xButtonSprites[selected ? 1 : 0];
    };
    // The three conditions exclude each other and cover every number, so one button is selected
    // each time: 100 picks x100, and 0 or 7 picks x1.
    look(x1Button, multiplier != 100 && multiplier != 1000);
    look(x100Button, multiplier == 100);
    look(x1000Button, multiplier == 1000);
}
