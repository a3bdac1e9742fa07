#include "core/DataCtrl.h"

#include "core/TextStoredNumber.h"
#include "platform/Engine.h"

void DataCtrl::Awake() {
    // Registered before any other component of the play scene reads the store: the
    // scene creates this object first, and every creation step runs before any enable
    // step.
    dataCtrl = this;
    engine().SetTargetFrameRate(60);
    engine().SetSleepTimeout(-1);  // the screen never sleeps while the game runs
}

eng::PrefStore& DataCtrl::Prefs() const { return engine().prefs(); }

#define DATACTRL_DEFINE_Int(NAME, KEY, DEFAULT)                                 \
    std::int32_t DataCtrl::NAME() const { return Prefs().GetInt(KEY, DEFAULT); } \
    void DataCtrl::NAME(std::int32_t value) { Prefs().SetInt(KEY, value); }
#define DATACTRL_DEFINE_Float(NAME, KEY, DEFAULT)                              \
    float DataCtrl::NAME() const { return Prefs().GetFloat(KEY, DEFAULT); }    \
    void DataCtrl::NAME(float value) { Prefs().SetFloat(KEY, value); }
#define DATACTRL_DEFINE_Double(NAME, KEY, DEFAULT)                                        \
    double DataCtrl::NAME() const {                                                       \
        return TextStoredNumber::ReadDouble(Prefs(), KEY, DEFAULT);                       \
    }                                                                                     \
    void DataCtrl::NAME(double value) { TextStoredNumber::WriteDouble(Prefs(), KEY, value); }
#define DATACTRL_DEFINE_Int64(NAME, KEY, DEFAULT)                                        \
    std::int64_t DataCtrl::NAME() const {                                                \
        return TextStoredNumber::ReadInt64(Prefs(), KEY, DEFAULT);                       \
    }                                                                                    \
    void DataCtrl::NAME(std::int64_t value) {                                            \
        TextStoredNumber::WriteInt64(Prefs(), KEY, value);                               \
    }
#define DATACTRL_DEFINE_Text(NAME, KEY, DEFAULT)                                    \
    std::string DataCtrl::NAME() const { return Prefs().GetString(KEY, DEFAULT); }  \
    void DataCtrl::NAME(std::string_view value) { Prefs().SetString(KEY, value); }
#define DATACTRL_PROP(NAME, KEY, KIND, DEFAULT, BLOCK) DATACTRL_DEFINE_##KIND(NAME, KEY, DEFAULT)
#include "core/DataCtrlProperties.inc"
#undef DATACTRL_PROP
