#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/ComponentCache.h"
#include "platform/GameObject.h"
#include "platform/LocalizedKey.h"
#include "platform/Ref.h"

namespace eng {
class Image;
class PrefStore;
class Text;
}  // namespace eng

// The buff panel at the left of the play screen: four timed power buffs sold for gems,
// the endless auto-tap and automatic box picking (both free switches), and the fold
// button that hides the panel. Every buff value lives in the store, so a running buff or
// a switched-on auto-tap carries on after a restart; the countdown and the auto-tap are
// the routines "BuffPowerTimeMinus" and "AutoClick", which the challenge, the skill break
// and the cloud load stop and start by name.
class BuffBtnManager : public eng::Component {
    ENG_COMPONENT(BuffBtnManager)
public:
    inline static eng::Ref<BuffBtnManager> buffBtnManager;
    static void BindMethods(eng::MethodBinder<BuffBtnManager>& b);

    // The four power buffs, in the order of the buttons (x2, x5, x10, x100).
    static constexpr std::size_t kPowerBuffs = 4;

    // The power buttons, their labels, their gem icons and two effect objects each.
    std::array<eng::Ref<eng::GameObject>, kPowerBuffs> powerBtns;
    std::array<eng::Ref<eng::Text>, kPowerBuffs> powerTexts;
    std::array<eng::Ref<eng::Image>, kPowerBuffs> gemImages;
    std::array<std::array<eng::Ref<eng::GameObject>, 2>, kPowerBuffs> powerVfx;

    eng::Ref<eng::GameObject> BuffAutoInfinityBtn;
    eng::Ref<eng::Text> BuffAutoInfinityText;
    eng::Ref<eng::GameObject> BuffAutoBoxPickingBtn;
    eng::Ref<eng::Text> BuffAdsAuto300Text;
    // Mirrored while the panel is shown, so its arrow points the way it will fold.
    eng::Ref<eng::GameObject> FoldBtn;
    // A switch's look: [0] off, [1] on.
    std::array<std::string, 2> autoBtnSprites;

    // 1 once a cycle of the auto-tap has run through its fourth tap; a press of the
    // auto-tap switch turns the auto-tap off only then. The skill break writes it too.
    int buffAutoNum = 0;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Buys power buff `row` (0 to 3) of the panel; the buttons call it through their names.
    void PurchasePowerBuff(std::size_t row);
    void BuffAutoInfinity();
    void BuffAutoBoxPicking();
    void FoldBuffBtns();
    void VFX_BuffPower10Btn();

    // Resume what the store holds: at start and after a cloud load.
    void IsBuffPowerCheck();
    void IsBuffAutoCheck();

    // The end of the power buff.
    void ResetBuffPower();
    // The end of the auto buff.
    void ResetBuffAuto();

    // The power buff's countdown and the auto-tap; both restart themselves by name.
    eng::Routine BuffPowerTimeMinus();
    eng::Routine AutoClick();

private:
    void BuffBtnCondition();
    void UpdateBuffPowerText();
    void UpdatBuffAutoText();
    void BuffPowerTimeText();
    void buffPowerBtnColor();
    void buffAutoBtnColor();
    void BoolCheck();
    void AutoBuffTimeInfinieFix();
    void AutoBoxPickingUI();
    void AutoTap();

    // Everything a frame's steps read. A frame whose steps changed none of it leaves the
    // panel exactly as the same inputs would again, so the frames after it do nothing
    // until one of them moves: a store entry the steps read (or its presence, which the
    // resets restore), who is shown, the scene's shape, the language, the panel's own
    // fields, or a run of its routines starting or ending (a reset stops them).
    struct FrameInputs {
        // An entry as the steps see it: absent (its default), an int, or anything else
        // (read with a complaint, so never taken as unchanged).
        struct Entry {
            enum Kind : std::uint8_t { Absent, Int, Other };
            Kind kind = Absent;
            std::int32_t value = 0;
            bool operator==(const Entry&) const = default;
        };
        // The properties the steps read, by name.
        static constexpr std::size_t kEntries = 6;
        static constexpr std::array<std::string_view, kEntries> kProperties = {
            "foldNum",      "BuffPower",    "buffPowerTime",
            "buffAutoKind", "buffAutoTime", "buffAutoBoxPicking"};
        using Entries = std::array<Entry, kEntries>;
        // Everything beside the store.
        struct Rest {
            std::uint64_t activity = 0;
            std::uint64_t hierarchy = 0;
            std::uint64_t language = 0;
            bool isBuffPower = false;
            bool isBuffAuto = false;
            int buffPowerTimeMin = 0;
            int buffPowerTimeSec = 0;
            int powerRuns = 0;
            int autoRuns = 0;
            bool operator==(const Rest&) const = default;
        };
        std::uint64_t prefs = 0;
        Entries entries{};
        Rest rest;
    };
    static FrameInputs::Entries ReadEntries(const eng::PrefStore& prefs);
    FrameInputs::Rest ReadRest() const;
    FrameInputs ReadFrameInputs() const;
    static bool SameFrameInputs(const FrameInputs& a, const FrameInputs& b);
    // Whether the inputs are still those of `settled`; a store that moved elsewhere only
    // is taken as the settled one from now on.
    bool StillSettled(FrameInputs& settled) const;
    // The inputs of the last frame that changed none of them; empty after any other.
    std::optional<FrameInputs> settled_;
    // The live runs of "BuffPowerTimeMinus" and "AutoClick", whoever started them.
    int powerRuns_ = 0;
    int autoRuns_ = 0;

    bool isBuffPower = false;
    bool isBuffAuto = false;
    int buffPowerTimeMin = 0;
    int buffPowerTimeSec = 0;

    // What the per-frame steps reach every frame, kept while the scene and the texts stay.
    std::array<eng::ComponentCache<eng::Image>, kPowerBuffs> powerLooks_;
    eng::ComponentCache<eng::Image> autoInfinityLook_;
    eng::ComponentCache<eng::Image> autoBoxPickingLook_;
    eng::LocalizedKey wordPower_{"Word_Power"};
    eng::LocalizedKey wordSecond_{"Word_Second"};
    eng::LocalizedKey wordMinute_{"Word_Minute"};
    eng::LocalizedKey autoInfiniteWord_{"LeftPanel_BuffAutoInfinite"};
    eng::LocalizedKey autoBoxPickWord_{"LeftPanel_BuffAutoBoxPick"};
};
