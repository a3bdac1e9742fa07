#pragma once

#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace eng {
class InputField;
}

// The e-mail sign-up and login forms: the address must match the forms' pattern and the
// password be at least six characters long; a good entry goes to the cloud back end, a bad
// one is reported in the scene's message box and the form stays open with its texts.
class NimborLoginHandler : public eng::Component {
    ENG_COMPONENT(NimborLoginHandler)
public:
    NimborLoginHandler() { SkipUpdates(); }

    eng::Ref<eng::InputField> signupEmail;
    eng::Ref<eng::InputField> signupPasswd;
    eng::Ref<eng::InputField> loginEmail;
    eng::Ref<eng::InputField> loginPasswd;

    static void BindMethods(eng::MethodBinder<NimborLoginHandler>& b);

    void Login();
    void Signup();

    static bool validateEmail(const std::string* text);
    // The length as 16-bit text units (a character beyond the basic plane counts two).
    static std::size_t TextUnits(std::string_view utf8);

private:
    enum class Form { Login, Signup };
    void Submit(Form form);
};
