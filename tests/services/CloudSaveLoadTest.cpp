/*
 * Runs cloud accounts, saving and loading end to end in the play scene. The tests tap and type on
 * the real panels or call MyNimborAnalytics directly; a worker does the work, Settle brings its
 * results back to the game, and frames then run until the delayed notices and values appear. Saved
 * progress travels as a UserProfiler record between the data object d and the cloud folder. The
 * order is fixed: an account first, then a save, then a load, with a Settle after each request
 * before its result is read.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/DataCtrl.h"
#include "platform/Engine.h"
#include "platform/HitTest.h"
#include "platform/InputField.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "scenes/Scenes.h"
#include "services/CloudSaveLoadBtn.h"
#include "services/MyNimborAnalytics.h"
#include "services/UserProfiler.h"
#include "services/WorkerCloudBackend.h"

namespace {

namespace fs = std::filesystem;

// The play scene with the embedded cloud on a data folder of its own, and the cheapest
// password hashes. Two engines on one folder play two devices reaching one service.
class CloudSaveLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::Reset();
        // Named after process and test, so tests do not share accounts. A leftover under the same
        // name is deleted before use.
        dir = fs::temp_directory_path() /
              ("brittle-cloudplay-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        Start();
    }
    void TearDown() override {
        // The engine works on files in this folder, so it has to be gone before they are deleted.
        engine.reset();
        fs::remove_all(dir);
    }
    // A fresh device: its own store, the same cloud.
    void Start(const std::string& device = "a") {
        // Destroyed before its successor is built, so two engines are never alive at once, not
        // even while the pointer is being replaced.
        engine.reset();
        eng::EngineConfig config;
        config.seed = 7;
        config.dataDir = dir / device;
        engine = std::make_unique<eng::Engine>(std::move(config));
        // Set before the scene loads, so they are in place before any account is made.
        engine->settings().Set("cloud.hashOps", 1.0);
        engine->settings().Set("cloud.hashMemoryKiB", 8.0);
        scenes::RegisterScenes(*engine);
        engine->LoadSceneNow("GamePlay");
        // Fetched again on each start; the pointer from the engine before is dead by now.
        d = DataCtrl::dataCtrl.get();
        engine->Frame();
    }
    eng::GameObject& Find(const char* path) {
        eng::GameObject* go = engine->FindAny(path);
        EXPECT_NE(go, nullptr) << path;
        return *go;
    }
    // A real tap at the widget's centre that goes through hit testing, so it needs the widget
    // showing and not covered. That is why the tests switch a panel on before they click in it.
    void Click(const char* path) {
        engine->input().Tap(eng::HitTest::CentreOf(Find(path)));
        engine->Frame();
    }
    // The tap gives the field the focus, and the typed text then goes to whatever holds it.
    void Type(const char* path, const std::string& text) {
        engine->input().Tap(eng::HitTest::CentreOf(Find(path)));
        engine->input().TypeText(text);
        engine->Frame();
    }
    MyNimborAnalytics& Cloud() { return *Singleton<MyNimborAnalytics>::Instance(); }
    // Lets the worker finish what it was given and hands its results to the game.
    void Settle() {
        // WaitIdle blocks until the worker has nothing left, so the tests need no guess at how
        // long hashing takes. With another kind of backend the cast gives null and just the frame
        // runs.
        if (auto* b = dynamic_cast<WorkerCloudBackend*>(Cloud().backend())) b->WaitIdle();
        engine->Frame();
    }
    // Moves game time at 60 frames a second, rounded to the nearest: 1.6 s is 96 frames.
    void Seconds(double s) { engine->RunFrames(static_cast<std::uint64_t>(s * 60.0 + 0.5)); }
    std::string Message() {
        return engine->FindAny("Overlay/Message/Text")->GetComponent<eng::Text>()->text;
    }
    bool Shown(const char* path) { return Find(path).activeInHierarchy(); }
    std::string Localized(const char* key) { return engine->localization().Get(key); }

    // Goes the player's way through three panels, so the settings panel must already be showing.
    // It settles before returning, so the outcome can be checked at once.
    void SignUp(const std::string& email, const std::string& password) {
        Click("Overlay/SettingsPanel/CloudSignUpButton");
        Click("Overlay/SignUpMainPanel/SignUpWithEmailButton");
        Type("Overlay/SignUpWithEmailPanel/EmailField", email);
        Type("Overlay/SignUpWithEmailPanel/PasswordField", password);
        Click("Overlay/SignUpWithEmailPanel/SignupButton");
        Settle();
    }

    fs::path dir;
    std::unique_ptr<eng::Engine> engine;
    DataCtrl* d = nullptr;
};

TEST_F(CloudSaveLoadTest, ASignedUpPlayerSavesAndLoadsBack) {
    engine->FindAny("Overlay/SettingsPanel")->SetActive(true);
    SignUp("player@example.com", "secret1");
    ASSERT_TRUE(Cloud().IsSignedIn());
    // The sign-up panels close once the player is signed in.
    EXPECT_FALSE(Shown("Overlay/SignUpWithEmailPanel"));
    EXPECT_FALSE(Shown("Overlay/SettingsPanel"));

    d->gold(12345.0);
    d->gem(77);
    d->addPowerLvLong(30);
    engine->FindAny("Overlay/SaveDataCheckPanel")->SetActive(true);
    Click("Overlay/SaveDataCheckPanel/SaveButton");
    EXPECT_EQ(Message(), Localized("Message_SavingGoole"));
    Settle();
    // The worker is done, but the notice of completion comes after a delay of game time; until
    // then the saving notice stands.
    Seconds(1.6);
    EXPECT_EQ(Message(), Localized("Message_SaveComplete"));
    const std::string summary = engine->FindAny("Overlay/SaveDataCheckPanel/SaveDataCheckText")
                                    ->GetComponent<eng::Text>()
                                    ->text;
    EXPECT_NE(summary.find("Gold: 12345\nGem: 77\nPower Lv: 30"), std::string::npos) << summary;

    // The device loses its progress; a load brings the saved values back.
    d->gold(1.0);
    d->gem(0);
    d->AllAds(0);
    engine->FindAny("Overlay/CloudLoadPanel")->SetActive(true);
    Click("Overlay/CloudLoadPanel/LoadButton");
    EXPECT_EQ(Message(), Localized("Message_LoadGameData"));
    Settle();
    // The values are applied by 2.1 s and checked first; the notice of completion is checked a
    // second later.
    Seconds(2.1);
    EXPECT_EQ(d->gold(), 12345.0);
    EXPECT_EQ(d->gem(), 77);
    Seconds(1.0);
    EXPECT_EQ(Message(), Localized("Message_LoadComplete"));
}

TEST_F(CloudSaveLoadTest, NothingIsSavedOrLoadedWithoutAnAccountOrDuringARun) {
    engine->FindAny("Overlay/SaveDataCheckPanel")->SetActive(true);
    Click("Overlay/SaveDataCheckPanel/SaveButton");
    Settle();
    Seconds(2.0);
    EXPECT_EQ(Message(), Localized("Message_SavingGoole"));  // no save-complete notice

    // The comma expression signs up, waits and then yields the signed-in state, which is the part
    // the assertion tests.
    ASSERT_TRUE(
        (Cloud().SignupNimbor("run@example.com", "secret1"), Settle(), Cloud().IsSignedIn()));
    // The player is signed in now, so a refusal can come from the run alone.
    d->isChallange(1);
    Click("Overlay/SaveDataCheckPanel/SaveButton");
    EXPECT_EQ(Message(), Localized("Message_NA_DuringChallenge"));
    // Switched off before the other mode goes on, so each notice has one possible cause.
    d->isChallange(0);
    d->isGoldBar(1);
    engine->FindAny("Overlay/CloudLoadPanel")->SetActive(true);
    Click("Overlay/CloudLoadPanel/LoadButton");
    EXPECT_EQ(Message(), Localized("Message_NA_DuringGold"));
}

TEST_F(CloudSaveLoadTest, ALoadWithNothingStoredOrARefusedRecordAppliesNothing) {
    Cloud().SignupNimbor("empty@example.com", "secret1");
    Settle();
    ASSERT_TRUE(Cloud().IsSignedIn());
    d->gem(5);
    engine->FindAny("Overlay/CloudLoadPanel")->SetActive(true);
    Click("Overlay/CloudLoadPanel/LoadButton");
    Settle();
    Seconds(3.1);
    EXPECT_EQ(Message(), Localized("Message_NoCloudRecord"));

    // A record that fails the check (stage 99) is refused whole.
    UserProfiler bad = UserProfiler::FromStore(*d);
    bad.condition.e1 = 99;
    // A telltale: if any part of the refused record were applied, the gems would read 1000 instead
    // of 5.
    bad.value.gem = 1000;
    bool stored = false;
    // The write itself succeeds, as the callback confirms, so the refusal happens when the record
    // is loaded.
    Cloud().WriteDataToDb(bad, [&](bool ok) { stored = ok; });
    Settle();
    ASSERT_TRUE(stored);
    // The panel is still showing after the first fruitless load, so it can be clicked again as it
    // stands.
    Click("Overlay/CloudLoadPanel/LoadButton");
    Settle();
    Seconds(3.1);
    EXPECT_EQ(d->gem(), 5);
    EXPECT_EQ(Message(), Localized("Message_LoadFailed"));
}

TEST_F(CloudSaveLoadTest, FailedSignInsSayWhy) {
    Cloud().SignupNimbor("known@example.com", "secret1");
    Settle();
    // The account stays in the cloud after the sign-out. That lets the cases below tell a wrong
    // password from an unknown account.
    Cloud().SignOut();
    engine->Frame();
    EXPECT_FALSE(Cloud().IsSignedIn());  // a sign-out forgets the account's id

    engine->FindAny("Overlay/LoginPanel")->SetActive(true);
    // The first two rows fail on form, an address without its shape and a password of five
    // characters. The last two are well formed and fail against the stored accounts.
    struct Case {
        const char* email;
        const char* password;
        const char* key;
    };
    const Case cases[] = {
        {"not an address", "secret1", "Word_InvalidEmail"},
        {"known@example.com", "12345", "Word_PasswordFormatWrong"},
        {"known@example.com", "wrong12", "Message_WrongPassword"},
        {"other@example.com", "secret1", "Message_UnknownAccount"},
    };
    for (const Case& c : cases) {
        // A refused form keeps its texts, so both fields are emptied before the next pair is
        // typed.
        Find("Overlay/LoginPanel/EmailField").GetComponent<eng::InputField>()->SetText("");
        Find("Overlay/LoginPanel/PasswordField").GetComponent<eng::InputField>()->SetText("");
        Type("Overlay/LoginPanel/EmailField", c.email);
        Type("Overlay/LoginPanel/PasswordField", c.password);
        Click("Overlay/LoginPanel/LoginButton");
        Settle();
        // Searched for within the message, which may carry more than the reason.
        EXPECT_NE(Message().find(Localized(c.key)), std::string::npos)
            << c.email << " " << c.password;
        EXPECT_FALSE(Cloud().IsSignedIn());
        EXPECT_TRUE(Shown("Overlay/LoginPanel"));  // the form stays open with its texts
    }
    Find("Overlay/LoginPanel/EmailField")
        .GetComponent<eng::InputField>()
        ->SetText("known@example.com");
    Find("Overlay/LoginPanel/PasswordField").GetComponent<eng::InputField>()->SetText("secret1");
    Click("Overlay/LoginPanel/LoginButton");
    Settle();
    EXPECT_TRUE(Cloud().IsSignedIn());
    EXPECT_FALSE(Shown("Overlay/LoginPanel"));
    // Neither the address nor the password ever reaches the log.
    for (const auto& entry : eng::Log::Peek()) {
        // The log was last reset in SetUp, so the sign-up, the refusals and the final sign-in are
        // all behind these checks.
        EXPECT_EQ(entry.text.find("known@example.com"), std::string::npos) << entry.text;
        EXPECT_EQ(entry.text.find("secret1"), std::string::npos) << entry.text;
    }
}

TEST_F(CloudSaveLoadTest, ASecondDeviceLoadsWhatTheFirstSaved) {
    Cloud().SignupNimbor("two@example.com", "secret1");
    Settle();
    d->gold(999.0);
    d->thingStage(12);
    engine->FindAny("Overlay/SaveDataCheckPanel")->SetActive(true);
    Click("Overlay/SaveDataCheckPanel/SaveButton");
    Settle();
    Seconds(1.6);

    // The cloud file lives under the first device's folder: the second one gets it there.
    const fs::path cloudDir = dir / "a" / "cloud";
    // The copy below creates the cloud folder but not its parent, which therefore has to exist
    // first.
    fs::create_directories(dir / "b");
    // The first device is shut down before the copy, so its files are not in use while they are
    // read.
    engine.reset();
    fs::copy(cloudDir, dir / "b" / "cloud", fs::copy_options::recursive);
    Start("b");
    // The second device starts with its own progress, so a 999 further down can come only from the
    // cloud.
    EXPECT_NE(d->gold(), 999.0);
    // A sign-in, not a sign-up: the account came along with the copied folder.
    Cloud().SignInNimbor("two@example.com", "secret1");
    Settle();
    ASSERT_TRUE(Cloud().IsSignedIn());
    engine->FindAny("Overlay/CloudLoadPanel")->SetActive(true);
    Click("Overlay/CloudLoadPanel/LoadButton");
    Settle();
    Seconds(3.1);
    EXPECT_EQ(d->gold(), 999.0);
    EXPECT_EQ(d->thingStage(), 12);
}

TEST_F(CloudSaveLoadTest, ALoadedPowerBuffCountsDownAgain) {
    Cloud().SignupNimbor("buff@example.com", "secret1");
    Settle();
    d->BuffPower(5);
    d->buffPowerTime(100);
    ASSERT_TRUE((Cloud().WriteDataToDb(UserProfiler::FromStore(*d)), Settle(), true));
    // The buff is taken away after it was stored, so the 5 expected later has to come from the
    // record.
    d->BuffPower(1);
    d->buffPowerTime(0);
    Seconds(2.0);
    engine->FindAny("Overlay/CloudLoadPanel")->SetActive(true);
    Click("Overlay/CloudLoadPanel/LoadButton");
    Settle();
    Seconds(3.1);
    EXPECT_EQ(d->BuffPower(), 5);
    const int left = d->buffPowerTime();
    // Not compared for equality, because the countdown may have taken some seconds off by now. The
    // check after three more seconds shows that it is running.
    EXPECT_LE(left, 100);
    Seconds(3.0);
    EXPECT_LT(d->buffPowerTime(), left);
}

// Shorter numbers are padded with zeros and longer ones are not cut: 47 becomes 047, 1234 keeps
// its four digits.
TEST(CloudEvents, ItemEventNamesHaveThreeDigitsAtLeast) {
    EXPECT_EQ(MyNimborAnalytics::ItemEventName(1), "Item_Completed_001");
    EXPECT_EQ(MyNimborAnalytics::ItemEventName(47), "Item_Completed_047");
    EXPECT_EQ(MyNimborAnalytics::ItemEventName(1234), "Item_Completed_1234");
}

}  // namespace
