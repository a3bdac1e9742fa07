#include "services/LocalRatePrompt.h"

#include <fstream>
#include <limits>
#include <string>
#include <system_error>

#include "core/GameSettings.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace {
constexpr const char* kFileName = "rate_prompt.txt";
// Said once a run: a folder that cannot be written stays so.
constexpr const char* kWriteFailure = "rate-prompt-write";
}  // namespace

void LocalRatePrompt::BindMethods(eng::MethodBinder<LocalRatePrompt>& b) {
    b.Method("CloseDialog", &LocalRatePrompt::CloseDialog);
}

void LocalRatePrompt::Awake() {
    if (!engine().dataDir().empty()) file_ = engine().dataDir() / kFileName;
    Load();
}

void LocalRatePrompt::LogCustomEvent() {
    if (count_ < std::numeric_limits<int>::max()) ++count_;
    Save();
}

void LocalRatePrompt::ShowIfConditionsMet() {
    if (shown_ || count_ < engine().settings().Get(GameSettings::ratePromptAtCount)) return;
    shown_ = true;
    Save();
    if (eng::GameObject* go = dialog.get()) go->SetActive(true);
}

void LocalRatePrompt::CloseDialog() {
    if (eng::GameObject* go = dialog.get()) go->SetActive(false);
}

// The file holds two numbers: the count and whether the dialog has been shown. A file
// that cannot be read starts the count again, as a service would that lost its record.
void LocalRatePrompt::Load() {
    if (file_.empty()) return;
    std::ifstream in(file_);
    if (!in) return;
    int count = 0;
    int shown = 0;
    if (in >> count >> shown && count >= 0) {
        count_ = count;
        shown_ = shown != 0;
    } else {
        eng::Log::Warning("rate prompt: " + file_.string() + " unreadable, counting anew");
    }
}

void LocalRatePrompt::Save() const {
    if (file_.empty()) return;
    // Written beside and moved over, so a crash leaves the old record or the new one.
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    const std::filesystem::path temp = file_.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        out << count_ << ' ' << (shown_ ? 1 : 0) << '\n';
        if (!out) {
            eng::Log::WarningOnce(kWriteFailure, "rate prompt: cannot write " + temp.string());
            return;
        }
    }
    std::filesystem::rename(temp, file_, ec);
    if (ec) eng::Log::WarningOnce(kWriteFailure, "rate prompt: cannot write " + file_.string());
}
