#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Ref.h"

// The home screen's small duties: the haptics switch at start, the x1/x100/x1000
// multiplier buttons, the analytics forwarder of the home buttons, closing the sign-up
// panels once a player is signed in, and the town highlight on the map.
class HomeUIManager : public eng::Component {
    ENG_COMPONENT(HomeUIManager)
public:
    HomeUIManager() { SkipUpdates(); }

    // The play scene's instance, set at its creation.
    inline static eng::Ref<HomeUIManager> instance;

    eng::Ref<eng::GameObject> signUpMainPanel;
    eng::Ref<eng::GameObject> signUpWithEmailPanel;
    eng::Ref<eng::GameObject> loginPanel;
    eng::Ref<eng::GameObject> settingsPanel;

    // The towns' highlight marks, element 0 for thing 1.
    std::vector<eng::Ref<eng::GameObject>> mapTowns;
    eng::Ref<eng::GameObject> activeButton;

    eng::Ref<eng::Image> x1Button;
    eng::Ref<eng::Image> x100Button;
    eng::Ref<eng::Image> x1000Button;
    // 0: the unselected look, 1: the selected one.
    std::array<std::string, 2> xButtonSprites;

    void Awake() override;
    void Start() override;

    // `index` is a thing's catalogue index, 1 to the number of towns; any other index
    // leaves every highlight hidden.
    void TownHighlightControl(int index);
    void CloseSignupPanel();
    void LogNimborEvent(std::string eventName);

    void X1UpgradeMultiply();
    void X100UpgradeMultiply();
    void X1000UpgradeMultiply();
    void CheckandUpdateMultiplyButtons();

    static void BindMethods(eng::MethodBinder<HomeUIManager>& b);

private:
    void StoreMultiplier(int multiplier);
    void ShowSelected(int multiplier);
};
