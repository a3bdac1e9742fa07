/*
 * Fills the shop's scrolling list with four equipment tabs, a panel of class buttons for each
 * slot, and a row of glove draws beneath them. Tabs call ShopManager, class buttons ItemManager
 * and draws GachaManager, by method names that are partly put together from class, slot and draw
 * number. The managers are created before the buttons that target them, then receive the panels
 * and labels they work on. The bars that mark a grade are gathered in one ShopGradeMarks table
 * while the slot panels are built.
 */
#include "scenes/ShopObjects.h"

#include <array>
#include <cstdint>
#include <string>

#include "core/DataCtrlProperty.h"
#include "platform/NumberText.h"
#include "scenes/SceneKit.h"
#include "upgrades/EquipmentGrades.h"
#include "upgrades/GachaManager.h"
#include "upgrades/ItemManager.h"
#include "upgrades/ShopGradeMarks.h"
#include "upgrades/ShopManager.h"

namespace scenes {

namespace {

// Everything sits in the top of the shop's list, where its shop button scrolls it.
constexpr float kContentW = 600.0f;
// From the top, the tabs take 70 to 136, a slot panel 150 to 550, the draw title 570 to 610 and
// the draws 615 to 715, so a change to one height or start has to be carried to those below.
constexpr float kTabsY = 70.0f;
constexpr float kTabW = 140.0f;
constexpr float kTabStep = 150.0f;
constexpr float kTabH = 66.0f;
constexpr float kSlotY = 150.0f;
constexpr float kGradeW = 190.0f;
constexpr float kGradeH = 100.0f;
constexpr float kGradeStepX = 200.0f;
constexpr float kGradeStepY = 108.0f;
constexpr float kDrawTitleY = 570.0f;
constexpr float kDrawY = 615.0f;
constexpr float kDrawW = 112.0f;
// Five draws end at 4 * 120 + 112 = 592, inside the 600 of the content; a sixth would run past it.
constexpr float kDrawStep = 120.0f;
constexpr float kDrawH = 100.0f;
constexpr int kFontSize = 24;
constexpr eng::Color kButtonColour{0.30f, 0.30f, 0.36f, 1.0f};
constexpr eng::Color kDrawColour{0.36f, 0.26f, 0.44f, 1.0f};
constexpr eng::Color kMarkColour{1.0f, 0.84f, 0.0f, 1.0f};

struct Tab {
    EquipSlot slot;
    const char* button;
    const char* caption;
    const char* method;
};

// The order counts: AddShopPanel hands the panels to ShopManager by position, and the entry at
// index 0 is the one left showing.
constexpr std::array<Tab, 4> kTabs = {{
    {EquipSlot::Gloves, "GlovesTab", "Shop_Gloves", "GlovesBtn"},
    {EquipSlot::Clothes, "ClothesTab", "Shop_Clothes", "ClothesBtn"},
    {EquipSlot::Healer, "HealerTab", "Shop_Healer", "HealerBtn"},
    {EquipSlot::Teacher, "TeacherTab", "Shop_Teacher", "TeacherBtn"},
}};

// A button whose caption is built here (a class and its price) rather than a fixed text.
eng::Button& TextButton(eng::Engine& e, eng::GameObject& parent, const std::string& name,
                        eng::Rect r, std::string caption, eng::Color colour, eng::Component& target,
                        const std::string& method) {
    auto& go = Node(e, &parent, name, r);
    Panel(go, colour, "btn_base");
    auto& button = go.AddComponent<eng::Button>();
    button.OnClick(target, method);
    auto& text = Node(e, &go, "Text", {0, 0, r.w, r.h});
    // Unlike Caption, this attaches no LocalizedText, so the wording stays as built here; a long
    // caption shrinks, down to size 10.
    FitsBox(Label(text, std::move(caption), kFontSize));
    return button;
}

// One slot's panel: the nine classes, cheapest first, and the take-off.
eng::GameObject& AddSlotPanel(eng::Engine& e, eng::GameObject& content, EquipSlot slot,
                              ItemManager& items, ShopGradeMarks& marks) {
    const std::string slotName = SlotName(slot);
    auto& panel = Node(e, &content, slotName + "Panel", {0, kSlotY, kContentW, 400});
    // Grade 0 gets no button, and its entry in the marks table is not filled here.
    for (int grade = 1; grade < kEquipGradeCount; ++grade) {
        const EquipGrade& g = kEquipGrades[grade];
        // Cells count from 0, three to a row: grade 5 is cell 4, so column 1 and row 1, at x 200
        // and y 108.
        const int cell = grade - 1;
        const eng::Rect r{kGradeStepX * static_cast<float>(cell % 3),
                          kGradeStepY * static_cast<float>(cell / 3), kGradeW, kGradeH};
        // The prices are never written, so their defaults are what a purchase charges.
        const DataCtrlProperty* cost =
            DataCtrlProperty::Find("class" + std::string(g.className) + "Cost");
        // A class whose cost property is not found shows 0.
        const std::string price = eng::NumberText::Grouped(cost ? cost->intDefault : 0);
        // The class name comes before the slot name, and the result has to spell a method
        // ItemManager answers to. The button's object name is built from it too.
        const std::string method = "Purchase" + std::string(g.className) + slotName;
        auto& button =
            TextButton(e, panel, method + "Button", r, std::string(g.className) + "\n" + price,
                       kButtonColour, items, method);
        // A bar along the top of the grade the slot holds; it only shows.
        auto& mark = Node(e, &button.gameObject(), "OwnedMark", {0, 0, r.w, 8});
        // The bar lies over the button's top 8 pixels, so it must let presses through to the
        // button.
        Panel(mark, kMarkColour).raycastTarget = false;
        mark.SetActive(false);
        // Indexed by the slot's enum value, not by the tab's position, then by grade.
        marks.marks[static_cast<std::size_t>(slot)][grade] = &mark;
    }
    // Centred, as 175 + 250 + 175 = 600, and clear of the third row, which ends at 2 * 108 + 100 =
    // 316.
    LabelButton(e, panel, ("TakeOff" + slotName + "Button").c_str(), {175, 335, 250, 60},
                "Shop_TakeOff", items, ("TakeOff" + slotName).c_str(), kFontSize);
    return panel;
}

void AddGlovesDraw(eng::Engine& e, eng::GameObject& content, eng::GameObject& overlay) {
    auto& gacha = e.CreateObject("GachaManager").AddComponent<GachaManager>();

    auto& title = Node(e, &content, "GlovesDrawTitle", {0, kDrawTitleY, kContentW, 40});
    Caption(e, title, "Shop_GlovesDraw", 30);
    for (std::size_t i = 0; i < kGachaDraws.size(); ++i) {
        const GachaDraw& draw = kGachaDraws[i];
        // Two digits counted from 1: index 0 gives 01 and index 9 gives 10. The same number ends
        // the method name, so the order of kGachaDraws decides which method a button calls.
        const std::string number = (i < 9 ? "0" : "") + std::to_string(i + 1);
        // Both better and other are indexes into kEquipGrades; their class names share the first
        // line, with the gems below.
        const std::string caption = std::string(kEquipGrades[draw.better].className) + "/" +
                                    kEquipGrades[draw.other].className + "\n" +
                                    std::to_string(draw.gems);
        TextButton(e, content, "Gacha" + number + "Button",
                   {kDrawStep * static_cast<float>(i), kDrawY, kDrawW, kDrawH}, caption,
                   kDrawColour, gacha, "PurchaseGacha" + number);
    }

    // The reveal covers everything until the drawn gloves are equipped or thrown away.
    auto& black =
        ModalPanel(e, overlay, "GachaBlack", {110, 440, 500, 400}, {0.08f, 0.06f, 0.12f, 1.0f});
    auto& text = Node(e, &black, "GachaText", {20, 40, 460, 180});
    gacha.GachaText = &FitsBox(Label(text, "", 40));
    auto& equip = LabelButton(e, black, "EquibBtn", {40, 270, 190, 90}, "Gacha_Equip", gacha,
                              "EquibBtnClick");
    auto& trash = LabelButton(e, black, "TrashBtn", {270, 270, 190, 90}, "Gacha_Trash", gacha,
                              "TrashBtnClick");
    gacha.GachaBlack = &black;
    gacha.EquibBtn = &equip.gameObject();
    gacha.TrashBtn = &trash.gameObject();
}

}  // namespace

void AddShopPanel(eng::Engine& e) {
    // The shop's list and the overlay have to be built before this runs, as both lookups are
    // dereferenced at once.
    eng::GameObject& content = *e.FindAny("Overlay/ShopPanel/ShopScroll/Content");
    eng::GameObject& overlay = *e.FindAny("Overlay");

    auto& items = e.CreateObject("ItemManager").AddComponent<ItemManager>();
    auto& shop = e.CreateObject("ShopManager").AddComponent<ShopManager>();
    // On the list itself, so the marks are kept only while the shop is open.
    auto& marks = content.AddComponent<ShopGradeMarks>();

    auto& title = Node(e, &content, "EquipmentTitle", {0, 10, kContentW, 50});
    Caption(e, title, "Shop_Equipment", 32);
    // One entry for each of kTabs, filled in the loop below.
    std::array<eng::GameObject*, 4> panels{};
    for (std::size_t i = 0; i < kTabs.size(); ++i) {
        const Tab& tab = kTabs[i];
        LabelButton(e, content, tab.button,
                    {kTabStep * static_cast<float>(i), kTabsY, kTabW, kTabH}, tab.caption, shop,
                    tab.method, kFontSize);
        // The four panels share one place in the list, so only one may show at a time.
        panels[i] = &AddSlotPanel(e, content, tab.slot, items, marks);
        // The gloves' tab is the one open first.
        panels[i]->SetActive(i == 0);
    }
    // These positions repeat the order of kTabs and have to change with it.
    shop.GlovesPanel = panels[0];
    shop.ClothesPanel = panels[1];
    shop.HealerPanel = panels[2];
    shop.TeacherPanel = panels[3];

    // The draws hang off the list itself, not off the gloves' panel, so switching tabs leaves them
    // in view.
    AddGlovesDraw(e, content, overlay);
}

}  // namespace scenes
