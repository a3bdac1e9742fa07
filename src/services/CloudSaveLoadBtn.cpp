/*
 * Handles the play scene's cloud buttons by tying each press to a serial number, under which the
 * cloud's answer and the timed coroutines meet. A save is settled by whichever comes second, the
 * answer or the 1.5 s mark. A load only stages its download; CheckUserProfile applies it at the 2
 * s mark and LoadMessage reports at 3 s. Both feed the summary fields, which Update turns into
 * panel text when they change.
 */
#include "services/CloudSaveLoadBtn.h"

#include <fmt/format.h>

#include <bit>

#include "core/Access.h"
#include "core/AudioManager.h"
#include "modes/ChallangeMananger.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "services/MyNimborAnalytics.h"
#include "upgrades/BuffBtnManager.h"

namespace {

void ClickSound() {
    if (AudioManager* a = AudioManager::audioManager.get()) a->btnClick02EffectPlay();
}

// Looked up afresh on each call; null when no object has the tag or the object lacks the
// component, so callers test the result before use.
ChallangeMananger* Hub(eng::Engine& e) {
    eng::GameObject* go = e.FindWithTag("challangeManager");
    return go ? go->GetComponent<ChallangeMananger>() : nullptr;
}

void Notice(eng::Engine& e, const char* key) {
    if (ChallangeMananger* hub = Hub(e)) hub->ShowNoticeKey(key);
}

// A reference that resolves to nothing is skipped, so a scene without the panel still gets the
// rest of the button's effect.
void Show(const eng::Ref<eng::GameObject>& panel, bool shown) {
    if (eng::GameObject* go = panel.get()) go->SetActive(shown);
}

}  // namespace

// The strings are the names used for calls by name; the compiler does not check them, so renaming
// a method here also means changing whatever calls it by name.
void CloudSaveLoadBtn::BindMethods(eng::MethodBinder<CloudSaveLoadBtn>& b) {
    b.Method("CloudSave", &CloudSaveLoadBtn::CloudSave);
    b.Method("CloudLoadRe", &CloudSaveLoadBtn::CloudLoadRe);
    b.Method("CloudLoadPanelOpen", &CloudSaveLoadBtn::CloudLoadPanelOpen);
    b.Method("CloudLoadPanelOff", &CloudSaveLoadBtn::CloudLoadPanelOff);
    b.Method("SaveDataCheckPanelOpen", &CloudSaveLoadBtn::SaveDataCheckPanelOpen);
    b.Method("SaveDataCheckPanelOff", &CloudSaveLoadBtn::SaveDataCheckPanelOff);
    b.Method("ShowRatePanel", &CloudSaveLoadBtn::ShowRatePanel);
    b.Method("SaveDataCheck", &CloudSaveLoadBtn::SaveDataCheck);
}

void CloudSaveLoadBtn::CloudLoadPanelOpen() {
    Show(CloudLoadPanel, true);
    ClickSound();
}
void CloudSaveLoadBtn::CloudLoadPanelOff() {
    Show(CloudLoadPanel, false);
    ClickSound();
}
void CloudSaveLoadBtn::SaveDataCheckPanelOpen() {
    Show(SaveDataCheckPanel, true);
    ClickSound();
}
void CloudSaveLoadBtn::SaveDataCheckPanelOff() {
    Show(SaveDataCheckPanel, false);
    ClickSound();
}

// Gold is a double and is formatted without decimals or exponent: 1234567.0 reads "1234567".
std::string CloudSaveLoadBtn::SummaryText() const {
    return fmt::format(
        "Saved data information\n(It takes about 5 seconds to update)\nGold: {}\nGem: {}\nPower "
        "Lv: "
        "{}\nHP Lv: {}\nRestore HP Lv {}\nCritical Power Lv: {}\nCritical Chance Lv: {}",
        fmt::format("{:.0f}", goldTemp), gemTemp, addPowerTemp, handHpTemp, handHpRestoreTemp,
        ciriticalPowerTemp, criticalPercentageTemp);
}

// Two checks keep the work small. Unchanged values return before any formatting, and changed
// values that format alike leave the panels alone: gold going from 10.2 to 10.4 still reads "10".
// summaryFrom_ starts empty, so the first call formats even when all values are zero.
void CloudSaveLoadBtn::Update() {
    const SummaryValues values{std::bit_cast<std::uint64_t>(goldTemp),
                               gemTemp,
                               addPowerTemp,
                               handHpTemp,
                               handHpRestoreTemp,
                               ciriticalPowerTemp,
                               criticalPercentageTemp};
    if (summaryFrom_ == values) return;
    summaryFrom_ = values;
    std::string text = SummaryText();
    if (text == shownSummary_) return;
    shownSummary_ = std::move(text);
    if (eng::Text* t = DataInfoText.get()) t->text = shownSummary_;
    if (eng::Text* t = SaveDataCheckText.get()) t->text = shownSummary_;
}

void CloudSaveLoadBtn::TakeSummary(const UserProfiler& r) {
    goldTemp = r.value.gold;
    gemTemp = r.value.gem;
    addPowerTemp = r.thingInfo07.a86;
    handHpTemp = r.thingInfo07.a87;
    handHpRestoreTemp = r.thingInfo07.a88;
    ciriticalPowerTemp = r.thingInfo07.a89;
    criticalPercentageTemp = r.value.c4;
}

// The challenge is tested first, so its message is the one shown if both modes are on.
bool CloudSaveLoadBtn::Allowed() {
    // A run replaces the current thing and the stats of every thing until it ends: a save
    // would keep the run's values, a load would be undone by the run's end.
    DataCtrl& d = Store();
    if (d.isChallange() == 1) {
        if (ChallangeMananger* hub = Hub(engine())) hub->MessageNotMeditation();
        if (AudioManager* a = AudioManager::audioManager.get()) a->btnNoEffectPlay();
        return false;
    }
    if (d.isGoldBar() == 1) {
        if (ChallangeMananger* hub = Hub(engine())) hub->MessageNotGoldBarMode();
        if (AudioManager* a = AudioManager::audioManager.get()) a->btnNoEffectPlay();
        return false;
    }
    return true;
}

void CloudSaveLoadBtn::DataToStringRe() { user = UserProfiler::FromStore(Store()); }

// Takes the record by value, so the caller's staged copy stays intact. Clearing the flag keeps the
// same download from being applied twice.
void CloudSaveLoadBtn::LoadData(UserProfiler record) {
    record.ApplyTo(Store());
    TakeSummary(record);
    loadDataBool = false;
}

void CloudSaveLoadBtn::CloudSave() {
    if (!Allowed()) return;
    if (ChallangeMananger* hub = Hub(engine())) hub->MessagegSaving();
    ClickSound();
    MyNimborAnalytics* cloud = Singleton<MyNimborAnalytics>::Instance();
    if (!cloud->IsSignedIn()) return;
    DataToStringRe();
    const int press = ++saveSerial_;
    // The entry must exist before the coroutine and the write start, since both find their press
    // through it.
    saves_[press] = {};
    StartCoroutine(SaveMessage(press));
    // Captured by value: another press may overwrite `user` before this write is answered, and the
    // summary must show what this write stored.
    const UserProfiler saved = user;
    cloud->WriteDataToDb(saved, [this, press, saved, alive = alive_](bool stored) {
        // This test must come before any member is touched, because `this` may already be
        // destroyed. The lambda holds its own share of the flag, which outlives the component.
        if (!*alive) return;
        auto it = saves_.find(press);
        if (it == saves_.end()) return;
        it->second.outcome = stored ? Outcome::Done : Outcome::Failed;
        if (stored) TakeSummary(saved);
        // An answer after 0.4 s finds noticeDue false and leaves the entry for SaveMessage to
        // report at 1.5 s. An answer after 4 s finds it true, so the notice is shown here and the
        // entry removed.
        if (it->second.noticeDue) {
            ShowSaveNotice(it->second.outcome);
            saves_.erase(it);
        }
    });
}

void CloudSaveLoadBtn::ShowSaveNotice(Outcome outcome) {
    if (outcome == Outcome::Done) {
        if (ChallangeMananger* hub = Hub(engine())) hub->MessagegSaveCompleate();
    } else {
        Notice(engine(), "Message_SaveFailed");
    }
}

eng::Routine CloudSaveLoadBtn::SaveMessage(int press) {
    co_await eng::Seconds{1.5};
    auto it = saves_.find(press);
    if (it == saves_.end()) co_return;
    if (it->second.outcome == Outcome::Pending) {
        // The write is still under way: its outcome shows when it arrives.
        it->second.noticeDue = true;
        co_return;
    }
    ShowSaveNotice(it->second.outcome);
    saves_.erase(it);
}

void CloudSaveLoadBtn::CloudLoadRe() {
    if (!Allowed()) return;
    if (ChallangeMananger* hub = Hub(engine())) hub->MessagegLoading();
    ClickSound();
    MyNimborAnalytics* cloud = Singleton<MyNimborAnalytics>::Instance();
    if (!cloud->IsSignedIn()) return;
    // Serials start at 1, so remoteSerial_'s initial 0 matches no press.
    const int press = ++loadSerial_;
    loads_[press] = Outcome::Pending;
    StartCoroutine(CheckUserProfile(press));
    eng::Log::Info("MyNimborAnalytics.Instance.UserUniqueId 00: " + cloud->UserUniqueId);
    cloud->ReadRecord([this, press, alive = alive_](bool ok, std::optional<std::string> json) {
        if (!*alive) return;
        auto it = loads_.find(press);
        // Its press's moment has passed: a late download is dropped.
        if (it == loads_.end() || it->second != Outcome::Pending) return;
        // The two early outcomes are kept apart so that LoadMessage can tell an account without a
        // record from a failed download.
        if (!ok) {
            it->second = Outcome::Failed;
            return;
        }
        if (!json) {
            it->second = Outcome::NothingStored;
            return;
        }
        std::string why;
        auto record = UserProfiler::FromJson(*json, &why);
        if (!record) {
            eng::Log::Warning("The cloud record was refused: " + why);
            it->second = Outcome::Failed;
            return;
        }
        // The record is only staged here and the outcome stays Pending; the store does not change
        // until CheckUserProfile runs for this press.
        userProfileFromRemote = std::move(*record);
        remoteSerial_ = press;
        loadDataBool = true;
    });
    StartCoroutine(LoadMessage(press));
}

eng::Routine CloudSaveLoadBtn::CheckUserProfile(int press) {
    co_await eng::Seconds{2.0};
    auto it = loads_.find(press);
    if (it == loads_.end()) co_return;
    MyNimborAnalytics* cloud = Singleton<MyNimborAnalytics>::Instance();
    // The serial check keeps a press from applying another press's download. With presses at 0 s
    // and 1 s, both downloaded by 1.5 s and the second arriving last, remoteSerial_ is 2: press 1
    // fails at 2 s and press 2 is applied at 3 s.
    if (cloud->IsSignedIn() && loadDataBool && remoteSerial_ == press) {
        LoadData(userProfileFromRemote);
        // Any outcome other than Pending makes the download callback drop a later answer.
        it->second = Outcome::Done;
    } else if (it->second == Outcome::Pending) {
        it->second = Outcome::Failed;
    }
}

eng::Routine CloudSaveLoadBtn::LoadMessage(int press) {
    co_await eng::Seconds{3.0};
    // Stands if the press has no entry. Otherwise CheckUserProfile has settled the outcome a
    // second earlier, and the entry is removed here as its last use.
    Outcome outcome = Outcome::Failed;
    if (auto it = loads_.find(press); it != loads_.end()) {
        outcome = it->second;
        loads_.erase(it);
    }
    eng::Log::Info(" DataCtrl.dataCtrl.gem : " + std::to_string(Store().gem()));
    if (outcome == Outcome::Done) {
        if (ChallangeMananger* hub = Hub(engine())) hub->MessagegLoadCompleate();
    } else if (outcome == Outcome::NothingStored) {
        Notice(engine(), "Message_NoCloudRecord");
    } else {
        Notice(engine(), "Message_LoadFailed");
    }
    // Runs after every outcome, not just after a record was applied.
    LoadCoolTime();
}

void CloudSaveLoadBtn::LoadCoolTime() {
    // The challenge cool time and the buff timers start again from what the store now holds.
    eng::Engine& e = engine();
    if (eng::Component* challenge = e.FindComponentByTypeName("ChallangeMananger", true))
        challenge->CallMethod("ChallangeCoolTimeCountStartCoroutine");
    if (BuffBtnManager* buffs = BuffBtnManager::buffBtnManager.get()) {
        buffs->IsBuffPowerCheck();
        buffs->IsBuffAutoCheck();
    }
}
