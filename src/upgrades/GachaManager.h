#pragma once

#include <array>
#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/MethodTable.h"
#include "platform/Ref.h"

namespace eng {
class Text;
}

// One of the five draws: its gem price and the two gloves grades it may give, with the
// labels the reveal shows. The labels count down from the top: "Grade 1" is the S class.
struct GachaDraw {
    int gems;
    int better;  // the grade on a roll of 1 or 2 out of 10
    const char* betterLabel;
    int other;  // the grade on any other roll
    const char* otherLabel;
};

inline constexpr std::array<GachaDraw, 5> kGachaDraws = {{
    {200, 9, "LEGEND", 8, "Grade 1"},
    {100, 8, "Grade 1", 7, "Grade 2"},
    {50, 7, "Grade 2", 6, "Grade 3"},
    {25, 6, "Grade 3", 5, "Grade 4"},
    {10, 5, "Grade 4", 4, "Grade 5"},
}};

// The gloves draw: five draws for gems, each giving one of two neighbouring gloves
// grades (the better one two times in ten), revealed on an overlay after two seconds;
// the player then equips the drawn gloves or throws them away.
class GachaManager : public eng::Component {
    ENG_COMPONENT(GachaManager)
public:
    static void BindMethods(eng::MethodBinder<GachaManager>& b);

    eng::Ref<eng::GameObject> GachaBlack;
    eng::Ref<eng::GameObject> EquibBtn;
    eng::Ref<eng::GameObject> TrashBtn;
    eng::Ref<eng::Text> GachaText;

    int gachaGloves = 0;      // the grade of the last draw
    std::string gachaResult;  // its label

    // Pays the draw's gems and draws (1 to 5, best first); with too few gems, or while an
    // earlier draw is still being revealed, nothing happens, in silence.
    void PurchaseGacha(int draw);
    void PurchaseGacha01() { PurchaseGacha(1); }
    void PurchaseGacha02() { PurchaseGacha(2); }
    void PurchaseGacha03() { PurchaseGacha(3); }
    void PurchaseGacha04() { PurchaseGacha(4); }
    void PurchaseGacha05() { PurchaseGacha(5); }

    void EquibBtnClick();
    void TrashBtnClick();

    // The reveal, two seconds after a paid draw.
    void Result();

    // True from a paid draw until its reveal.
    bool revealing() const { return revealing_; }

private:
    void Gacha(int draw);
    void GachaProsess();

    bool revealing_ = false;
};
