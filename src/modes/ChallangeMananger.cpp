#include "modes/ChallangeMananger.h"

#include <cstdint>
#include <string>
#include <variant>

#include "clones/CloneManager.h"
#include "core/DataCtrl.h"
#include "core/DataCtrlProperty.h"
#include "modes/ChallengeSupport.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/NumberText.h"
#include "platform/PrefStore.h"
#include "platform/Text.h"
#include "things/ThingCatalog.h"
#include "things/ThingUpgrade.h"

void ChallangeMananger::BindMethods(eng::MethodBinder<ChallangeMananger>& b) {
    using C = ChallangeMananger;
#define CHALLANGE_MANANGER_BIND_MESSAGE(NAME, KEY) b.Method(#NAME, &C::NAME);
    CHALLANGE_MANANGER_KEYED_MESSAGES(CHALLANGE_MANANGER_BIND_MESSAGE)
#undef CHALLANGE_MANANGER_BIND_MESSAGE
    b.Method("MessagegComboLackOn", &C::MessagegComboLackOn);
    b.Method("MessageForThingAdd", &C::MessageForThingAdd);
    b.Method("MessagePasswordErrorOn", &C::MessagePasswordErrorOn);
    b.Method("MessageEarnedCoinsWhenAway", &C::MessageEarnedCoinsWhenAway);
    // The run.
    b.Method("ChallangeOn", &C::ChallangeOn);
    b.Method("ChallangeCoolTimeCountStartCoroutine", &C::ChallangeCoolTimeCountStartCoroutine);
    b.Routine("ChallangeCoolTimeCount", &C::ChallangeCoolTimeCount);
    b.Method("TimeCountTrue", &C::TimeCountTrue);
    b.Method("BuffItemStop", &C::BuffItemStop);
    b.Method("BuffItemPlay", &C::BuffItemPlay);
    b.Method("DisableChallangeButton", &C::DisableChallangeButton);
    b.Method("BrokenPartsOnOff", &C::BrokenPartsOnOff);
    b.Method("CheckAndUpdateRewardTimers", &C::CheckAndUpdateRewardTimers);
    // The run's thing.
    b.Method("ThingLvStageSetting", &C::ThingLvStageSetting);
    b.Method("ThingStageLvLoad", &C::ThingStageLvLoad);
    b.Method("DestroyThing", &C::DestroyThing);
    b.Method("TimePlus", &C::TimePlus);
    b.Method("PurchaseExtraTimePlus", &C::PurchaseExtraTimePlus);
    // The clear and the failure.
    b.Method("ClearStage", &C::ClearStage);
    b.Method("ShowClearPanel", &C::ShowClearPanel);
    b.Method("RewardBtn", &C::RewardBtn);
    b.Method("ShowRewardAds", &C::ShowRewardAds);
    b.Method("RewardedResult", &C::RewardedResult);
    b.Method("AdsRewardBtn", &C::AdsRewardBtn);
    b.Method("AdsRewardSkipped", &C::AdsRewardSkipped);
    b.Method("BtnClickNumReturn", &C::BtnClickNumReturn);
    b.Method("AutoLoadNewItem", &C::AutoLoadNewItem);
    b.Method("ChcekFreeBGsToOpen", &C::ChcekFreeBGsToOpen);
    b.Method("FailOKBtn", &C::FailOKBtn);
    // The snapshot.
    b.Method("LvAllZeo", &C::LvAllZeo);
    b.Method("SaveThingKind", &C::SaveThingKind);
    b.Method("SavedThingDatas", &C::SavedThingDatas);
    b.Method("SavedThingDatasLight", &C::SavedThingDatasLight);
    b.Method("LoadThingKind", &C::LoadThingKind);
    b.Method("LoadThingDatasLight", &C::LoadThingDatasLight);
    b.Method("LoadThingDatas", &C::LoadThingDatas);
    b.Method("ThingCountSetting", &C::ThingCountSetting);
    b.Method("ThingKindTranslator", &C::ThingKindTranslator);
}

void ChallangeMananger::Awake() { challangeManager = this; }

ChallangeMananger::FrameInputs ChallangeMananger::Inputs(eng::Engine& e) const {
    return {SceneMark::Of(e),     e.localization().Revision(),
            e.deltaTime(),        timeCount,
            startTimeCount,       timeSliderFullAmount,
            clearReward,          isTimeCount,
            isChallangeSFXPlayed, isMessageFadeOut};
}

void ChallangeMananger::Update() {
    eng::Engine& e = engine();
    const FrameInputs before = Inputs(e);
    // A fading message changes every frame without moving any input.
    if (isMessageFadeOut != 1 && settledAt_ == before) {
        // Nothing else sets the left panel's height; written anyway, as every frame does.
        FollowBottomMenu();
        return;
    }
    Steps();
    const FrameInputs after = Inputs(e);
    if (after == before) {
        settledAt_ = after;
    } else {
        settledAt_.reset();
    }
}

void ChallangeMananger::Steps() {
    // The stage line follows the store and the language; each other text what it shows
    // as well. Each is built again only when what it shows may have moved.
    eng::Engine& e = engine();
    const StageInputs revisions{e.prefs().Revision(), e.localization().Revision()};
    if (revisions != stageBuiltFrom_) {
        stageBuiltFrom_ = revisions;
        Stage();
        if (stageLineBuiltFrom_.words != revisions.words ||
            stageLineBuiltFrom_.currentStage != currentStage ||
            stageLineBuiltFrom_.maxStage != maxStage ||
            stageLineBuiltFrom_.timeLimit != challenge::TimeLimitNow(false) ||
            stageLineBuiltFrom_.thingKind != thingKind) {
            stageLineBuiltFrom_ = {revisions.words, currentStage, maxStage,
                                   challenge::TimeLimitNow(false), thingKind};
            UpdateStageText();
        }
    }
    TimeCount();
    StartTimeCount();
    UpdateTimeText();
    if (clearTextBuiltFrom_.words != revisions.words || clearTextBuiltFrom_.reward != clearReward ||
        clearTextBuiltFrom_.thingKind != thingKind) {
        clearTextBuiltFrom_ = {revisions.words, clearReward, thingKind};
        UpdatClearText();
    }
    if (revisions.prefs != btnTextReadAt_) {
        const DataCtrl& d = Store();
        btnTextRunning_ = d.isChallange();
        btnTextCoolTime_ = d.ChallangeCoolTime();
        btnTextReadAt_ = revisions.prefs;
    }
    const ButtonInputs button{revisions.words, btnTextRunning_, btnTextCoolTime_,
                              isChallangeSFXPlayed};
    if (button != btnTextBuiltFrom_) {
        UpdateBtnText();
        // The ready sound it may have played is part of what it was built from.
        btnTextBuiltFrom_ = button;
        btnTextBuiltFrom_.readySoundPlayed = isChallangeSFXPlayed;
    }
    MessageFadeOut();
    BottomUIAppear();
    ThingHPSliderPositionTimeSliderOnOff();
    TimeSliderUpdate();
    BeforeUpdateUniverseThing();
}

// ---------------------------------------------------------------------------------------
// Message hub
// ---------------------------------------------------------------------------------------

namespace {

// Every show restores both colours, so a show always starts from full strength.
constexpr eng::Color kPanelColour{0.0f, 0.0f, 0.0f, 0.7f};
constexpr eng::Color kTextColour{1.0f, 1.0f, 1.0f, 1.0f};
// Alpha lost per second of game time. The panel (0.7) is gone after 1.4 s while the
// text (1.0) is still at about 0.3: it never fades out fully before the panel goes.
constexpr float kFadePerSecond = 0.5f;

}  // namespace

#define CHALLANGE_MANANGER_DEFINE_MESSAGE(NAME, KEY) \
    void ChallangeMananger::NAME() { ShowKey(KEY); }
CHALLANGE_MANANGER_KEYED_MESSAGES(CHALLANGE_MANANGER_DEFINE_MESSAGE)
#undef CHALLANGE_MANANGER_DEFINE_MESSAGE

void ChallangeMananger::MessagegComboLackOn() {
    const std::int32_t skillLv = DataCtrl::dataCtrl ? DataCtrl::dataCtrl->skillLv() : 0;
    // A 32-bit product that wraps like the stored int would, rather than overflow.
    const auto needed = static_cast<std::int32_t>(static_cast<std::uint32_t>(skillLv) * 100u);
    ShowKey("Message4ThingAdd_Combo", std::to_string(needed));
}

void ChallangeMananger::MessageForThingAdd() {
    const int k = ThingUpgrade::thingAddCountNum;
    const ThingInfo* thing = ThingCatalog::Find(k);
    if (!thing) {
        ShowMessage(nullptr, "(text kept: thing " + std::to_string(k) + ")");
        return;
    }
    if (thing->world == ThingCatalog::kGod) {
        // God things have no quota: each has a notice of its own.
        ShowKey("Message4ThingAdd_Case27_46 (" + std::to_string(k) + ")");
        return;
    }
    const auto quota = std::get<std::int32_t>(thing->addCount->Read(engine().prefs()));
    ShowKey(thing->world == ThingCatalog::kEarth ? "Message4ThingAdd_Case1_13"
                                                 : "Message4ThingAdd_Case14_26",
            std::to_string(quota));
}

void ChallangeMananger::MessagePasswordErrorOn() {
    auto& texts = engine().localization();
    const std::string text =
        texts.Get("Word_PasswordFormatWrong") + "\n" + texts.Get("Word_PasswordMin6Char");
    ShowMessage(&text, "Word_PasswordFormatWrong Word_PasswordMin6Char");
}

void ChallangeMananger::MessageEarnedCoinsWhenAway() {
    // The clone manager sums the away earnings when it starts; before one exists in the
    // scene there were none.
    const CloneManager* clones = SimpleSingleton<CloneManager>::Instance();
    const double earned = clones ? clones->totalEarnedCoinsWhenAway : 0.0;
    ShowKey("CloneMessage_EarnedCoins", eng::NumberText::FromDouble(earned));
}

void ChallangeMananger::ShowKey(std::string_view key, std::string_view suffix) {
    std::string text = engine().localization().Get(key);
    text += suffix;
    std::string logged(key);
    if (!suffix.empty()) {
        logged += ' ';
        logged += suffix;
    }
    ShowMessage(&text, logged);
}

void ChallangeMananger::ShowMessage(const std::string* text, std::string_view logged) {
    eng::Log::Info("message: " + std::string(logged));
    if (!Message) {
        eng::Log::WarningOnce("ChallangeMananger/Message",
                              "ChallangeMananger: no message panel assigned; messages are "
                              "not shown");
        return;
    }
    Message->SetActive(true);
    eng::Text* label = MessageText();
    if (label && text) label->text = *text;
    isMessageFadeOut = 1;
    if (auto* image = messageImage_.Get(Message)) image->color = kPanelColour;
    if (label) label->color = kTextColour;
}

void ChallangeMananger::MessageFadeOut() {
    if (isMessageFadeOut != 1) return;
    eng::Image* image = messageImage_.Get(Message);
    // A panel without an image has nothing to fade: it goes at once.
    if (!image || image->color.a <= 0.0f) {
        isMessageFadeOut = 0;
        if (Message) Message->SetActive(false);
        return;
    }
    // Nothing is clamped: the last step may take the panel below 0, and the panel goes
    // only at the next frame, when the test above sees it.
    const float step = kFadePerSecond * engine().deltaTime();
    image->color.a -= step;
    if (eng::Text* label = MessageText()) label->color.a -= step;
}

eng::Text* ChallangeMananger::MessageText() const {
    const eng::GameObject* panel = Message.get();
    if (!panel) return nullptr;
    const std::uint64_t shape = panel->engine().HierarchyRevision();
    if (panel != messageTextOf_ || shape != messageTextAt_) {
        messageTextOf_ = panel;
        messageTextAt_ = shape;
        messageText_ = panel->GetComponentInChildren<eng::Text>(true);
    }
    return messageText_.get();
}
