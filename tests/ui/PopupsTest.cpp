/*
 * Drives the confirm, message, consent, settings, language and rating dialogs through the real
 * popup framework and checks what each leaves behind. A typical test shows a dialog, runs
 * SHOW_FRAMES so that it takes input, presses a button or the back key, runs HIDE_FRAMES and then
 * looks at visibility, callbacks and stored values. The answers travel through callbacks, through
 * events or into DataManager, whose static state outlasts a single showing. Loops that show a
 * dialog several times therefore set that state anew on each pass.
 */
#include <gtest/gtest.h>

#include <optional>

#include "data/player/DataManager.h"
#include "engine/node/Node.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "ui/DialogsTestSupport.h"
#include "ui/popups/ConfirmDialog.h"
#include "ui/popups/GDPRDialog.h"
#include "ui/popups/LanguageSettingsDialog.h"
#include "ui/popups/MessageDialog.h"
#include "ui/popups/RateDialog.h"
#include "ui/popups/SettingsDialog.h"

namespace glyphora {
namespace {

using PopupsTest = test::DialogsTest;

TEST_F(PopupsTest, ConfirmRunsTheChosenActionOnlyAndCloses) {
    struct Case {
        bool yes;
        int positives;
        int negatives;
    };
    // Both choices go through the same popup in one test, with new counters for each pass, so the
    // second showing has to use its own callbacks and not those of the first.
    for (const Case c : {Case{true, 1, 0}, Case{false, 0, 1}}) {
        int positives = 0;
        int negatives = 0;
        ConfirmDialog* dialog = ConfirmDialog::Show(
            "Sure?", "Really?", [&] { ++positives; }, [&] { ++negatives; });
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->title->text, "Sure?");
        EXPECT_EQ(dialog->message->text, "Really?");
        // The button is pressed only once the showing has ended: 16 frames of 1/60 s are about
        // 0.27 s, and the 13 for hiding about 0.22 s.
        engine.RunFrames(SHOW_FRAMES);
        c.yes ? dialog->Yes() : dialog->No();
        engine.RunFrames(HIDE_FRAMES);
        EXPECT_EQ(positives, c.positives) << c.yes;
        EXPECT_EQ(negatives, c.negatives) << c.yes;
        EXPECT_TRUE(dialog->IsNotVisible()) << c.yes;
    }
}

TEST_F(PopupsTest, ConfirmClosedByTheBackKeyRunsNeitherAction) {
    int actions = 0;
    // Both callbacks raise the same counter, so a zero at the end rules out either of them.
    ConfirmDialog::Show(
        "Sure?", "Really?", [&] { ++actions; }, [&] { ++actions; });
    engine.RunFrames(SHOW_FRAMES);
    PressBack();
    engine.RunFrames(HIDE_FRAMES);
    EXPECT_EQ(actions, 0);
    EXPECT_TRUE(ConfirmDialog::Instance()->IsNotVisible());
}

TEST_F(PopupsTest, MessageShowsItsTextsAndOkCloses) {
    MessageDialog* dialog = MessageDialog::Show("Done", "All words found");
    EXPECT_EQ(dialog->title->text, "Done");
    EXPECT_EQ(dialog->message->text, "All words found");
    engine.RunFrames(SHOW_FRAMES);
    dialog->Ok();
    engine.RunFrames(HIDE_FRAMES);
    EXPECT_TRUE(dialog->IsNotVisible());
}

TEST_F(PopupsTest, ConsentIsStoredAndAnsweredOncePerShowing) {
    enum class Close { Agree, Disagree, Ok, Back };
    struct Case {
        Close close;
        std::optional<bool> answer;
    };
    // An empty answer stands for closing without a choice. The callback still runs then, with
    // nullopt, so a caller waiting for it is not left hanging.
    const Case cases[] = {{Close::Agree, true},
                          {Close::Disagree, false},
                          {Close::Ok, std::nullopt},
                          {Close::Back, std::nullopt}};
    for (const Case& c : cases) {
        // Stores the opposite of the coming answer, so that the write can be seen: Agree starts
        // from false and Disagree from true. Ok and Back have no answer, so value_or(true) makes
        // them start from false, which must still be there afterwards.
        DataManager::SetHasGDPRConsent(!c.answer.value_or(true));
        const std::optional<bool> before = DataManager::HasGDPRConsent();
        std::vector<std::optional<bool>> answers;
        GDPRDialog* dialog =
            GDPRDialog::Show("", "Custom", [&](std::optional<bool> value) { answers.push_back(value); });
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->title->text, "Titles/Consent");  // empty keeps the design's text
        EXPECT_EQ(dialog->message->text, "Custom");
        EXPECT_FALSE(GDPRDialog::IsNotVisibleNow());
        engine.RunFrames(SHOW_FRAMES);
        switch (c.close) {
            case Close::Agree:
                dialog->Agree();
                break;
            case Close::Disagree:
                dialog->Disagree();
                break;
            case Close::Ok:
                dialog->Ok();
                break;
            case Close::Back:
                PressBack();
                break;
        }
        engine.RunFrames(HIDE_FRAMES);
        // Comparing whole vectors checks the number of calls as well as the value: a second call,
        // for instance one from the button and one from the hiding, would make two entries.
        EXPECT_EQ(answers, std::vector<std::optional<bool>>{c.answer}) << static_cast<int>(c.close);
        // Only a real answer may overwrite the stored consent. With nullopt the value read before
        // the showing has to survive.
        EXPECT_EQ(DataManager::HasGDPRConsent(), c.answer ? c.answer : before) << static_cast<int>(c.close);
        EXPECT_TRUE(GDPRDialog::IsNotVisibleNow());
    }
}

TEST_F(PopupsTest, ConsentWithoutTextsShowsTheDesignsTextsNotTheLastOnes) {
    GDPRDialog::Show("Custom title", "Custom message", {});
    // Shown again with no hiding in between, so the custom texts are still on the labels when the
    // empty ones arrive. Empty must bring back the design's text, not merely skip the assignment.
    GDPRDialog* dialog = GDPRDialog::Show("", "", {});
    EXPECT_EQ(dialog->title->text, "Titles/Consent");
    EXPECT_EQ(dialog->message->text, "Messages/Consent");
}

TEST_F(PopupsTest, SettingsSlidersShowAndWriteThePlayersVolumes) {
    // The two volumes live in different places, music in DataManager and effects in the fixture's
    // FakeVolumeSettings. Both are set before Show because the sliders take their values when the
    // dialog is shown.
    DataManager::SetMusicVolume(0.3f);
    volumes.SetSFXVolume(0.6f);
    std::vector<float> musicEvents;
    const Subscription music =
        DataManager::MusicVolumeChangedEvent.Subscribe([&](float value) { musicEvents.push_back(value); });

    SettingsDialog* dialog = SettingsDialog::Show();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FLOAT_EQ(dialog->musicSlider->Value(), 0.3f);
    EXPECT_FLOAT_EQ(dialog->sfxSlider->Value(), 0.6f);
    // Filling the sliders must not count as a change by the player, or merely opening the settings
    // would write the volumes back and raise events.
    EXPECT_TRUE(musicEvents.empty());

    dialog->musicSlider->SetValue(0.8f);
    dialog->sfxSlider->SetValue(0.25f);
    EXPECT_FLOAT_EQ(DataManager::MusicVolume(), 0.8f);
    // One SetValue gives exactly one event, and it carries the slider's value unchanged.
    EXPECT_EQ(musicEvents, std::vector<float>{0.8f});
    EXPECT_FLOAT_EQ(volumes.GetSFXVolume(), 0.25f);
}

TEST_F(PopupsTest, SettingsShowOnlyTheCurrentLanguagesIconAndItsShortName) {
    SettingsDialog* dialog = SettingsDialog::Show();
    EXPECT_FALSE(dialog->RussianIcon->IsActiveSelf());
    EXPECT_TRUE(dialog->EnglishIcon->IsActiveSelf());
    EXPECT_FALSE(dialog->PortugueseIcon->IsActiveSelf());
    EXPECT_EQ(dialog->LanguageLabel->text, "English");

    // The short name ends before the first comma or hyphen, as in "Bahasa-Indonesia" giving
    // "Bahasa". A name with neither stays whole, and an empty one stays empty.
    const std::pair<const char*, const char*> names[] = {
        {"Português, Brasil", "Português"}, {"Bahasa-Indonesia", "Bahasa"}, {"Deutsch", "Deutsch"}, {"", ""}};
    for (const auto& [full, shortName] : names) {
        EXPECT_EQ(SettingsDialog::ShortLanguageName(full), shortName) << full;
    }
}

TEST_F(PopupsTest, ApplyingTheSameLanguageOnlyCloses) {
    int warmStarts = 0;
    const Subscription warm =
        LanguageSettingsDialog::warmStartRequested.Subscribe([&](const std::string&) { ++warmStarts; });
    LanguageSettingsDialog* dialog = LanguageSettingsDialog::Show();
    EXPECT_EQ(dialog->SelectedLanguage(), "en");
    engine.RunFrames(SHOW_FRAMES);
    // Moving to "de" and back shows that a selection alone changes nothing: Apply goes by the
    // language selected last, compared with the current one.
    dialog->Select("de");
    dialog->Select("en");
    dialog->Apply();
    engine.RunFrames(HIDE_FRAMES);
    EXPECT_TRUE(dialog->IsNotVisible());
    EXPECT_EQ(warmStarts, 0);
    EXPECT_EQ(Localization::Instance()->CurrentLanguageCode(), "en");
}

TEST_F(PopupsTest, ApplyingAnotherLanguageSwitchesHidesAndAsksForAWarmStart) {
    LanguageSettingsDialog* dialog = LanguageSettingsDialog::Show();
    engine.RunFrames(SHOW_FRAMES);
    // A code the dialog does not offer is ignored and leaves the selection where it was.
    dialog->Select("xx");
    EXPECT_EQ(dialog->SelectedLanguage(), "en");
    dialog->Select("pt-BR");
    // The mark at index 4 belongs to pt-BR. Checking the whole row also proves that the mark of
    // "en" went out.
    for (size_t i = 0; i < dialog->marks.size(); ++i) {
        EXPECT_EQ(dialog->marks[i]->IsActiveSelf(), i == 4) << i;
    }

    std::vector<std::string> warmStarts;
    bool hiddenAtWarmStart = false;
    const Subscription warm =
        LanguageSettingsDialog::warmStartRequested.Subscribe([&](const std::string& code) {
            warmStarts.push_back(code);
            // Read inside the handler, since a check after Apply could not tell whether the dialog
            // was hidden before or after the event was raised.
            hiddenAtWarmStart = dialog->IsNotVisible();
        });
    dialog->Apply();
    // No frames run after Apply, so the switch, the hiding and the event all have to happen within
    // that call, unlike the animated close when the language is unchanged.
    EXPECT_EQ(warmStarts, std::vector<std::string>{"pt-BR"});
    EXPECT_TRUE(hiddenAtWarmStart);
    EXPECT_EQ(Localization::Instance()->CurrentLanguageCode(), "pt-BR");
}

TEST_F(PopupsTest, RatingShowsOnceWhenAskedAndSendsByStars) {
    struct Case {
        int stars;
        bool confirmation;  // the bad-rating question instead of the store review
    };
    // The line runs between three and four stars: 3 opens the question, 4 and 5 go straight on.
    for (const Case c : {Case{3, true}, Case{4, false}, Case{5, false}}) {
        // A finished rating blocks later offers, so each pass has to clear it, or the second one
        // would get no dialog.
        DataManager::SetUserRatedApp(false);
        DataManager::SetNeedShowRateDialog(false);
        socialAnalytics.calls.clear();
        EXPECT_EQ(RateDialog::ShowIfNeed(), nullptr);  // not asked for
        DataManager::SetNeedShowRateDialog(true);
        RateDialog* dialog = RateDialog::ShowIfNeed();
        ASSERT_NE(dialog, nullptr);
        // Showing uses up the request, so the same request cannot bring the dialog up twice.
        EXPECT_FALSE(DataManager::NeedShowRateDialog());
        EXPECT_FALSE(dialog->rateButton->IsActiveSelf());
        EXPECT_TRUE(dialog->laterButton->IsActiveSelf());
        engine.RunFrames(SHOW_FRAMES);

        dialog->SelectStars(c.stars);
        EXPECT_EQ(dialog->SelectedStarIndex(), c.stars);
        EXPECT_TRUE(dialog->rateButton->IsActiveSelf());
        EXPECT_FALSE(dialog->laterButton->IsActiveSelf());
        // Drops the report of the rating dialog itself, so that what is counted below comes from
        // Rate alone.
        reported.clear();
        dialog->Rate();
        EXPECT_TRUE(DataManager::UserRatedApp()) << c.stars;
        EXPECT_EQ(ReportsOf("ConfirmDialog"), c.confirmation ? 1 : 0) << c.stars;
        EXPECT_EQ(socialAnalytics.calls.size(), c.confirmation ? 0u : 1u) << c.stars;
        if (c.confirmation) {
            EXPECT_EQ(ConfirmDialog::Instance()->title->text, "bad rate confirm popup title");
            // Answered so that the question does not stay open into the next pass.
            ConfirmDialog::Instance()->No();
        }
        engine.RunFrames(HIDE_FRAMES);
        EXPECT_TRUE(dialog->IsNotVisible());

        DataManager::SetNeedShowRateDialog(true);
        // Even a new request is refused once the player has rated, whatever the number of stars.
        EXPECT_EQ(RateDialog::ShowIfNeed(), nullptr) << c.stars;
    }
}

}  // namespace
}  // namespace glyphora
