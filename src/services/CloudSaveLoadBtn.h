#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "services/UserProfiler.h"

namespace eng {
class Text;
}

// The play scene's cloud save and load buttons and their two information panels.
//
// Saving builds the cloud record from the store and writes it at the signed-in account's
// path; 1.5 s after the press the player hears whether it was stored. Loading downloads the
// account's record; if it has arrived 2 s after its own press it is checked as a whole and
// applied, and 3 s after the press the player hears whether a record was applied, while the
// challenge cool time and the buff timers start again from the store. A download that
// arrives after its press's 2 s mark is dropped. Neither runs during a challenge or the
// gold-bar mode.
class CloudSaveLoadBtn : public eng::Component {
    ENG_COMPONENT(CloudSaveLoadBtn)
public:
    UserProfiler user;                   // the record of the last save
    UserProfiler userProfileFromRemote;  // the last download that arrived in time
    bool loadDataBool = false;           // a download waits in userProfileFromRemote

    eng::Ref<eng::GameObject> CloudLoadPanel;
    eng::Ref<eng::GameObject> SaveDataCheckPanel;
    eng::Ref<eng::Text> DataInfoText;
    eng::Ref<eng::Text> SaveDataCheckText;

    // The summary: the values of the last record saved or loaded.
    double goldTemp = 0.0;
    int gemTemp = 0;
    std::int64_t addPowerTemp = 0;
    std::int64_t handHpTemp = 0;
    std::int64_t handHpRestoreTemp = 0;
    std::int64_t ciriticalPowerTemp = 0;
    int criticalPercentageTemp = 0;

    ~CloudSaveLoadBtn() override { *alive_ = false; }

    static void BindMethods(eng::MethodBinder<CloudSaveLoadBtn>& b);

    void Update() override;

    void CloudSave();
    void CloudLoadRe();
    void CloudLoadPanelOpen();
    void CloudLoadPanelOff();
    void SaveDataCheckPanelOpen();
    void SaveDataCheckPanelOff();
    void ShowRatePanel() {}
    void SaveDataCheck() {}

    // The record of the store, into `user`.
    void DataToStringRe();
    // Applies a record to the store and clears loadDataBool.
    void LoadData(UserProfiler record);

    // The summary text both panels show.
    std::string SummaryText() const;

private:
    enum class Outcome { Pending, Done, Failed, NothingStored };
    struct Press {
        Outcome outcome = Outcome::Pending;
        bool noticeDue = false;  // the timed notice is due and waits for the outcome
    };

    // False (with the refusal shown) while a challenge or the gold-bar mode runs.
    bool Allowed();
    void TakeSummary(const UserProfiler& r);
    void ShowSaveNotice(Outcome outcome);
    eng::Routine SaveMessage(int press);
    eng::Routine CheckUserProfile(int press);
    eng::Routine LoadMessage(int press);
    void LoadCoolTime();

    int saveSerial_ = 0;
    int loadSerial_ = 0;
    int remoteSerial_ = 0;  // the press whose download sits in userProfileFromRemote
    std::map<int, Press> saves_;
    std::map<int, Outcome> loads_;
    // The summary's values as last formatted: the text is made again only when one moves.
    struct SummaryValues {
        std::uint64_t goldBits;  // bits, so -0 and 0 (shown apart) differ here too
        int gem;
        std::int64_t power, hp, restore, critical;
        int chance;
        bool operator==(const SummaryValues&) const = default;
    };
    std::optional<SummaryValues> summaryFrom_;
    std::string shownSummary_;
    // Cleared when this goes away; the cloud's answers for it then do nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
