/*
 * Fills the existing profile panel with a picture, two character buttons and a statistics label,
 * and puts the purchase confirmation on the overlay. One PlayerInfoManager, on an object of its
 * own, is the target of the buttons and is handed each piece as it is built. It is therefore
 * created first, and the ProfileImage that copies its references comes last.
 */
#include "scenes/ProfileObjects.h"

#include "platform/Image.h"
#include "platform/Text.h"
#include "scenes/SceneKit.h"
#include "upgrades/PlayerInfoManager.h"
#include "upgrades/ProfileImage.h"

namespace scenes {

namespace {

constexpr int kFontSize = 28;
constexpr eng::Color kLockColour{0.0f, 0.0f, 0.0f, 0.6f};

// The confirmation of the second character's purchase, over the panels.
eng::GameObject& AddPurchasePanel(eng::Engine& e, PlayerInfoManager& info) {
    // The overlay has to exist by now, as the lookup is dereferenced at once.
    eng::GameObject& overlay = *e.FindAny("Overlay");
    auto& panel = ModalPanel(e, overlay, "CharPurchasePanel", {110, 440, 500, 400},
                             {0.10f, 0.10f, 0.14f, 1.0f});
    auto& question = Node(e, &panel, "Text", {20, 40, 460, 200});
    Caption(e, question, "Profile_BuyChar2", 34);
    auto& buy = LabelButton(e, panel, "BuyCharButton", {40, 270, 190, 90}, "Word_OK", info,
                            "PurchaseCharacter");
    // OK and Cancel call the same method and differ only in this argument, 1 or 0. LabelButton has
    // just added the one call, so front() is that call.
    buy.onClick.front().arg = 1;
    auto& cancel = LabelButton(e, panel, "CancelCharButton", {270, 270, 190, 90}, "Word_Cancel",
                               info, "PurchaseCharacter");
    cancel.onClick.front().arg = 0;
    return panel;
}

}  // namespace

void AddProfilePanel(eng::Engine& e) {
    eng::GameObject& panel = *e.FindAny("ProfilePanel");
    auto& info = e.CreateObject("PlayerInfoManager").AddComponent<PlayerInfoManager>();
    info.images = {"profile_char1", "profile_char2"};
    info.thingUpgradeObj = e.Find("ThingUpgrade");
    info.shownIn = &panel;

    auto& picture = Node(e, &panel, "ProfileImage", {30, 110, 200, 200});
    info.profileImage = &Panel(picture, {1.0f, 1.0f, 1.0f, 1.0f}, info.images[0]);

    auto& first = LabelButton(e, panel, "Char1Button", {260, 120, 170, 90}, "Profile_Char1", info,
                              "SetProfileImage", kFontSize);
    first.onClick.front().arg = 0;
    auto& second = LabelButton(e, panel, "Char2Button", {450, 120, 170, 90}, "Profile_Char2", info,
                               "SetProfileImage", kFontSize);
    second.onClick.front().arg = 1;
    // The lock only shows: the press goes through to the choice, which opens the purchase.
    auto& lock = Node(e, &second.gameObject(), "Char2LockImg", {0, 0, 170, 90});
    // As a child of the second button, the lock is placed relative to it, and 170 by 90 covers it
    // exactly.
    Panel(lock, kLockColour, "lock").raycastTarget = false;
    info.char2LockImg = &lock;

    auto& stats = Node(e, &panel, "BasicInfoText", {30, 330, 580, 440});
    info.BasicInfoText = &FitsBox(Label(stats, "", kFontSize));
    info.BasicInfoText->align = eng::TextAlign::Left;

    info.charPurchasePanel = &AddPurchasePanel(e, info);

    // These are copies taken now: a field of info set after this point would not reach the
    // component.
    auto& refs = picture.AddComponent<ProfileImage>();
    refs.profileImage = info.profileImage;
    refs.images = info.images;
    refs.charPurchasePanel = info.charPurchasePanel;
    refs.char2LockImg = info.char2LockImg;
    refs.thingUpgradeObj = info.thingUpgradeObj;
}

}  // namespace scenes
