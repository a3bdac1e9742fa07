/*
 * Runs the background panel: click handlers bound by name write the choice or purchase of a skin
 * into the store, and Update turns what the store holds back into picture, icons, tints, prices
 * and bonuses. Skin facts come from kSkinTable, reached through SkinOf and GemSkinOf. Buying takes
 * two calls: GemSkinBtnClick notes the skin number and opens the confirm panel, then PurchaseOk
 * pays for the noted number. The store's revision number decides when cached values are read
 * again.
 */
#include "upgrades/BgSkinPanelManager.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "core/Access.h"
#include "core/AudioManager.h"
#include "frontend/PanelOnOffManager.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/PrefStore.h"
#include "platform/Text.h"
#include "upgrades/UpgradeFeedback.h"

namespace {

using IntGet = std::int32_t (DataCtrl::*)() const;
using IntSet = void (DataCtrl::*)(std::int32_t);

// Picks the getter or the setter out of a property's pair by the type asked for.
constexpr IntGet Get(IntGet g) { return g; }
constexpr IntSet Set(IntSet s) { return s; }

// Only Gems is tested here; the other three values make GemSkinOf return null, which keeps those
// skins out of the purchase path.
enum class Obtained { Free, Gems, SecondWorld, ThirdWorld };

// The own, cost and title fields are null in rows that are not bought with gems, so reach them
// through GemSkinOf. The owned getter is null for skin 1 alone; BgPurchaseGemImgae calls it for
// skins 2 to 10 without a check.
struct Skin {
    Obtained how;
    IntGet owned;  // gem skins only
    IntSet own;
    IntGet cost;
    const char* title;        // the confirm panel's line after "Word_GoTo"
    std::string_view sprite;  // follows the worlds, not the skin numbers
    std::int32_t boxChance;
    float restoreBonus;
};

// By skin number - 1.
const std::array<Skin, BgSkinPanelManager::kSkins> kSkinTable = {{
    {Obtained::Free, nullptr, nullptr, nullptr, nullptr, "bg1", 1, 0.0f},
    {Obtained::Gems, Get(&DataCtrl::Bg02Purchased), Set(&DataCtrl::Bg02Purchased),
     Get(&DataCtrl::Bg02Cost), "\nMASAO", "bg4", 2, 0.1f},
    {Obtained::Gems, Get(&DataCtrl::Bg03Purchased), Set(&DataCtrl::Bg03Purchased),
     Get(&DataCtrl::Bg03Cost), "\nAKIHIKO", "bg5", 2, 0.2f},
    {Obtained::SecondWorld, Get(&DataCtrl::Bg04Purchased), nullptr, nullptr, nullptr, "bg2", 3,
     0.0f},
    {Obtained::ThirdWorld, Get(&DataCtrl::Bg05Purchased), nullptr, nullptr, nullptr, "bg3", 6,
     0.0f},
    {Obtained::Gems, Get(&DataCtrl::Bg06Purchased), Set(&DataCtrl::Bg06Purchased),
     Get(&DataCtrl::Bg06Cost), "\nISAO", "bg6", 2, 0.0f},
    {Obtained::Gems, Get(&DataCtrl::Bg07Purchased), Set(&DataCtrl::Bg07Purchased),
     Get(&DataCtrl::Bg07Cost), "\nKATSU", "bg7", 4, 0.0f},
    {Obtained::Gems, Get(&DataCtrl::Bg08Purchased), Set(&DataCtrl::Bg08Purchased),
     Get(&DataCtrl::Bg08Cost), "\nKAZUHIKO", "bg8", 5, 0.0f},
    {Obtained::Gems, Get(&DataCtrl::Bg09Purchased), Set(&DataCtrl::Bg09Purchased),
     Get(&DataCtrl::Bg09Cost), "\nMAMORU", "bg9", 6, 0.0f},
    {Obtained::Gems, Get(&DataCtrl::Bg010Purchased), Set(&DataCtrl::Bg010Purchased),
     Get(&DataCtrl::Bg010Cost), "\nDAICHI", "bg10", 7, 0.0f},
}};

// Kept apart from kSkinTable because labels run up to skin 16 while that table ends at 10.
struct PriceLabel {
    int skin;
    IntGet cost;
};

// The labels the panel writes; the others come with the scene.
const std::array<PriceLabel, 12> kPriceLabels = {{
    {3, Get(&DataCtrl::Bg03Cost)},
    {6, Get(&DataCtrl::Bg06Cost)},
    {7, Get(&DataCtrl::Bg07Cost)},
    {8, Get(&DataCtrl::Bg08Cost)},
    {9, Get(&DataCtrl::Bg09Cost)},
    {10, Get(&DataCtrl::Bg010Cost)},
    {11, Get(&DataCtrl::Bg011Cost)},
    {12, Get(&DataCtrl::Bg012Cost)},
    {13, Get(&DataCtrl::Bg013Cost)},
    {14, Get(&DataCtrl::Bg014Cost)},
    {15, Get(&DataCtrl::Bg015Cost)},
    {16, Get(&DataCtrl::Bg016Cost)},
}};

// Lowest thingStage that grants the skin: 12 is refused, 13 is accepted.
constexpr std::int32_t kSecondWorldStage = 13;
constexpr std::int32_t kThirdWorldStage = 27;

constexpr eng::Color kChosen{1.0f, 1.0f, 1.0f, 1.0f};
constexpr eng::Color kNotChosen{120.0f / 255.0f, 120.0f / 255.0f, 120.0f / 255.0f, 1.0f};

// Returns null for a number outside 1 to kSkins, such as 0 or 11, so a stored value can be passed
// in unchecked. The pointer leads into a constant table and stays valid, which lets BGCondition
// compare pointers to recognise a skin.
const Skin* SkinOf(int skin) {
    if (skin < 1 || skin > BgSkinPanelManager::kSkins) return nullptr;
    return &kSkinTable[static_cast<std::size_t>(skin - 1)];
}

// A non-null result promises that owned, own, cost and title are all set, so callers use them
// without further tests. Skins 1, 4 and 5 give null.
const Skin* GemSkinOf(int skin) {
    const Skin* s = SkinOf(skin);
    return s && s->how == Obtained::Gems ? s : nullptr;
}

void PlayClick02() {
    if (AudioManager* a = AudioManager::audioManager.get()) a->btnClick02EffectPlay();
}

void Show(const eng::Ref<eng::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

}  // namespace

void BgSkinPanelManager::BindMethods(eng::MethodBinder<BgSkinPanelManager>& b) {
    b.Method("BG01BtnClick", &BgSkinPanelManager::BG01BtnClick);
    b.Method("BG04BtnClick", &BgSkinPanelManager::BG04BtnClick);
    b.Method("BG05BtnClick", &BgSkinPanelManager::BG05BtnClick);
    for (int skin = 1; skin <= kSkins; ++skin) {
        if (!GemSkinOf(skin)) continue;
        // The "0" is a fixed prefix, so skin 2 binds as BG02BtnClick and skin 10 as BG010BtnClick.
        const std::string name = "BG0" + std::to_string(skin) + "BtnClick";
        b.Action(name, [skin](BgSkinPanelManager& m) { m.GemSkinBtnClick(skin); });
    }
    b.Method("PurchaseOk", &BgSkinPanelManager::PurchaseOk);
    b.Method("PurchaseCancle", &BgSkinPanelManager::PurchaseCancle);
}

void BgSkinPanelManager::Update() {
    // Runs before the panel test because the picture must follow the chosen skin while the panel
    // is closed too.
    BGCondition();
    const PanelOnOffManager* panels = PanelOnOffManager::panelOnOffManager.get();
    if (!panels || panels->panelEnum != PanelEnum::BACKGROUND) return;
    BgPurchaseGemImgae();
    BtnImgaeGradationUpdate();
    BGPanel_BGPricesUpdate();
    EffectByBG();
}

void BgSkinPanelManager::BG01BtnClick() {
    Store().BG(1);
    PlayClick02();
}

void BgSkinPanelManager::BG04BtnClick() {
    if (Store().thingStage() < kSecondWorldStage) {
        upgrades::Refuse(engine(), &ChallangeMananger::MessageNotPurchaseUniBg);
        return;
    }
    Store().BG(4);
    PlayClick02();
}

void BgSkinPanelManager::BG05BtnClick() {
    if (Store().thingStage() < kThirdWorldStage) {
        upgrades::Refuse(engine(), &ChallangeMananger::MessageNotPurchaseW3Bg);
        return;
    }
    Store().BG(5);
    PlayClick02();
}

// Nothing is paid here. An unowned skin with enough gems, an exact match included, opens the
// confirm panel; an owned one is chosen at once.
void BgSkinPanelManager::GemSkinBtnClick(int skin) {
    const Skin* s = GemSkinOf(skin);
    if (!s) return;
    DataCtrl& d = Store();
    const std::int32_t owned = (d.*s->owned)();
    if (owned == 0 && d.gem() >= (d.*s->cost)()) {
        Show(PurchaseCheckPanel, true);
        // Must be set before UpdatePurchasePanelText, which takes the skin from this field.
        PurchaseCheckPanelNum = skin;
        UpdatePurchasePanelText();
        Show(PurchaseCheckPanelGemImage, true);
        Show(PurchaseCheckPanelGoldImage, false);
        PlayClick02();
    } else if (owned == 0) {
        upgrades::Refuse(engine(), &ChallangeMananger::MessageGemLackOn);
    } else if (owned == 1) {
        d.BG(skin);
        PlayClick02();
    }
}

void BgSkinPanelManager::PurchaseOk() {
    // The number is 0 before any gem skin was asked for and 1 after a cancel; neither is a gem
    // skin, so the call then only closes the panel and refreshes the icons.
    if (const Skin* s = GemSkinOf(PurchaseCheckPanelNum)) {
        DataCtrl& d = Store();
        const std::int32_t price = (d.*s->cost)();
        // Tested again here: the gems or the ownership may have changed since the panel
        // opened. An owned skin is only chosen; gems that no longer cover the price buy
        // nothing.
        if ((d.*s->owned)() == 1) {
            d.BG(PurchaseCheckPanelNum);
            upgrades::PlayOk();
        } else if (d.gem() < price) {
            upgrades::Refuse(engine(), &ChallangeMananger::MessageGemLackOn);
        } else {
            // Reached only when the gems cover the price, so the balance cannot drop below zero:
            // 100 gems at a price of 100 leave 0.
            d.gem(d.gem() - price);
            (d.*s->own)(1);
            d.BG(PurchaseCheckPanelNum);
            upgrades::PlayOk();
        }
    }
    // Closes after a refusal as well.
    Show(PurchaseCheckPanel, false);
    BgPurchaseGemImgae();
}

void BgSkinPanelManager::PurchaseCancle() {
    Show(PurchaseCheckPanel, false);
    // Skin 1 is not sold for gems, so a PurchaseOk arriving after the cancel buys nothing.
    PurchaseCheckPanelNum = 1;
    upgrades::PlayRefused();
}

void BgSkinPanelManager::UpdatePurchasePanelText() {
    const Skin* s = GemSkinOf(PurchaseCheckPanelNum);
    if (!s) return;
    if (PuchasePanelText) {
        // The title begins with a line break, which puts the name on the line below the localised
        // word.
        PuchasePanelText->SetJoined({engine().localization().Get("Word_GoTo"), s->title});
    }
    if (GemText) GemText->SetJoined({"     ", std::to_string((Store().*s->cost)())});
}

// Reads the skin from the store once per revision; BGCondition and BtnImgaeGradationUpdate share
// the result within a frame.
int BgSkinPanelManager::Chosen() {
    const DataCtrl& d = Store();
    if (const std::uint64_t revision = engine().prefs().Revision(); revision != chosenAt_) {
        chosenAt_ = revision;
        chosen_ = d.BG();
    }
    return chosen_;
}

void BgSkinPanelManager::BGCondition() {
    const Skin* s = SkinOf(Chosen());
    // Nothing else writes the picture: once it shows the skin's, it keeps it until the
    // skin or the scene's objects change.
    const std::uint64_t objects = engine().HierarchyRevision();
    if (s && s == bgShownSkin_ && objects == bgShownObjects_) return;
    // Cleared first and set again only after an Image was found, so a missing object or an unknown
    // skin number is tried again next frame.
    bgShownSkin_ = nullptr;
    if (!s || !BgImage) return;
    if (auto* image = bgImage_.Get(BgImage)) {
        if (image->sprite != s->sprite) image->sprite = s->sprite;
        bgShownSkin_ = s;
        bgShownObjects_ = objects;
    }
}

void BgSkinPanelManager::BgPurchaseGemImgae() {
    const DataCtrl& d = Store();
    if (const std::uint64_t revision = engine().prefs().Revision(); revision != ownedAt_) {
        ownedAt_ = revision;
        // Starts at 2 because skin 1 has no owned getter to call.
        for (int skin = 2; skin <= kSkins; ++skin) {
            owned_[static_cast<std::size_t>(skin - 1)] = (d.*SkinOf(skin)->owned)();
        }
    }
    for (int skin = 2; skin <= kSkins; ++skin) {
        const std::int32_t owned = owned_[static_cast<std::size_t>(skin - 1)];
        // Ownership 0 shows the gem icon and 1 hides it; another value leaves the icon as it is.
        if (owned == 0 || owned == 1)
            Show(bgGemImages[static_cast<std::size_t>(skin - 1)], owned == 0);
    }
}

void BgSkinPanelManager::BtnImgaeGradationUpdate() {
    const int chosen = Chosen();
    for (int skin = 1; skin <= kSkins; ++skin) {
        const auto i = static_cast<std::size_t>(skin - 1);
        if (auto* image = btnImages_[i].Get(bgBtns[i])) {
            // A chosen number outside 1 to 10 matches no button, so all of them turn grey.
            image->color = skin == chosen ? kChosen : kNotChosen;
        }
    }
}

void BgSkinPanelManager::BGPanel_BGPricesUpdate() {
    const DataCtrl& d = Store();
    const std::uint64_t revision = engine().prefs().Revision();
    for (const PriceLabel& label : kPriceLabels) {
        const auto i = static_cast<std::size_t>(label.skin - 1);
        const auto& text = bgPrices[i];
        if (!text) continue;
        // Each label has its own stamp, taken only once its text exists. A label that is set later
        // therefore still gets its price, even if the store has not moved since.
        if (pricesAt_[i] != revision) {
            pricesAt_[i] = revision;
            prices_[i] = std::to_string((d.*label.cost)());
        }
        text->SetJoined({prices_[i]});
    }
}

void BgSkinPanelManager::EffectByBG() {
    // Written again only once the store moved: the same skin would write the same values.
    const eng::PrefStore& prefs = engine().prefs();
    if (prefs.Revision() == effectWrittenAt_) return;
    if (const Skin* s = SkinOf(Chosen())) {
        DataCtrl& d = Store();
        // Both values are written for every skin, so a change also removes the former bonus: going
        // from skin 3 to skin 6 keeps the box chance at 2 and takes the restore bonus from 0.2 to
        // 0.
        d.randomBoxProbability(s->boxChance);
        d.RestoreHpBgBuff(s->restoreBonus);
    }
    // Read after the two writes, since they can move the revision themselves. If they take it from
    // 40 to 42, the stamp is 42 and the next frame returns early; a stamp of 40 would make the
    // bonuses be written again.
    effectWrittenAt_ = prefs.Revision();
}
