#include <array>
#include <string>

#include "scenes/BuffObjects.h"
#include "scenes/SceneKit.h"
#include "upgrades/GemManager.h"

namespace scenes {

namespace {

struct ExchangeRow {
    const char* name;       // the stem of the row's button ("...Btn") and label ("...Text")
    const char* gems;       // what it takes, as shown
    const char* operation;  // what its click exchanges
    eng::Ref<eng::Text> GemManager::*label;
};

constexpr std::array<ExchangeRow, 3> kRows = {{
    {"GemToGold10", "10", "GemToGold100", &GemManager::GemToGold10text},
    {"GemToGold100", "100", "GemToGold1000", &GemManager::GemToGold100text},
    {"GemToGold1000", "1,000", "GemToGold10000", &GemManager::GemToGold1000text},
}};

constexpr float kFirstRowY = 160.0f;
constexpr float kRowStep = 200.0f;
constexpr int kFontSize = 34;

}  // namespace

void AddGemExchange(eng::Engine& e) {
    GemManager& gems = *e.Find("GemManager")->GetComponent<GemManager>();

    // The gem counter, at the right under the skill-break speed button.
    eng::GameObject& canvas = *e.FindAny("Canvas");
    auto& counterIcon = Node(e, &canvas, "GemIcon", {536, 240, 40, 40});
    Panel(counterIcon, {1.0f, 1.0f, 1.0f, 1.0f}, "gem").raycastTarget = false;
    auto& counter = Node(e, &canvas, "GemText", {580, 234, 130, 52});
    auto& counterText = FitsBox(Label(counter, "0", 32, {0.1f, 0.35f, 0.8f, 1.0f}));
    counterText.align = eng::TextAlign::Left;
    gems.GemText = &counterText;

    // Each row: the gems it takes, the gold it pays and the button that exchanges.
    eng::GameObject& panel = *e.FindAny("ExchangePanel");
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        const ExchangeRow& row = kRows[i];
        const float y = kFirstRowY + kRowStep * static_cast<float>(i);
        auto& gem = Node(e, &panel, "GemImage", {40, y + 40, 60, 60});
        Panel(gem, {1.0f, 1.0f, 1.0f, 1.0f}, "gem").raycastTarget = false;
        auto& price = Node(e, &panel, "GemPrice", {104, y + 30, 130, 80});
        Label(price, row.gems, kFontSize).align = eng::TextAlign::Left;
        auto& gold = Node(e, &panel, "GoldImage", {250, y + 40, 60, 60});
        Panel(gold, {1.0f, 1.0f, 1.0f, 1.0f}, "gold").raycastTarget = false;
        auto& reward = Node(e, &panel, std::string(row.name) + "Text", {314, y + 30, 130, 80});
        auto& rewardText = FitsBox(Label(reward, "", kFontSize, {1.0f, 0.84f, 0.0f, 1.0f}));
        rewardText.align = eng::TextAlign::Left;
        gems.*row.label = &rewardText;
        const std::string button = std::string(row.name) + "Btn";
        LabelButton(e, panel, button.c_str(), {450, y + 20, 160, 100}, "Word_Exchange", gems,
                    row.operation, 30);
    }
}

}  // namespace scenes
