#include "upgrades/BuffBtnManager.h"

#include <string>

#include "core/Access.h"
#include "core/AudioManager.h"
#include "core/DataCtrl.h"
#include "core/DataCtrlProperty.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/PrefStore.h"
#include "platform/Text.h"
#include "play/ClickScreen.h"
#include "upgrades/UpgradeFeedback.h"

namespace {

struct PowerBuff {
    const char* operation;  // the button's bound name
    int price;              // gems
    int power;              // the multiplier while it runs
    int storedTime;         // one more than it lasts: starting the countdown takes a second
    const char* label;      // after the localised "Word_Power"
    bool minuteForm;        // long buffs show minutes and seconds while above a minute
};

// The operation names do not follow the multipliers; old scenes bind them so.
constexpr std::array<PowerBuff, BuffBtnManager::kPowerBuffs> kBuffTable = {{
    {"BuffPower10", 2, 2, 31, " x2\n    2", false},
    {"BuffPower100", 5, 5, 61, " x5\n    5", false},
    {"BuffPower500", 20, 10, 121, " x10\n    20", true},
    {"BuffPowerYUZ", 100, 100, 301, " x100\n    100", true},
}};

// The row of the running buff for a stored multiplier; none for any other value.
const PowerBuff* RowOf(int power, std::size_t* index = nullptr) {
    for (std::size_t i = 0; i < kBuffTable.size(); ++i) {
        if (kBuffTable[i].power == power) {
            if (index) *index = i;
            return &kBuffTable[i];
        }
    }
    return nullptr;
}

constexpr eng::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr eng::Color kActiveTint{241.0f / 255.0f, 255.0f / 255.0f, 111.0f / 255.0f, 1.0f};
constexpr eng::Color kGrey{170.0f / 255.0f, 170.0f / 255.0f, 170.0f / 255.0f, 1.0f};
constexpr eng::Color kHidden{1.0f, 1.0f, 1.0f, 0.0f};

constexpr double kCountdownStep = 1.0;
constexpr double kTapGap = 0.25;
// The endless auto-tap's stored time: it never counts down.
constexpr int kEndlessTime = 999;
constexpr int kEndlessKind = 4;

AudioManager* Audio() { return AudioManager::audioManager.get(); }

void PlayClick02() {
    if (AudioManager* a = Audio()) a->btnClick02EffectPlay();
}

eng::Image* ImageOf(const eng::Ref<eng::GameObject>& go) {
    return go ? go->GetComponent<eng::Image>() : nullptr;
}

void Show(const eng::Ref<eng::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

// Held by every run of a routine for as long as the run exists, so the panel knows
// whether stopping by name would end anything.
class RunCount {
public:
    RunCount(eng::Component& owner, int& runs) : owner_(owner), runs_(runs) { ++runs_; }
    ~RunCount() {
        // A run can end after its panel is gone, when the engine tears the scene down.
        if (owner_) --runs_;
    }
    RunCount(const RunCount&) = delete;
    RunCount& operator=(const RunCount&) = delete;

private:
    eng::Ref<eng::Component> owner_;
    int& runs_;
};

}  // namespace

void BuffBtnManager::BindMethods(eng::MethodBinder<BuffBtnManager>& b) {
    for (std::size_t i = 0; i < kBuffTable.size(); ++i) {
        b.Action(kBuffTable[i].operation, [i](BuffBtnManager& m) { m.PurchasePowerBuff(i); });
    }
    b.Method("BuffAutoInfinity", &BuffBtnManager::BuffAutoInfinity);
    b.Method("BuffAutoBoxPicking", &BuffBtnManager::BuffAutoBoxPicking);
    b.Method("FoldBuffBtns", &BuffBtnManager::FoldBuffBtns);
    b.Method("VFX_BuffPower10Btn", &BuffBtnManager::VFX_BuffPower10Btn);
    b.Method("IsBuffPowerCheck", &BuffBtnManager::IsBuffPowerCheck);
    b.Method("IsBuffAutoCheck", &BuffBtnManager::IsBuffAutoCheck);
    b.Method("ResetBuffPower", &BuffBtnManager::ResetBuffPower);
    b.Method("ResetBuffAuto", &BuffBtnManager::ResetBuffAuto);
    b.Routine("BuffPowerTimeMinus", &BuffBtnManager::BuffPowerTimeMinus);
    b.Routine("AutoClick", &BuffBtnManager::AutoClick);
}

void BuffBtnManager::Awake() { buffBtnManager = this; }

void BuffBtnManager::Start() {
    IsBuffPowerCheck();
    IsBuffAutoCheck();
}

void BuffBtnManager::Update() {
    if (settled_ && StillSettled(*settled_)) return;
    const FrameInputs before = ReadFrameInputs();
    BuffBtnCondition();
    UpdateBuffPowerText();
    UpdatBuffAutoText();
    BuffPowerTimeText();
    buffPowerBtnColor();
    buffAutoBtnColor();
    BoolCheck();
    AutoBuffTimeInfinieFix();
    AutoBoxPickingUI();
    // Nothing else writes what the steps write, so once a frame has changed none of
    // their inputs the widgets already hold what the next frames would write.
    const FrameInputs after = ReadFrameInputs();
    if (SameFrameInputs(before, after)) {
        settled_ = after;
    } else {
        settled_.reset();
    }
}

BuffBtnManager::FrameInputs::Entries BuffBtnManager::ReadEntries(const eng::PrefStore& prefs) {
    static const auto keys = [] {
        std::array<const eng::PrefKey*, FrameInputs::kEntries> found{};
        for (std::size_t i = 0; i < found.size(); ++i) {
            found[i] = &eng::Required(DataCtrlProperty::Find(FrameInputs::kProperties[i]),
                                      "a store property the buff panel reads")
                            .Key();
        }
        return found;
    }();
    FrameInputs::Entries entries{};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (const std::int32_t* v = prefs.FindInt(*keys[i])) {
            entries[i] = {FrameInputs::Entry::Int, *v};
        } else if (prefs.HasKey(*keys[i])) {
            entries[i] = {FrameInputs::Entry::Other, 0};
        }
    }
    return entries;
}

BuffBtnManager::FrameInputs::Rest BuffBtnManager::ReadRest() const {
    eng::Engine& e = engine();
    return {e.ActivityRevision(),
            e.HierarchyRevision(),
            e.localization().Revision(),
            isBuffPower,
            isBuffAuto,
            buffPowerTimeMin,
            buffPowerTimeSec,
            powerRuns_,
            autoRuns_};
}

BuffBtnManager::FrameInputs BuffBtnManager::ReadFrameInputs() const {
    const eng::PrefStore& prefs = engine().prefs();
    return {prefs.Revision(), ReadEntries(prefs), ReadRest()};
}

bool BuffBtnManager::SameFrameInputs(const FrameInputs& a, const FrameInputs& b) {
    // An entry of another type is read with a complaint each time: never skipped.
    for (const auto* in : {&a, &b}) {
        for (const FrameInputs::Entry& entry : in->entries) {
            if (entry.kind == FrameInputs::Entry::Other) return false;
        }
    }
    return (a.prefs == b.prefs || a.entries == b.entries) && a.rest == b.rest;
}

bool BuffBtnManager::StillSettled(FrameInputs& settled) const {
    if (ReadRest() != settled.rest) return false;
    // Taps and other panels write the store all the time: its revision only says that
    // nothing moved at all, the entries themselves whether anything the steps read did.
    const eng::PrefStore& prefs = engine().prefs();
    if (prefs.Revision() == settled.prefs) return true;
    if (ReadEntries(prefs) != settled.entries) return false;
    settled.prefs = prefs.Revision();
    return true;
}

void BuffBtnManager::PurchasePowerBuff(std::size_t row) {
    if (row >= kBuffTable.size()) return;
    const PowerBuff& buff = kBuffTable[row];
    DataCtrl& d = Store();
    if (d.gem() >= buff.price && !isBuffPower) {
        d.gem(d.gem() - buff.price);
        d.BuffPower(buff.power);
        d.buffPowerTime(buff.storedTime);
        isBuffPower = true;
        StopCoroutine("BuffPowerTimeMinus");
        StartCoroutine("BuffPowerTimeMinus");
        PlayClick02();
        return;
    }
    // While a buff runs every button is refused without a word, whatever the gems.
    if (!isBuffPower) upgrades::ShowMessage(engine(), &ChallangeMananger::MessageGemLackOn);
    upgrades::PlayRefused();
}

void BuffBtnManager::BuffAutoInfinity() {
    DataCtrl& d = Store();
    isBuffAuto = true;
    d.buffAutoKind(kEndlessKind);
    d.buffAutoTime(kEndlessTime);
    eng::Image* look = ImageOf(BuffAutoInfinityBtn);
    if (buffAutoNum == 0) {
        if (look) look->sprite = autoBtnSprites[1];
        StopCoroutine("AutoClick");
        StartCoroutine("AutoClick");
    } else if (buffAutoNum == 1) {
        if (look) look->sprite = autoBtnSprites[0];
        ResetBuffAuto();
        buffAutoNum = 0;
    }
    PlayClick02();
}

void BuffBtnManager::BuffAutoBoxPicking() {
    DataCtrl& d = Store();
    eng::Image* look = ImageOf(BuffAutoBoxPickingBtn);
    if (d.buffAutoBoxPicking() == 0) {
        d.buffAutoBoxPicking(1);
        if (look) look->sprite = autoBtnSprites[1];
    } else if (d.buffAutoBoxPicking() == 1) {
        d.buffAutoBoxPicking(0);
        if (look) look->sprite = autoBtnSprites[0];
    }
    PlayClick02();
}

void BuffBtnManager::FoldBuffBtns() {
    DataCtrl& d = Store();
    if (d.foldNum() == 0) {
        d.foldNum(1);
    } else if (d.foldNum() == 1) {
        d.foldNum(0);
    }
    if (AudioManager* a = Audio()) a->btnClickEffectPlay();
}

void BuffBtnManager::VFX_BuffPower10Btn() {
    // Shows the effects for a moment only: the next frame's colours set them all again.
    if (Store().BuffPower() == 2) {
        Show(powerVfx[0][0], true);
        return;
    }
    Show(powerVfx[0][0], false);
    Show(powerVfx[2][0], true);
    Show(powerVfx[3][0], true);
}

void BuffBtnManager::IsBuffPowerCheck() {
    if (Store().BuffPower() == 1) {
        ResetBuffPower();
        return;
    }
    isBuffPower = true;
    StopCoroutine("BuffPowerTimeMinus");
    StartCoroutine("BuffPowerTimeMinus");
}

void BuffBtnManager::IsBuffAutoCheck() {
    if (Store().buffAutoKind() == 0) {
        ResetBuffAuto();
        return;
    }
    isBuffAuto = true;
    StopCoroutine("AutoClick");
    StartCoroutine("AutoClick");
}

void BuffBtnManager::ResetBuffPower() {
    Store().BuffPower(1);
    isBuffPower = false;
    StopCoroutine("BuffPowerTimeMinus");
    Store().buffPowerTime(0);
}

void BuffBtnManager::ResetBuffAuto() {
    isBuffAuto = false;
    StopCoroutine("AutoClick");
    Store().buffAutoTime(0);
    Store().buffAutoKind(0);
}

// Each run takes a second off at once, waits a second and hands over to a fresh run while
// time is left; a run that starts with no buff ends without restarting.
eng::Routine BuffBtnManager::BuffPowerTimeMinus() {
    const RunCount run(*this, powerRuns_);
    if (!isBuffPower) co_return;
    Store().buffPowerTime(Store().buffPowerTime() - 1);
    co_await eng::Seconds{kCountdownStep};
    if (Store().buffPowerTime() > 0) StartCoroutine("BuffPowerTimeMinus");
}

// One cycle of four taps a quarter second apart; the cycle hands over to a fresh one
// while the auto-tap has time, so an endless auto-tap taps four times a second.
eng::Routine BuffBtnManager::AutoClick() {
    const RunCount run(*this, autoRuns_);
    if (!isBuffAuto) co_return;
    AutoTap();
    co_await eng::Seconds{kTapGap};
    AutoTap();
    co_await eng::Seconds{kTapGap};
    AutoTap();
    co_await eng::Seconds{kTapGap};
    AutoTap();
    buffAutoNum = 1;
    co_await eng::Seconds{kTapGap};
    if (Store().buffAutoTime() > 0) StartCoroutine("AutoClick");
}

// An ordinary tap with all its gates; one the play screen refuses is simply lost.
void BuffBtnManager::AutoTap() {
    if (eng::GameObject* go = engine().FindWithTag("clickScreen")) {
        if (auto* screen = go->GetComponent<ClickScreen>()) screen->ScreenClick();
    }
}

void BuffBtnManager::BuffBtnCondition() {
    const int fold = Store().foldNum();
    if (fold != 0 && fold != 1) return;
    const bool shown = fold == 1;
    for (const auto& button : powerBtns) Show(button, shown);
    Show(BuffAutoInfinityBtn, shown);
    Show(BuffAutoBoxPickingBtn, shown);
    if (FoldBtn) FoldBtn->transform.localScale = {shown ? -1.0f : 1.0f, 1.0f, 1.0f};
}

void BuffBtnManager::UpdateBuffPowerText() {
    const DataCtrl& d = Store();
    auto& loc = engine().localization();
    // The running buff's button shows the time left in place of its label.
    std::size_t running = kBuffTable.size();
    if (isBuffPower) RowOf(d.BuffPower(), &running);
    for (std::size_t i = 0; i < kBuffTable.size(); ++i) {
        eng::Text* text = powerTexts[i].get();
        if (!text) continue;
        if (i != running) {
            text->SetJoined({wordPower_.Get(loc), kBuffTable[i].label});
            continue;
        }
        const int left = d.buffPowerTime();
        const std::string& second = wordSecond_.Get(loc);
        // The minute form shows the split of the frame before: it is made later in the frame.
        if (kBuffTable[i].minuteForm && left > 60) {
            text->SetJoined({std::to_string(buffPowerTimeMin), " ", wordMinute_.Get(loc), "\n",
                             std::to_string(buffPowerTimeSec), " ", second});
        } else {
            text->SetJoined({std::to_string(left), " ", second});
        }
    }
}

void BuffBtnManager::UpdatBuffAutoText() {
    if (BuffAutoInfinityText) {
        BuffAutoInfinityText->SetJoined({autoInfiniteWord_.Get(engine().localization())});
    }
}

void BuffBtnManager::BuffPowerTimeText() {
    const int left = Store().buffPowerTime();
    buffPowerTimeMin = left / 60;
    buffPowerTimeSec = left % 60;
}

void BuffBtnManager::buffPowerBtnColor() {
    const int power = Store().BuffPower();
    std::size_t running = 0;
    const bool none = power == 1;
    if (!none && !RowOf(power, &running)) return;
    for (std::size_t i = 0; i < kBuffTable.size(); ++i) {
        const bool mine = !none && i == running;
        if (eng::Image* look = powerLooks_[i].Get(powerBtns[i])) {
            look->color = none ? kWhite : (mine ? kActiveTint : kGrey);
        }
        if (gemImages[i]) gemImages[i]->color = none ? kWhite : (mine ? kHidden : kGrey);
        for (const auto& effect : powerVfx[i]) Show(effect, mine);
    }
}

void BuffBtnManager::buffAutoBtnColor() {
    const DataCtrl& d = Store();
    auto tint = [](eng::ComponentCache<eng::Image>& cache, const eng::Ref<eng::GameObject>& button,
                   int value, int on) {
        eng::Image* look = cache.Get(button);
        if (!look) return;
        if (value == 0) look->color = kWhite;
        if (value == on) look->color = kActiveTint;
    };
    tint(autoInfinityLook_, BuffAutoInfinityBtn, d.buffAutoKind(), kEndlessKind);
    tint(autoBoxPickingLook_, BuffAutoBoxPickingBtn, d.buffAutoBoxPicking(), 1);
}

void BuffBtnManager::BoolCheck() {
    const DataCtrl& d = Store();
    isBuffPower = d.BuffPower() > 1;
    isBuffAuto = d.buffAutoKind() > 0;
}

void BuffBtnManager::AutoBuffTimeInfinieFix() {
    if (Store().buffAutoTime() <= 0) ResetBuffAuto();
    if (Store().buffPowerTime() <= 0) {
        ResetBuffPower();
        StopCoroutine("BuffPowerTimeMinus");
    }
}

void BuffBtnManager::AutoBoxPickingUI() {
    if (BuffAdsAuto300Text) {
        BuffAdsAuto300Text->SetJoined({autoBoxPickWord_.Get(engine().localization())});
    }
}
