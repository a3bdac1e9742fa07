#pragma once

#include <filesystem>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "services/IRatePrompt.h"

// The rate-this-app prompt kept on this machine: it counts the events it is told of in a
// file under the data folder (in memory for a run that keeps nothing on disk) and shows
// its dialog once, when the count first reaches the settings file's threshold. Never
// again after that, whatever the count does.
class LocalRatePrompt : public eng::Component, public IRatePrompt {
    ENG_COMPONENT(LocalRatePrompt)
public:
    LocalRatePrompt() { SkipUpdates(); }

    // The dialog it shows; closed by its own button.
    eng::Ref<eng::GameObject> dialog;

    void Awake() override;

    void LogCustomEvent() override;
    void ShowIfConditionsMet() override;
    void CloseDialog();

    int eventCount() const { return count_; }
    bool shown() const { return shown_; }

    static void BindMethods(eng::MethodBinder<LocalRatePrompt>& b);

private:
    void Load();
    void Save() const;

    std::filesystem::path file_;
    int count_ = 0;
    bool shown_ = false;
};
