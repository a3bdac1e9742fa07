/*
 * Implements the typed accessors of the persistent properties by expanding one shared list through
 * a macro per kind. A call goes from the accessor to the engine's preference store, directly or
 * through a number helper, and no value stays in this object. Awake() publishes the instance that
 * other code reaches through the static reference, so it has to run before that reference is used.
 */
#include "core/DataCtrl.h"

#include "core/StoredNumber.h"
#include "core/TextStoredNumber.h"
#include "platform/Engine.h"
#include "platform/PrefStore.h"

void DataCtrl::Awake() {
    // Registered before any other component of the play scene reads the store: the
    // scene creates this object first, and every creation step runs before any enable
    // step.
    dataCtrl = this;
    engine().SetTargetFrameRate(60);
    engine().SetSleepTimeout(-1);  // the screen never sleeps while the game runs
}

// A const object still hands out a writable store, because the state belongs to the engine and not
// to this component.
eng::PrefStore& DataCtrl::Prefs() const { return engine().prefs(); }

// Each accessor keeps its key remembered, so a read finds its entry without hashing.
#define DATACTRL_DEFINE_Int(NAME, KEY, DEFAULT)              \
    std::int32_t DataCtrl::NAME() const {                    \
        static const eng::PrefKey key{KEY};                  \
        return StoredNumber::ReadInt(Prefs(), key, DEFAULT); \
    }                                                        \
    void DataCtrl::NAME(std::int32_t value) {                \
        static const eng::PrefKey key{KEY};                  \
        Prefs().SetInt(key, value);                          \
    }
// DataCtrlProperty reads and writes this kind through the same StoredNumber helpers. Change both
// places together, or a property would behave differently by name than by accessor.
#define DATACTRL_DEFINE_Float(NAME, KEY, DEFAULT)              \
    float DataCtrl::NAME() const {                             \
        static const eng::PrefKey key{KEY};                    \
        return StoredNumber::ReadFloat(Prefs(), key, DEFAULT); \
    }                                                          \
    void DataCtrl::NAME(float value) {                         \
        static const eng::PrefKey key{KEY};                    \
        StoredNumber::WriteFloat(Prefs(), key, value);         \
    }
#define DATACTRL_DEFINE_Double(NAME, KEY, DEFAULT)                  \
    double DataCtrl::NAME() const {                                 \
        static const eng::PrefKey key{KEY};                         \
        return TextStoredNumber::ReadDouble(Prefs(), key, DEFAULT); \
    }                                                               \
    void DataCtrl::NAME(double value) {                             \
        static const eng::PrefKey key{KEY};                         \
        TextStoredNumber::WriteDouble(Prefs(), key, value);         \
    }
// The value never passes through a double, which holds every whole number only up to 2^53:
// 9007199254740993 would come back as 9007199254740992.
#define DATACTRL_DEFINE_Int64(NAME, KEY, DEFAULT)                  \
    std::int64_t DataCtrl::NAME() const {                          \
        static const eng::PrefKey key{KEY};                        \
        return TextStoredNumber::ReadInt64(Prefs(), key, DEFAULT); \
    }                                                              \
    void DataCtrl::NAME(std::int64_t value) {                      \
        static const eng::PrefKey key{KEY};                        \
        TextStoredNumber::WriteInt64(Prefs(), key, value);         \
    }
// The getter returns its own string, so a later write to the property cannot change text a caller
// already holds.
#define DATACTRL_DEFINE_Text(NAME, KEY, DEFAULT)  \
    std::string DataCtrl::NAME() const {          \
        static const eng::PrefKey key{KEY};       \
        return Prefs().GetString(key, DEFAULT);   \
    }                                             \
    void DataCtrl::NAME(std::string_view value) { \
        static const eng::PrefKey key{KEY};       \
        Prefs().SetString(key, value);            \
    }
// KIND is pasted into the macro name, so a list line of kind Int expands DATACTRL_DEFINE_Int. A
// kind without such a macro does not compile. BLOCK plays no part in the accessors.
#define DATACTRL_PROP(NAME, KEY, KIND, DEFAULT, BLOCK) DATACTRL_DEFINE_##KIND(NAME, KEY, DEFAULT)
#include "core/DataCtrlProperties.inc"
#undef DATACTRL_PROP
