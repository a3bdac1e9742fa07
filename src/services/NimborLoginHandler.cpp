/*
 * Login and Signup share Submit, which reads the form's two fields, checks the address and then
 * the password, and stops at the first fault. A fault is shown on the title scene's notice board
 * and, in the play scene, on the message hub, if they are there. A good entry goes to the
 * MyNimborAnalytics singleton, which reports the outcome of the request itself.
 */
#include "services/NimborLoginHandler.h"

#include "modes/ChallangeMananger.h"
#include "platform/Engine.h"
#include "platform/InputField.h"
#include "platform/Log.h"
#include "services/CloudNoticeBoard.h"
#include "services/EmailPattern.h"
#include "services/MyNimborAnalytics.h"

namespace {

std::string TextOf(const eng::Ref<eng::InputField>& field) {
    // An unset field reads as empty text, so it goes through the same checks as one left blank.
    const eng::InputField* f = field.get();
    return f ? f->text() : std::string();
}

}  // namespace

void NimborLoginHandler::BindMethods(eng::MethodBinder<NimborLoginHandler>& b) {
    b.Method("Login", &NimborLoginHandler::Login);
    b.Method("Signup", &NimborLoginHandler::Signup);
}

bool NimborLoginHandler::validateEmail(const std::string* text) {
    return text != nullptr && EmailPattern::Matches(*text);
}

std::size_t NimborLoginHandler::TextUnits(std::string_view utf8) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        // Continuation bytes have the form 10xxxxxx. In C3 A9 (é) the first byte counts one unit
        // and A9 is skipped.
        if ((c & 0xC0) == 0x80) continue;  // a continuation byte
        // A lead byte from F0 up starts a four-byte character: F0 9F 98 80 gives 2 units, not 4.
        units += c >= 0xF0 ? 2 : 1;        // four-byte sequences need a surrogate pair
    }
    return units;
}

void NimborLoginHandler::Login() { Submit(Form::Login); }
void NimborLoginHandler::Signup() { Submit(Form::Signup); }

void NimborLoginHandler::Submit(Form form) {
    const bool login = form == Form::Login;
    const std::string email = TextOf(login ? loginEmail : signupEmail);
    const std::string password = TextOf(login ? loginPasswd : signupPasswd);

    const bool emailBad = !validateEmail(&email);
    // Judged only when the address is good, so one message shows at a time. Five units are refused
    // and six accepted; three four-byte emoji make six and pass.
    const bool passwordBad = !emailBad && TextUnits(password) <= 5;
    if (emailBad || passwordBad) {
        if (CloudNoticeBoard* title = CloudNoticeBoard::current) {
            if (emailBad) {
                title->MessageEmailErrorOn();
            } else {
                title->MessagePasswordErrorOn();
            }
            if (!login)
                eng::Log::Info(emailBad ? "Email is not in correct form"
                                        : "Passwd is not in correct form");
        }
        if (engine().ActiveSceneName() == "GamePlay") {
            if (eng::GameObject* go = engine().FindWithTag("challangeManager")) {
                if (auto* hub = go->GetComponent<ChallangeMananger>()) {
                    if (emailBad) {
                        hub->MessageEmailErrorOn();
                        eng::Log::Info(login ? "emaayil is not in correct form"
                                             : "emayil is not in correct form");
                    } else {
                        hub->MessagePasswordErrorOn();
                        eng::Log::Info("Passwd is not in correct form");
                    }
                }
            }
        }
        return;
    }
    // Instance creates the bridge if no scene holds one, so the pointer is used without a test.
    MyNimborAnalytics* cloud = Singleton<MyNimborAnalytics>::Instance();
    if (login) {
        cloud->SignInNimbor(email, password);
    } else {
        cloud->SignupNimbor(email, password);
    }
}
