#pragma once

#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/MethodTable.h"
#include "platform/Ref.h"

namespace eng {
class Text;
}

// The message hub's operations that show one text by its key: the operation, then the
// key. Their declarations, definitions and bindings are all made from this one list.
#define CHALLANGE_MANANGER_KEYED_MESSAGES(MESSAGE)                   \
    MESSAGE(MessageGoldLackOn, "Message_LackOfMoney")                \
    MESSAGE(MessageGemLackOn, "Message_LackOfGem")                   \
    MESSAGE(MessageNotGoldBarMode, "Message_NA_DuringGold")          \
    MESSAGE(MessageNotMeditation, "Message_NA_DuringChallenge")      \
    MESSAGE(MessageNotReadyGoldBarMode, "Message_GoldBarNotReady")   \
    MESSAGE(MessageOn, "Message_Add10Sec")                           \
    MESSAGE(MessageNotPurchaseUniBg, "Message_BuyW2BG")              \
    MESSAGE(MessageNotPurchaseW3Bg, "Message_BuyW3BG")               \
    MESSAGE(MessagegSaving, "Message_SavingGoole")                   \
    MESSAGE(MessagegSaveCompleate, "Message_SaveComplete")           \
    MESSAGE(MessagegLoading, "Message_LoadGameData")                 \
    MESSAGE(MessagegLoadCompleate, "Message_LoadComplete")           \
    MESSAGE(MessageEmailErrorOn, "Word_InvalidEmail")                \
    MESSAGE(MessagegSkillSpeed, "Message4ThingAdd_SpeedChange")      \
    MESSAGE(MessagegDoubleBreak, "Message_DoubleBreak")              \
    MESSAGE(MessagegDoubleReward, "Message_DoubleReward")            \
    MESSAGE(MessageNotReadyUniverseMode, "Message_NotYetAvailable")  \
    MESSAGE(MessageNotReadyGodMode, "Message_NotYetAvailable")       \
    MESSAGE(MessageImpossibleUniThingOnEarth, "Message_W2NAW1")      \
    MESSAGE(MessageImpossibleUniThingOnGodLand, "Message_W2NAW3")    \
    MESSAGE(MessageImpossibleEarthThingInUniverse, "Message_W1NAW2") \
    MESSAGE(MessageImpossibleEarthThingOnGodLand, "Message_W1NAW3")  \
    MESSAGE(MessageImpossibleGodThingOnEarth, "Message_W3NAW1")      \
    MESSAGE(MessageImpossibleGodThingInUniverse, "Message_W3NAW2")   \
    MESSAGE(MessageLoginFail, "Message_GooglePlayFail")              \
    MESSAGE(MessagegLeaderboardFail, "Message_AvailableGoogle")      \
    MESSAGE(MessagegLogin, "Message_SignGoogle")

// The timed challenge. So far only what the play screen calls: no challenge can be
// started yet, so a challenge break never reaches it.
//
// The component also carries the play scene's message hub: the one pop-up line through
// which the game tells the player that an action was refused or that something happened.
// A message shows at full strength at once and fades out by itself; a new message
// replaces the one on screen and starts the fade over.
class ChallangeMananger : public eng::Component {
    ENG_COMPONENT(ChallangeMananger)
public:
    inline static eng::Ref<ChallangeMananger> challangeManager;

    // The message hub's panel and its fade flag (1 from a show until the fade has
    // hidden the panel).
    eng::Ref<eng::GameObject> Message;
    int isMessageFadeOut = 0;

    static void BindMethods(eng::MethodBinder<ChallangeMananger>& b);

    void Awake() override;
    void Update() override;

    // A challenge break below the challenged thing's last level.
    void DestroyThing();
    // The challenge stage is cleared.
    void ClearStage();

    // --- The message hub. Each operation shows one message; buttons bind them by name.
#define CHALLANGE_MANANGER_DECLARE_MESSAGE(NAME, KEY) void NAME();
    CHALLANGE_MANANGER_KEYED_MESSAGES(CHALLANGE_MANANGER_DECLARE_MESSAGE)
#undef CHALLANGE_MANANGER_DECLARE_MESSAGE
    // The combo total the next skill-break level needs (skillLv x 100).
    void MessagegComboLackOn();
    // The missing-breaks notice of the thing in ThingUpgrade::thingAddCountNum; for an
    // index outside 1..46 the panel shows again with the text it already holds.
    void MessageForThingAdd();
    void MessagePasswordErrorOn();
    // What the clones earned while the game was closed (0 without a clone manager).
    void MessageEarnedCoinsWhenAway();

    // Shows the translation of any message key (the cloud's notices name theirs).
    void ShowNoticeKey(std::string_view key) { ShowKey(key); }

    // One frame of the fade; the per-frame step calls it, nothing else should.
    void MessageFadeOut();

private:
    // Shows the translation of `key`, followed directly by `suffix`.
    void ShowKey(std::string_view key, std::string_view suffix = {});
    // Shows `text` (nullptr: keep the panel's text); `logged` names the message in the
    // log by its keys, so a headless run can tell which pop-up appeared.
    void ShowMessage(const std::string* text, std::string_view logged);
    eng::Text* MessageText() const;
};
