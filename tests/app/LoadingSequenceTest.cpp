/*
 * Runs the game from a cold start and checks the progress steps that loading reports, the length
 * of its waits and the state it leaves behind. A test first puts its options, remote source or
 * seeded store in place, then calls Start, then lets frames pass until a condition holds. The
 * recorded steps give both the order of loading and, through TimeOf, its timing. Later tests go on
 * from the main screen to a consent answer, a language change, the back key and the touch lock.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "app/GameTestSupport.h"
#include "app/loading/HostManager.h"
#include "app/loading/LoadingCustomizer.h"
#include "app/loading/ServiceObjects.h"
#include "core/words/WordsDataManager.h"
#include "data/packs/PacksDataManager.h"
#include "data/player/DataManager.h"
#include "engine/text/Utf.h"
#include "engine/views/PopupManager.h"
#include "ui/base/TouchBlocker.h"
#include "ui/popups/GDPRDialog.h"
#include "ui/popups/LanguageSettingsDialog.h"
#include "ui/popups/MessageDialog.h"

namespace glyphora {
namespace {

using test::GameTest;

// Waits end on a frame boundary, so the timing checks allow a few of these as tolerance.
constexpr double FRAME = 1.0 / 60.0;
// Compared as a whole list, so a missing, repeated or misplaced step fails the test.
const std::vector<int> ALL_STEPS{8, 27, 52, 71, 88, 100};

class LoadingSequenceTest : public GameTest {};

TEST_F(LoadingSequenceTest, AColdStartReportsEveryStepInOrderThenShowsTheMainScreen) {
    Start();
    ASSERT_TRUE(RunUntilMainShown());

    EXPECT_EQ(StepValues(), ALL_STEPS);
    // Nothing else takes long, so the splash delay of the settings (3 s) is what the player waits.
    EXPECT_NEAR(TimeOf(88), 3.0, 3 * FRAME);
    EXPECT_TRUE(LoadingScene::Initialized());
    EXPECT_FALSE(game->GetWorld().Scenes().IsOpen(LoadingScene::SCENE_NAME));
    EXPECT_TRUE(game->GetWorld().Scenes().IsOpen("MainScene"));
    EXPECT_TRUE(HostManager::Initialized());
    EXPECT_EQ(LoadingCustomizer::LoadedLangCode(), "en");
    EXPECT_FALSE(PacksDataManager::Instance().Packs().empty());
    EXPECT_TRUE(PacksDataManager::Instance().Packs().front().IsUnlocked);
    EXPECT_TRUE(WordsDataManager::Instance().ContainsWordsForAmount(3));
    EXPECT_TRUE(AppMetricaInitializer::Initialized());
    EXPECT_TRUE(AppsFlyerInitializer::Initialized());
    EXPECT_EQ(game->Screens().CurrentScreen(), "Main");
}

// How long the bounded waits last: the services' check (27 → 52) and the splash (71 → 88).
struct WaitCase {
    const char* name;
    bool servicesAnswer;
    bool configurationFetched;
    float splashDelay;
    double servicesWait;  // seconds from 27 to 52
    double at88;          // seconds from the start to 88; 0: no wait at all at 71
};

// GoogleTest finds this overload by the type's namespace and prints the case's name in failure
// messages where it would otherwise dump raw bytes.
void PrintTo(const WaitCase& c, std::ostream* out) {
    *out << c.name;
}

class LoadingWaitTest : public GameTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(LoadingWaitTest, WaitsOnlyAsLongAsTheRulesSay) {
    const WaitCase& c = GetParam();
    // The replacements in this test go in before Start, because loading begins there and would
    // otherwise run with the fixture's defaults.
    if (!c.servicesAnswer) {
        dependencyCheck = std::make_unique<test::SilentDependencyCheck>();
    }
    // Nothing here creates this file, so the fetch has no configuration to read.
    if (!c.configurationFetched) {
        remoteSource = "file://" + (dataDir / "absent.json").string();
    }
    options.splashDelay = c.splashDelay;
    Start();
    ASSERT_TRUE(RunUntilMainShown());

    EXPECT_EQ(StepValues(), ALL_STEPS);
    // The difference of two steps measures this wait alone, whatever came before 27. An expected 0
    // still leaves three frames, 0.05 s, of slack.
    EXPECT_NEAR(TimeOf(52) - TimeOf(27), c.servicesWait, 3 * FRAME);
    if (c.at88 > 0.0) {
        // Measured from the start, so it includes the services' wait. For ServicesUnanswered 5 s
        // have gone by at 52, and 88 is still due at 3 + 3 = 6 s, not at 11.
        EXPECT_NEAR(TimeOf(88), c.at88, 4 * FRAME);
    } else {
        // Steps a frame apart would differ by a full FRAME, so half of one tells "same frame" from
        // "next frame" without an exact comparison of doubles.
        EXPECT_LT(TimeOf(88) - TimeOf(71), FRAME / 2) << "88 follows 71 in the same frame";
    }
}

INSTANTIATE_TEST_SUITE_P(Waits, LoadingWaitTest,
                         ::testing::Values(
                             // 50 waits of 0.1 s, then loading goes on without an answer. Without the
                             // services nothing is fetched either, so the splash lasts its 3 s plus 3.
                             WaitCase{"ServicesUnanswered", false, true, 3.0f, 5.0, 6.0},
                             // Not fetched: 3 s more than the splash delay.
                             WaitCase{"NotFetched", true, false, 3.0f, 0.0, 6.0},
                             // 5 s of waiting already passed the splash delay plus 3 s: no wait at 71.
                             WaitCase{"LoadingLongerThanSplashAndExtra", false, false, 1.0f, 5.0, 0.0},
                             // Fetched and no splash delay: 88 follows 71 at once.
                             WaitCase{"NoSplash", true, true, 0.0f, 0.0, 0.0}),
                         [](const ::testing::TestParamInfo<WaitCase>& param) {
                             // The name becomes the suffix of the test's name, so it must be
                             // unique in the suite and hold only letters, digits or underscores.
                             return std::string(param.param.name);
                         });

// The consent question: asked only when configuration asks for it and none is stored.
struct ConsentCase {
    const char* name;
    std::function<void(GDPRDialog&)> answer;
    // Three states: true for agreed, false for refused, and empty when the dialog was closed
    // without an answer, in which case nothing may be stored or reported.
    std::optional<bool> stored;
};

void PrintTo(const ConsentCase& c, std::ostream* out) {
    *out << c.name;
}

class ConsentTest : public GameTest, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(ConsentTest, TheAnswerIsStoredAndReportedAndLoadingGoesOn) {
    remoteSource = RemoteSource(R"({"request_gdpr_compliance": true})");
    options.splashDelay = 0.0f;
    Start();
    ASSERT_TRUE(RunUntil([] { return GDPRDialog::Instance() != nullptr && !GDPRDialog::IsNotVisibleNow(); }));
    // Half a second of frames shows that loading really stands at 88 and was not just caught there
    // in passing.
    for (int i = 0; i < 30; ++i) {
        Frame();
    }
    ASSERT_EQ(Loading()->Progress(), 88) << "loading waits for the answer";

    GetParam().answer(*GDPRDialog::Instance());
    ASSERT_TRUE(RunUntilMainShown());

    // An empty optional equals only another empty one, so a stored refusal is not mistaken for a
    // missing answer.
    EXPECT_EQ(DataManager::HasGDPRConsent(), GetParam().stored);
    const auto consentEvents =
        std::count_if(secondary->events.begin(), secondary->events.end(),
                      [](const auto& event) { return event.name == "data_user_consent"; });
    EXPECT_EQ(consentEvents, GetParam().stored ? 1 : 0);
    if (GetParam().stored) {
        const auto event = std::find_if(secondary->events.begin(), secondary->events.end(),
                                        [](const auto& e) { return e.name == "data_user_consent"; });
        ASSERT_EQ(event->parameters.size(), 1U);
        // The answer travels as the parameter's name; the value is a 64-bit zero for both answers.
        EXPECT_EQ(event->parameters[0].first, *GetParam().stored ? "True" : "False");
        EXPECT_EQ(event->parameters[0].second, AnalyticsValue(int64_t{0}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ConsentTest,
    ::testing::Values(ConsentCase{"Agreed", [](GDPRDialog& d) { d.Agree(); }, true},
                      ConsentCase{"Refused", [](GDPRDialog& d) { d.Disagree(); }, false},
                      ConsentCase{"ClosedWithoutAnswer", [](GDPRDialog& d) { d.Ok(); }, std::nullopt}),
    [](const ::testing::TestParamInfo<ConsentCase>& param) { return std::string(param.param.name); });

TEST_F(LoadingSequenceTest, AStoredConsentIsNotAskedAgain) {
    remoteSource = RemoteSource(R"({"request_gdpr_compliance": true})");
    // Seeded before Start, so the very first loading run already finds the stored answer.
    SeedStore([](PreferenceStore& store) { store.SetInt(PlayerDataKeys::HAS_GDPR_CONSENT, 1); });
    options.splashDelay = 0.0f;
    Start();
    ASSERT_TRUE(RunUntilMainShown());
    EXPECT_EQ(GDPRDialog::Instance(), nullptr);
    // With no question to wait for, 100 comes at most one frame after 88; the 1e-9 absorbs
    // rounding in the subtraction.
    EXPECT_LE(TimeOf(100) - TimeOf(88), FRAME + 1e-9);
}

TEST_F(LoadingSequenceTest, ALanguageChangeReloadsOnlyTheLanguageData) {
    options.splashDelay = 0.0f;
    Start();
    ASSERT_TRUE(RunUntilMainShown());
    // The baseline for the counts after the reload: one load now, two at the end.
    ASSERT_EQ(CountLog("LangData loaded!"), 1);
    // Absent from the English words, so finding it later proves that the word data was replaced.
    const std::u16string russianWord = u"кот";
    EXPECT_FALSE(WordsDataManager::Instance().Contains(russianWord));

    LanguageSettingsDialog* dialog = LanguageSettingsDialog::Show();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(RunUntil([this] { return game->IsFullyShown("LanguageSettingsPopup"); }));
    dialog->Select("ru");
    dialog->Apply();
    // Drops the steps of the cold start, so that StepValues below holds those of the reload alone.
    steps.clear();
    // Waiting for the loading scene comes first, since the main screen from before the change
    // could otherwise satisfy the next wait at once.
    ASSERT_TRUE(RunUntil([this] { return game->GetWorld().Scenes().IsOpen(LoadingScene::SCENE_NAME); }));
    ASSERT_TRUE(RunUntilMainShown());

    EXPECT_EQ(StepValues(), ALL_STEPS);
    EXPECT_EQ(LoadingCustomizer::LoadedLangCode(), "ru");
    EXPECT_EQ(PacksDataManager::Instance().Language(), "ru");
    EXPECT_TRUE(WordsDataManager::Instance().Contains(russianWord));
    EXPECT_EQ(CountLog("LangData loaded!"), 2);
    EXPECT_EQ(CountLog("Playedlevelsinited!"), 2);
    // One host, one of each service object, whatever the number of loading runs.
    const auto roots = game->GetWorld().Roots();
    // A second loading run that created its objects again would make one of these counts 2.
    for (const char* name : {"HostManager", "AppMetrica", "AppsFlyer", "FirebaseManagers"}) {
        EXPECT_EQ(std::count_if(roots.begin(), roots.end(), [&](const Node* n) { return n->Name() == name; }),
                  1)
            << name;
    }
    EXPECT_TRUE(crashes->exceptions.empty());
}

TEST_F(LoadingSequenceTest, TheBackKeyClosesThePopupFirstThenLeavesTheGame) {
    options.splashDelay = 0.0f;
    Start();
    ASSERT_TRUE(RunUntilMainShown());
    MessageDialog* dialog = MessageDialog::Show("Title", "Text");
    ASSERT_TRUE(RunUntil([this] { return game->IsFullyShown("MessagePopup"); }));

    game->GetEngine().Application().NotifyBackKey();
    // The popup must be gone before the quit flag is checked, which shows that the first key was
    // spent on the popup alone.
    ASSERT_TRUE(RunUntil([dialog] { return dialog->IsNotVisible(); }));
    EXPECT_FALSE(game->QuitRequested());
    EXPECT_TRUE(game->IsFullyShown("Main"));

    // The frame after a hiding still counts as a transition; the key after that reaches the screen.
    Frame();
    Frame();
    game->GetEngine().Application().NotifyBackKey();
    EXPECT_TRUE(game->QuitRequested());
}

TEST_F(LoadingSequenceTest, TouchesAreBlockedWhileTheMainScreenMovesIn) {
    options.splashDelay = 0.0f;
    Start();
    // The screen is current as soon as it starts to move in, well before RunUntilMainShown would
    // return, and that gap is what this test looks into.
    ASSERT_TRUE(RunUntil([this] { return game->Screens().CurrentScreen() == "Main"; }));
    Frame();
    EXPECT_TRUE(TouchBlocker::IsLocked());
    // A back key during the move is ignored.
    game->GetEngine().Application().NotifyBackKey();
    EXPECT_FALSE(game->QuitRequested());

    ASSERT_TRUE(RunUntilMainShown());
    Frame();
    Frame();
    EXPECT_FALSE(TouchBlocker::IsLocked());
}

}  // namespace
}  // namespace glyphora
