/*
 * Runs the game against a real cloud server process and checks saving, loading and signing in from
 * the player's side. Each test gets a temporary folder holding the server's database and log, with
 * a data folder per device below it. Start builds a game for one device, the helpers tap and type
 * on its forms, and Settle must follow a request before its outcome is read. What the player would
 * see, the overlay message and the game's values, is what gets compared.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "cloud/CloudServerProcess.h"
#include "common/GameComposition.h"
#include "common/RunOptions.h"
#include "core/DataCtrl.h"
#include "platform/Engine.h"
#include "platform/HitTest.h"
#include "platform/InputField.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "services/MyNimborAnalytics.h"
#include "services/WorkerCloudBackend.h"

namespace {

namespace fs = std::filesystem;

// The game on fresh data folders, its settings naming a brittle-cloud the test started:
// the forms and buttons a player uses, the server on the other end.
class CloudGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep tests that run side by side apart. The folder is emptied
        // first, since an id can come round again and leave old accounts in the database.
        dir = fs::temp_directory_path() /
              ("brittle-cloudgame-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        ASSERT_TRUE(server.Start({"--folder", dir.string()}, dir / "server.log"));
    }
    void TearDown() override {
        // The game goes before its server, and the folder last, when neither is left to write into
        // it. Stopping a server that a test has already stopped is harmless: Stop returns at once
        // when there is no process.
        engine.reset();
        server.Stop();
        fs::remove_all(dir);
    }
    void Start(const std::string& device) {
        // The old game is torn down before the next is built, so two never share the global
        // DataCtrl. That is also why `d` is fetched again below: the earlier pointer belongs to
        // the game just destroyed.
        engine.reset();
        // As `brittle --data-dir DIR --cloud URL` puts the game together.
        app::RunOptions options;
        options.seed = 7;
        // The device name picks the data folder, so a new name means a machine with no saved data.
        options.dataDir = dir / device;
        options.cloudUrl = server.url();
        engine = app::MakeGameEngine(options, true, nullptr);
        ASSERT_TRUE(engine);
        engine->LoadSceneNow("GamePlay");
        d = DataCtrl::dataCtrl.get();
        engine->Frame();
        Settle();  // the server's health check, which the cloud waits for
    }
    eng::GameObject& Find(const char* path) {
        eng::GameObject* go = engine->FindAny(path);
        EXPECT_NE(go, nullptr) << path;
        return *go;
    }
    void Click(const char* path) {
        engine->input().Tap(eng::HitTest::CentreOf(Find(path)));
        engine->Frame();
    }
    void Type(const char* path, const std::string& text) {
        // Emptied first, because typed text goes in through the focused field: a second sign-in
        // could otherwise send "wrong12secret1". The tap gives the field its focus.
        Find(path).GetComponent<eng::InputField>()->SetText("");
        engine->input().Tap(eng::HitTest::CentreOf(Find(path)));
        engine->input().TypeText(text);
        engine->Frame();
    }
    MyNimborAnalytics& Cloud() { return *Singleton<MyNimborAnalytics>::Instance(); }
    void Settle() {
        // Waits until the backend's worker has nothing left to do; the frame after it lets the
        // game act on the results. With another kind of backend only the frame runs.
        if (auto* b = dynamic_cast<WorkerCloudBackend*>(Cloud().backend())) b->WaitIdle();
        engine->Frame();
    }
    void Seconds(double s) { engine->RunFrames(static_cast<std::uint64_t>(s * 60.0 + 0.5)); }
    std::string Message() {
        return engine->FindAny("Overlay/Message/Text")->GetComponent<eng::Text>()->text;
    }
    std::string Localized(const char* key) { return engine->localization().Get(key); }
    void SignIn(const std::string& email, const std::string& password) {
        // Shows the panel directly instead of going through the menus. Whether the sign-in worked
        // is left to the caller, so refused ones can use this too.
        engine->FindAny("Overlay/LoginPanel")->SetActive(true);
        Type("Overlay/LoginPanel/EmailField", email);
        Type("Overlay/LoginPanel/PasswordField", password);
        Click("Overlay/LoginPanel/LoginButton");
        Settle();
    }

    // The server's log followed by the engine's, to be added to an assertion's message; there it
    // is read only if the assertion fails.
    std::string DebugLog() {
        std::ifstream in(dir / "server.log");
        std::string out(std::istreambuf_iterator<char>(in), {});
        for (const auto& e : eng::Log::Peek()) out += e.text + "\n";
        return out;
    }
    fs::path dir;
    CloudServerProcess server;
    std::unique_ptr<eng::Engine> engine;
    DataCtrl* d = nullptr;
};

TEST_F(CloudGameTest, OneDeviceSavesAndAFreshOneLoadsItBackThroughTheServer) {
    Start("a");
    engine->FindAny("Overlay/SettingsPanel")->SetActive(true);
    Click("Overlay/SettingsPanel/CloudSignUpButton");
    Click("Overlay/SignUpMainPanel/SignUpWithEmailButton");
    Type("Overlay/SignUpWithEmailPanel/EmailField", "player@example.com");
    Type("Overlay/SignUpWithEmailPanel/PasswordField", "secret1");
    Click("Overlay/SignUpWithEmailPanel/SignupButton");
    Settle();
    ASSERT_TRUE(Cloud().IsSignedIn()) << Message() << DebugLog();

    // Values a fresh game does not start with, so finding them on the second device means they
    // came through the server.
    d->gold(424242.0);
    d->gem(31);
    d->thingStage(9);
    engine->FindAny("Overlay/SaveDataCheckPanel")->SetActive(true);
    Click("Overlay/SaveDataCheckPanel/SaveButton");
    Settle();
    // The message is looked at 96 frames after the save has settled, and the one for loading below
    // after 186.
    Seconds(1.6);
    EXPECT_EQ(Message(), Localized("Message_SaveComplete"));

    // Another machine: its own empty data folder, the same server.
    Start("b");
    // Shows that the second device did not pick up the first one's local data.
    EXPECT_NE(d->gold(), 424242.0);
    // The refused attempt comes first, so the right password must also work on a form that has
    // just failed.
    SignIn("player@example.com", "wrong12");
    EXPECT_NE(Message().find(Localized("Message_WrongPassword")), std::string::npos);
    SignIn("player@example.com", "secret1");
    ASSERT_TRUE(Cloud().IsSignedIn());
    engine->FindAny("Overlay/CloudLoadPanel")->SetActive(true);
    Click("Overlay/CloudLoadPanel/LoadButton");
    Settle();
    Seconds(3.1);
    EXPECT_EQ(d->gold(), 424242.0);
    EXPECT_EQ(d->gem(), 31);
    EXPECT_EQ(d->thingStage(), 9);
    EXPECT_EQ(Message(), Localized("Message_LoadComplete"));
}

TEST_F(CloudGameTest, WithTheServerDownASignInSaysTheNetworkIsDown) {
    // Stopped before the game starts, yet url() still gives the old address, so the game is set up
    // for a cloud where nothing listens.
    server.Stop();
    Start("a");
    SignIn("player@example.com", "secret1");
    EXPECT_FALSE(Cloud().IsSignedIn());
    // The account was never made either, so being signed out proves little; the message is what
    // tells a dead network from a refused password.
    EXPECT_NE(Message().find(Localized("Message_NetworkDown")), std::string::npos) << Message();
}

}  // namespace
