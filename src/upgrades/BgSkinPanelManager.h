#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/ComponentCache.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

// The background panel: ten skins for the picture behind the play screen. Skin 1 is
// free, skins 4 and 5 come free with the second and third worlds, the others are bought
// once for gems after a confirmation. Each skin carries a bonus (the random-box chance and
// a restore bonus), written into the store while the panel is open. The picture follows
// the chosen skin in every frame, whoever chose it.
class BgSkinPanelManager : public eng::Component {
    ENG_COMPONENT(BgSkinPanelManager)
public:
    static void BindMethods(eng::MethodBinder<BgSkinPanelManager>& b);

    static constexpr int kSkins = 10;
    // Prices exist for six skins beyond the ten; they only show on labels.
    static constexpr int kPricedSkins = 16;

    eng::Ref<eng::GameObject> BgImage;
    // By skin number - 1: the gem icon on a skin's button (skins 2 to 10), the skin
    // buttons, and the price labels (skin 3 and skins 6 to 16).
    std::array<eng::Ref<eng::GameObject>, kSkins> bgGemImages;
    std::array<eng::Ref<eng::GameObject>, kSkins> bgBtns;
    std::array<eng::Ref<eng::Text>, kPricedSkins> bgPrices;

    eng::Ref<eng::GameObject> PurchaseCheckPanel;
    eng::Ref<eng::Text> PuchasePanelText;
    eng::Ref<eng::Text> GemText;
    eng::Ref<eng::GameObject> PurchaseCheckPanelGemImage;
    eng::Ref<eng::GameObject> PurchaseCheckPanelGoldImage;

    void Update() override;

    void BG01BtnClick();
    // The second and third worlds' skins; the challenge calls these after a cleared stage.
    void BG04BtnClick();
    void BG05BtnClick();
    // A gem skin's button (skins 2, 3 and 6 to 10); the buttons call it by name.
    void GemSkinBtnClick(int skin);
    void PurchaseOk();
    void PurchaseCancle();

private:
    void UpdatePurchasePanelText();
    void BGCondition();
    void BgPurchaseGemImgae();
    void BtnImgaeGradationUpdate();
    void BGPanel_BGPricesUpdate();
    void EffectByBG();

    // The skin the confirm panel is open for; 1 after a cancel.
    int PurchaseCheckPanelNum = 0;

    // What the panel shows from the store, each part as the store held it at its own
    // stamp, read again only once the store moved: the chosen skin, each skin's
    // ownership and the price labels' texts.
    int Chosen();
    std::uint64_t chosenAt_ = 0;
    int chosen_ = 0;
    std::uint64_t ownedAt_ = 0;
    std::array<std::int32_t, kSkins> owned_{};
    std::array<std::uint64_t, kPricedSkins> pricesAt_{};
    std::array<std::string, kPricedSkins> prices_;
    // The store's revision right after the bonuses were last written.
    std::uint64_t effectWrittenAt_ = 0;
    eng::ComponentCache<eng::Image> bgImage_;
    // The skin the picture was last given (none: not yet), and the scene's shape then.
    const void* bgShownSkin_ = nullptr;
    std::uint64_t bgShownObjects_ = 0;
    std::array<eng::ComponentCache<eng::Image>, kSkins> btnImages_;
};
