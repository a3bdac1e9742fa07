#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/MethodTable.h"
#include "platform/Ref.h"
#include "upgrades/PanelShown.h"

namespace eng {
class Image;
class Localization;
class Text;
}  // namespace eng
class DataCtrl;

// The player-info panel: the hand's statistics, refreshed every frame, and the choice of
// the player character. The first character is free; the second is bought once for
// gems. The choice sets the profile picture and the player figure's animator controller
// and is kept under "profileimage" (0 or 1), the ownership under "isChar2Purchased".
class PlayerInfoManager : public eng::Component {
    ENG_COMPONENT(PlayerInfoManager)
public:
    static void BindMethods(eng::MethodBinder<PlayerInfoManager>& b);

    static constexpr int kChar2Price = 1000;
    static constexpr const char* kChar2Controller =
        "AnimatorController/island1Hana/PlayerAni1_Hana";

    eng::Ref<eng::Image> profileImage;
    std::array<std::string, 2> images;  // the two characters' pictures
    eng::Ref<eng::GameObject> charPurchasePanel;
    eng::Ref<eng::GameObject> char2LockImg;
    eng::Ref<eng::GameObject> thingUpgradeObj;  // carries ThingUpgrade
    eng::Ref<eng::Text> BasicInfoText;
    eng::Ref<eng::Text> DestroyCountText;
    eng::Ref<eng::Text> ItemText;
    std::string glovesName;
    std::string clothesName;
    std::string healerName;
    std::string teacherName;
    // The panel the statistics sit on. The component lives outside it so its start step
    // runs at every start; the statistics are rebuilt only while the panel is shown, as
    // they would be if it sat on the panel.
    eng::Ref<eng::GameObject> shownIn;

    void Start() override;
    void Update() override;

    void UpdatePlayerInfoPanelImg();
    // 0 the first character, 1 the second (opens the purchase when it is not owned).
    void SetProfileImage(int index);
    // The confirmation's buttons: 1 buys, anything else closes the panel.
    void PurchaseCharacter(int buttonResult);

    void UpdateBasicInfo();
    // Text builders the scene may run; nothing here runs them on its own.
    void UpdateDestroyCount();
    void glovesNameCheck();
    void clothesNameCheck();
    void healerNameCheck();
    void teacherNameCheck();
    void UpdateItemText();

private:
    static void BuildBasicInfo(const DataCtrl& d, const eng::Localization& texts, std::string& out);
    void ShowImage(int index);
    void SetSecondCharacterController();
    void LoadFirstCharacterController();
    void PlayChangeSound();

    // The statistics text as last built, and the store and language revisions it was
    // built from.
    PanelShown panelShown_;
    std::string basicInfo_;
    std::uint64_t basicInfoStore_ = 0;
    std::uint64_t basicInfoWords_ = 0;
};
