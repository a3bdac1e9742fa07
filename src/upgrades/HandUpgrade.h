#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/Singleton.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/MethodTable.h"
#include "platform/Ref.h"
#include "upgrades/PanelShown.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

// The enduring half of the hand-upgrade panel: maximum hand HP and HP restore for gold on
// their price ladders, and the skill break for gems once enough combos have landed. Each
// start of the play scene gives one HP level and two restore levels for nothing.
class HandUpgrade : public SimpleSingleton<HandUpgrade> {
    ENG_COMPONENT(HandUpgrade)
public:
    static void BindMethods(eng::MethodBinder<HandUpgrade>& b);

    eng::Ref<eng::Text> HandHPBtnText;
    eng::Ref<eng::Text> HandHPRestoreBtnText;
    eng::Ref<eng::Text> SkillUpgradeBtnText;
    eng::Ref<eng::Text> HandHpLvText;
    eng::Ref<eng::Text> HandHpInfoText;
    eng::Ref<eng::Text> HandHpRestoreLvText;
    eng::Ref<eng::Text> HandHpRestoreInfoText;
    eng::Ref<eng::Text> SkillLvText;
    eng::Ref<eng::Text> SkillInfoText;
    eng::Ref<eng::GameObject> HandHpText;
    // The panel the texts below sit on. The component lives outside it so its start step
    // runs at every start; its per-frame refresh runs only while the panel is shown, as it
    // would if it sat on the panel.
    eng::Ref<eng::GameObject> shownIn;
    eng::Vec3 originalSize{1.0f, 1.0f, 1.0f};
    eng::Ref<eng::GameObject> LockImage02;
    eng::Ref<eng::GameObject> LockImage03;
    eng::Ref<eng::GameObject> LockImage04;
    // The home menu's way to the clones: locked until the first clone is bought or
    // affordable.
    eng::Ref<eng::GameObject> LockImg05_CloneButton;
    eng::Ref<eng::Button> CloneButtonInteractable;
    // The notes that tell what each upgrade does; one shows at a time.
    eng::Ref<eng::GameObject> speechBubble_Power;
    eng::Ref<eng::GameObject> speechBubble_HP;
    eng::Ref<eng::GameObject> speechBubble_RestoreHP;
    eng::Ref<eng::GameObject> speechBubble_CriticalPower;
    eng::Ref<eng::GameObject> speechBubble_CriticalPer;
    eng::Ref<eng::GameObject> speechBubble_Speed;
    eng::Ref<eng::GameObject> speechBubble_Skill;

    void Start() override;
    void Update() override;

    void PurchaseHandHp();
    void PurchaseHandHpRestore();
    void PurchaseHandHpTrial();
    void PurchaseHandHpRestoreTrial();
    void PurchaseSkillBreak();

    // Shows the note of one upgrade (1 power, 2 HP, 3 restore, 4 critical power,
    // 5 critical chance, 6 destroy delay, 7 skill break; any other number the destroy
    // delay's) and remembers it for the next visit.
    void SpeechBubblesUpdate(int activeBubble);
    void OpenPreviousSelectedBuble();
    void DisableAllSpeechBubbles();

    // Whether the way to the clones stays locked: no clone bought yet and the first one's
    // price out of reach.
    static bool CloneButtonLocked(double gold, std::int32_t firstClonePrice,
                                  std::int32_t clone1Active);

private:
    // The panel's nine texts, by the order of the fields above.
    enum PanelText : std::size_t {
        kHpBtn,
        kRestoreBtn,
        kSkillBtn,
        kHpLv,
        kHpInfo,
        kRestoreLv,
        kRestoreInfo,
        kSkillLv,
        kSkillInfo,
        kPanelTexts
    };
    std::array<eng::Text*, kPanelTexts> PanelTextWidgets() const;
    // Works the panel's texts and locks out again when the store, the language or the
    // set of texts moved since they were last worked out; the widgets get them every
    // frame, so a text another writer changed shows ours again as before.
    void RefreshPanel();
    void UpdateHandHpBtnUI();
    void UpdateHandHpRestoreBtnUI();
    void UpdateSkillUpgradeBtnUI();
    void UpdateText();
    void LockImageOnOff();
    void UpdateCloneBtnUI();
    // The first clone's price, from the clone manager's price list; none while the scene
    // has no such list.
    static std::optional<std::int32_t> FirstClonePrice();
    void HandHpTextSizeUp();
    void ResetSize();

    struct PanelKey {
        std::uint64_t store = 0;
        std::uint64_t words = 0;
        unsigned widgets = 0;  // which texts and locks exist, a bit each
        bool operator==(const PanelKey&) const = default;
    };
    PanelShown panelShown_;
    PanelKey panelKey_;
    std::array<std::string, kPanelTexts> panelTexts_;
    std::array<bool, 3> panelLocks_{};  // LockImage02 to LockImage04 shown
    // The first clone's price, read from the settings at `clonePriceAt_`.
    std::optional<std::int32_t> clonePrice_;
    std::uint64_t clonePriceAt_ = 0;
    // The clone button's lock, from the store at `cloneLockAt_` and that first price.
    std::uint64_t cloneLockAt_ = 0;
    std::int32_t cloneLockPrice_ = 0;
    bool cloneLocked_ = false;
    // The engine's activity and hierarchy revisions right after the lock was last
    // written, and what it was given (`written` false: not yet).
    struct LockWritten {
        std::uint64_t activity = 0;
        std::uint64_t objects = 0;
        bool locked = false;
        bool written = false;
        bool operator==(const LockWritten&) const = default;
    };
    LockWritten cloneLockWritten_;
};
