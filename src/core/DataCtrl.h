#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace eng {
class PrefStore;
}

// The game's persistent state: one typed property per preference key. Every read goes
// to the store and every write lands in it at once; nothing is cached here, so what
// one component writes is what every later reader sees in the same frame.
//
// Each property has a getter and a setter of the same name; game code reaches the store
// through Store() (core/Access.h):
//     double g = Store().gold();
//     Store().gold(g + reward);
// The list of properties, with their keys, kinds and defaults, is DataCtrlProperties.inc.
class DataCtrl : public eng::Component {
    ENG_COMPONENT(DataCtrl)
public:
    // The store of the loaded play scene, set when it is created.
    inline static eng::Ref<DataCtrl> dataCtrl;

    void Awake() override;

#define DATACTRL_DECLARE_Int(NAME) \
    std::int32_t NAME() const;     \
    void NAME(std::int32_t value);
#define DATACTRL_DECLARE_Float(NAME) \
    float NAME() const;              \
    void NAME(float value);
#define DATACTRL_DECLARE_Double(NAME) \
    double NAME() const;              \
    void NAME(double value);
#define DATACTRL_DECLARE_Int64(NAME) \
    std::int64_t NAME() const;       \
    void NAME(std::int64_t value);
#define DATACTRL_DECLARE_Text(NAME) \
    std::string NAME() const;       \
    void NAME(std::string_view value);
#define DATACTRL_PROP(NAME, KEY, KIND, DEFAULT, BLOCK) DATACTRL_DECLARE_##KIND(NAME)
#include "core/DataCtrlProperties.inc"
#undef DATACTRL_PROP
#undef DATACTRL_DECLARE_Int
#undef DATACTRL_DECLARE_Float
#undef DATACTRL_DECLARE_Double
#undef DATACTRL_DECLARE_Int64
#undef DATACTRL_DECLARE_Text

private:
    eng::PrefStore& Prefs() const;
};
