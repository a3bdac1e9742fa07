/*
 * Keeps the player-info panel and the chosen character in step with the store. Start seeds the two
 * character keys and applies the stored choice; later changes come through SetProfileImage and
 * PurchaseCharacter, which store the choice before switching picture and controller. While the
 * panel is shown, Update hands the statistics to their text widget, rebuilding them only when the
 * store or language revision moves. The destroy counts and item names have separate builders.
 */
#include "upgrades/PlayerInfoManager.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "core/Access.h"
#include "core/DataCtrlProperty.h"
#include "modes/ChallangeMananger.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/NumberText.h"
#include "platform/PrefStore.h"
#include "platform/Saturate.h"
#include "platform/Text.h"
#include "things/ThingCatalog.h"
#include "things/ThingUpgrade.h"
#include "upgrades/UpgradeFeedback.h"

namespace {

constexpr std::string_view kProfileKey = "profileimage";
constexpr std::string_view kChar2Key = "isChar2Purchased";

// The world the stage is in, as LoadAnimator is told it.
int WorldOf(int thingStage) {
    // Both bounds belong to the lower world: stage 13 gives 1, stage 14 gives 2, stage 26 still
    // gives 2 and stage 27 gives 3.
    if (thingStage <= 13) return 1;
    if (thingStage <= 26) return 2;
    return 3;
}

// The text of `key`, or nothing when the language lacks it.
void Append(std::string& out, const eng::Localization& texts, std::string_view key) {
    if (const std::string* text = texts.Find(key)) out += *text;
}

std::string Grouped(double v) { return eng::NumberText::Grouped(v); }

constexpr int kEarthThings = 13;

}  // namespace

void PlayerInfoManager::BindMethods(eng::MethodBinder<PlayerInfoManager>& b) {
    b.Method("UpdatePlayerInfoPanelImg", &PlayerInfoManager::UpdatePlayerInfoPanelImg);
    b.Method("SetProfileImage", &PlayerInfoManager::SetProfileImage);
    b.Method("PurchaseCharacter", &PlayerInfoManager::PurchaseCharacter);
    b.Method("UpdateBasicInfo", &PlayerInfoManager::UpdateBasicInfo);
    b.Method("UpdateDestroyCount", &PlayerInfoManager::UpdateDestroyCount);
    b.Method("glovesNameCheck", &PlayerInfoManager::glovesNameCheck);
    b.Method("clothesNameCheck", &PlayerInfoManager::clothesNameCheck);
    b.Method("healerNameCheck", &PlayerInfoManager::healerNameCheck);
    b.Method("teacherNameCheck", &PlayerInfoManager::teacherNameCheck);
    b.Method("UpdateItemText", &PlayerInfoManager::UpdateItemText);
}

// Missing keys are written as 0 before UpdatePlayerInfoPanelImg reads them back, so a start with
// neither key stored selects the first picture and the first controller.
void PlayerInfoManager::Start() {
    auto& prefs = engine().prefs();
    if (prefs.HasKey(kProfileKey)) {
        ShowImage(prefs.GetInt(kProfileKey));
    } else {
        prefs.SetInt(kProfileKey, 0);
        ShowImage(0);
    }
    if (!prefs.HasKey(kChar2Key)) prefs.SetInt(kChar2Key, 0);
    UpdatePlayerInfoPanelImg();
}

void PlayerInfoManager::Update() {
    if (!panelShown_.Get(engine(), shownIn)) return;
    UpdateBasicInfo();
}

// Only the two known choices have a picture; any other stored value shows the first.
void PlayerInfoManager::ShowImage(int index) {
    if (profileImage) profileImage->sprite = images[index == 1 ? 1 : 0];
}

// Applies the stored choice without changing it. The second controller needs both profile 1 and
// ownership; profile 0 loads the first controller, and any other combination leaves the animator
// as it is.
void PlayerInfoManager::UpdatePlayerInfoPanelImg() {
    auto& prefs = engine().prefs();
    const bool owned = prefs.GetInt(kChar2Key) == 1;
    const int profile = prefs.GetInt(kProfileKey);
    if (owned) {
        if (char2LockImg) char2LockImg->SetActive(false);
        ShowImage(profile);
    }
    if (profile == 1 && owned) {
        SetSecondCharacterController();
        ShowImage(1);
        return;
    }
    if (profile != 0) return;
    LoadFirstCharacterController();
}

// Switches to an owned character at once. While the second is not owned, 1000 gems or more open
// the confirmation panel and 999 bring only the message; either way the profile key keeps its
// value, since PurchaseCharacter stores it after payment. An index other than 0 or 1 does nothing.
void PlayerInfoManager::SetProfileImage(int index) {
    auto& prefs = engine().prefs();
    if (index == 0) {
        prefs.SetInt(kProfileKey, 0);
        ShowImage(0);
        PlayChangeSound();
        LoadFirstCharacterController();
    } else if (index == 1) {
        if (prefs.GetInt(kChar2Key) != 1) {
            if (Store().gem() >= kChar2Price) {
                if (charPurchasePanel) charPurchasePanel->SetActive(true);
            } else {
                upgrades::ShowMessage(engine(), &ChallangeMananger::MessageGemLackOn);
            }
            return;
        }
        prefs.SetInt(kProfileKey, 1);
        ShowImage(1);
        SetSecondCharacterController();
        PlayChangeSound();
    }
}

void PlayerInfoManager::PurchaseCharacter(int buttonResult) {
    if (buttonResult != 1) {
        if (charPurchasePanel) charPurchasePanel->SetActive(false);
        return;
    }
    auto& prefs = engine().prefs();
    // Owned already: a second confirmation would charge for nothing.
    if (prefs.GetInt(kChar2Key) == 1) return;
    DataCtrl& d = Store();
    // The gems are compared again because they may have changed since SetProfileImage opened the
    // panel; 1200 gems pass and leave 200.
    if (d.gem() < kChar2Price) return;
    d.gem(d.gem() - kChar2Price);
    prefs.SetInt(kChar2Key, 1);
    prefs.SetInt(kProfileKey, 1);
    ShowImage(1);
    if (char2LockImg) char2LockImg->SetActive(false);
    SetSecondCharacterController();
    PlayChangeSound();
}

void PlayerInfoManager::SetSecondCharacterController() {
    ThingUpgrade* things =
        thingUpgradeObj ? thingUpgradeObj->GetComponent<ThingUpgrade>() : nullptr;
    eng::Animator* animator = things ? things->playerAnimator.get() : nullptr;
    if (!animator) return;
    // A controller the resources do not hold leaves the player with none.
    animator->controller =
        engine().animatorControllers().Parameters(kChar2Controller) ? kChar2Controller : "";
}

// The controller itself is picked by ThingUpgrade, which is told the current world: at stage 20 it
// is called with 2.
void PlayerInfoManager::LoadFirstCharacterController() {
    ThingUpgrade* things =
        thingUpgradeObj ? thingUpgradeObj->GetComponent<ThingUpgrade>() : nullptr;
    if (things) things->LoadAnimator(WorldOf(Store().thingStage()));
}

void PlayerInfoManager::PlayChangeSound() {
    if (Store().isEffectSound() != 1) return;
    SoundManager& player = SoundPlayer();
    player.PlaySound(player.sfx_ChangeCharacter, false, true, 1.0f);
}

void PlayerInfoManager::UpdateBasicInfo() {
    if (!BasicInfoText) return;
    const DataCtrl& d = Store();
    const eng::Localization& texts = engine().localization();
    // Built again only once the store or the language moved; the widget gets it every
    // time, so a text another writer changed shows ours again as before.
    if (const std::uint64_t store = engine().prefs().Revision(), words = texts.Revision();
        store != basicInfoStore_ || words != basicInfoWords_) {
        basicInfoStore_ = store;
        basicInfoWords_ = words;
        BuildBasicInfo(d, texts, basicInfo_);
    }
    if (BasicInfoText->text != basicInfo_) BasicInfoText->text = basicInfo_;
}

// Joins labels looked up by key with values in colour tags. A label the language lacks is left out
// while its value still appears; assign drops the previous text, so the caller can pass the same
// string again.
void PlayerInfoManager::BuildBasicInfo(const DataCtrl& d, const eng::Localization& texts,
                                       std::string& out) {
    const double power = d.power();
    out.assign("\n\n");

    Append(out, texts, "Word_Power");
    out += ": <color=#FF3C3CFF>";
    // The gloves' factor is multiplied in here because ItemManager::Purchase changes only their
    // grade; the HP, restore and critical chance below already carry their item's share in the
    // stored value.
    out += Grouped(power * static_cast<double>(d.glovesBuff()));
    out += "</color>\n";

    Append(out, texts, "Word_HP");
    out += ": <color=#1ADF00FF>";
    out += eng::NumberText::Grouped(d.maxHandHp());
    out += "</color>\n";

    Append(out, texts, "Word_RestoreHP");
    out += ": <color=#1ADF00FF>+";
    const float restore = d.handHpRestore();
    // RestoreHpBgBuff acts as a share added on top: a restore of 10 with a buff of 0.5 shows 15.
    out += eng::NumberText::Grouped(restore + restore * d.RestoreHpBgBuff());
    out += "/";
    Append(out, texts, "Word_Second");
    out += "</color>\n";

    Append(out, texts, "Word_CriticalPower");
    out += ": <color=yellow>";
    const float critical = d.criticalPower();
    out += Grouped(power * static_cast<double>(critical));
    out += " (";
    Append(out, texts, "Word_Power");
    out += " x";
    out += eng::NumberText::Fixed(critical, 1);
    out += ")</color>\n";

    Append(out, texts, "Word_CriticalChance");
    out += ": <color=yellow>";
    // The chance is stored in tenths of a percent, so 125 shows as 12.5%.
    out += eng::NumberText::Fixed(static_cast<float>(d.criticalPercentage()) * 0.1f, 1);
    out += "%</color>\n";

    Append(out, texts, "Word_DestroyDelay");
    out += ": <color=#6DCAFFFF>";
    out += eng::NumberText::Fixed(d.speed(), 1);
    Append(out, texts, "Word_Second");
    const std::int32_t skill = d.skillLv();
    // At skill level 0 the text ends with the delay line, without a line break; the total combo is
    // left out along with the skill power.
    if (skill == 0) {
        out += " </color>";
        return;
    }
    out += " </color>\n";
    Append(out, texts, "Word_SkillPower");
    out += ": <color=#FF3C3CFF>";
    out += Grouped(power * static_cast<double>(skill) * 5.0);
    out += "</color>\n";
    Append(out, texts, "Word_TotalCombo");
    out += ": ";
    out += eng::NumberText::Grouped(std::int64_t{d.comboCountSum()});
}

void PlayerInfoManager::UpdateDestroyCount() {
    if (!DestroyCountText) return;
    const auto& prefs = engine().prefs();
    std::string out;
    for (int k = 1; k <= kEarthThings; ++k) {
        // Each separator closes the previous count with "pc" and opens the next line, so the last
        // count gets its "pc" after the loop: counts 4 and 7 begin "Town_1: 4pc", then "Town_2:
        // 7pc".
        out += k == 1 ? "Town_" : "pc\nTown_";
        out += std::to_string(k);
        out += ": ";
        out += std::to_string(
            eng::SaturatingCast<std::int64_t>(ThingCatalog::At(k).count->ReadNumber(prefs)));
    }
    out += "pc";
    DestroyCountText->text = std::move(out);
}

namespace {

// Grade 3 with the stem "Glove_" gives "Glove_3"; a grade outside 0 to 9 keeps the name set
// before.
void NameFromGrade(std::string& name, const char* stem, int grade) {
    if (grade >= 0 && grade <= 9) name = stem + std::to_string(grade);
}

}  // namespace

void PlayerInfoManager::glovesNameCheck() {
    NameFromGrade(glovesName, "Glove_", Store().myGloves());
}
void PlayerInfoManager::clothesNameCheck() {
    NameFromGrade(clothesName, "Cloth_", Store().myClothes());
}
void PlayerInfoManager::healerNameCheck() {
    NameFromGrade(healerName, "Trainer_", Store().myHealer());
}
void PlayerInfoManager::teacherNameCheck() {
    NameFromGrade(teacherName, "Master_", Store().myTeacher());
}

// Shows the names as the four NameCheck methods last left them, so those must run first for a
// changed grade to appear.
void PlayerInfoManager::UpdateItemText() {
    if (!ItemText) return;
    ItemText->text = "<Equipments>\nGlove: " + glovesName + "\nCloth: " + clothesName +
                     "\nTrainer: " + healerName + "\nMaster: " + teacherName;
}
