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
    void MessageGoldLackOn();
    void MessageGemLackOn();
    void MessageNotGoldBarMode();
    void MessageNotMeditation();
    void MessageNotReadyGoldBarMode();
    void MessageOn();
    void MessageNotPurchaseUniBg();
    void MessageNotPurchaseW3Bg();
    void MessagegSaving();
    void MessagegSaveCompleate();
    void MessagegLoading();
    void MessagegLoadCompleate();
    void MessageEmailErrorOn();
    void MessagegSkillSpeed();
    // The combo total the next skill-break level needs (skillLv x 100).
    void MessagegComboLackOn();
    // The missing-breaks notice of the thing in ThingUpgrade::thingAddCountNum; for an
    // index outside 1..46 the panel shows again with the text it already holds.
    void MessageForThingAdd();
    void MessagePasswordErrorOn();
    // What the clones earned while the game was closed (0 without a clone manager).
    void MessageEarnedCoinsWhenAway();
    void MessagegDoubleBreak();
    void MessagegDoubleReward();
    void MessageNotReadyUniverseMode();
    void MessageNotReadyGodMode();
    void MessageImpossibleUniThingOnEarth();
    void MessageImpossibleUniThingOnGodLand();
    void MessageImpossibleEarthThingInUniverse();
    void MessageImpossibleEarthThingOnGodLand();
    void MessageImpossibleGodThingOnEarth();
    void MessageImpossibleGodThingInUniverse();
    void MessageLoginFail();
    void MessagegLeaderboardFail();
    void MessagegLogin();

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
