/*
 * Keeps one keeper alive for the run and lets it work out the closed time once, in Start. Awake
 * has to settle Instance first, since Start compares against it to turn duplicates away.
 */
#include "clones/TimeKeeper.h"

#include "clones/CloneManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/NumberText.h"
#include "platform/UtcText.h"

void TimeKeeper::Awake() {
    if (!Instance) {
        Instance = this;
        engine().DontDestroyOnLoad(gameObject());
    } else if (Instance.get() != this) {
        engine().Destroy(gameObject());
    }
}

void TimeKeeper::Start() {
    // A copy that is going away measures nothing.
    if (Instance.get() != this) return;
    eng::Engine& e = engine();
    const std::string* stored = e.prefs().FindString(CloneManager::kClosingKey);
    // With nothing stored, the zero-date text goes through the same Parse as a real quit time.
    exitDateTime = stored ? *stored : std::string(eng::UtcText::kZeroDateText);
    const auto exit = eng::UtcText::Parse(exitDateTime);
    if (!exit) {
        eng::Log::Warning("--- the quit time '" + exitDateTime +
                          "' cannot be read; nothing is counted as away time");
        return;
    }
    const double now = e.clock().Now();
    // Both values must count seconds from the same origin: 1,000 at quitting and 4,600 now give
    // 3,600.
    totalSecond = now - static_cast<double>(*exit);
    eng::Log::Debug("--- AWAKE TIME : " + e.clock().NowText());
    eng::Log::Debug("--- TOTAL SEC : " + eng::NumberText::FromDouble(totalSecond));
}
