/*
 * Checks what ShareManager and RateHelper send out: shared texts, opened pages, mail addresses and
 * analytics reports. Each test first serves the remote values it needs, then calls the static
 * functions and compares what the fixture's recorders hold. The expected texts combine those
 * served values with the terms and the one pack that SocialTest installs, so a change there shows
 * up here.
 */
#include "services/social/ShareManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "services/social/RateHelper.h"
#include "services/social/SocialTestSupport.h"

namespace glyphora::test {
namespace {

using Shared = std::vector<std::pair<std::string, std::string>>;

TEST_F(SocialTest, SharingAPackSharesItsFactWithTheServersShareLinkUnderTheShareTitle) {
    ServeAndFetch(R"({"share_link": "https://server.example/s"})");

    EXPECT_TRUE(ShareManager::Share("animals"));

    // The message term "Fact: {0} Play: {1}" takes the pack's fact as {0} and the served share
    // link as {1}; the title is the first item of the pair.
    EXPECT_EQ(chooser.shared,
              (Shared{{"Tell friends", "Fact: Beavers build dams. Play: https://server.example/s"}}));
    EXPECT_EQ(socialAnalytics.calls, std::vector<std::string>{"share pack animals"});
}

TEST_F(SocialTest, SharingAPackNotInTheCatalogueSharesAndReportsNothing) {
    ServeAndFetch("{}");

    // An unknown id returns false before the chooser or the analytics is reached, so both
    // recorders stay empty.
    EXPECT_FALSE(ShareManager::Share("no-such-pack"));

    EXPECT_TRUE(chooser.shared.empty());
    EXPECT_TRUE(socialAnalytics.calls.empty());
}

TEST_F(SocialTest, SharingTheGameSharesTheShareLinkAndReportsAGameShare) {
    ServeAndFetch(R"({"share_link": "https://server.example/s"})");

    EXPECT_TRUE(ShareManager::ShareGame());

    EXPECT_EQ(chooser.shared, (Shared{{"Share the game", "Join me: https://server.example/s"}}));
    EXPECT_EQ(socialAnalytics.calls, std::vector<std::string>{"share game/game"});
}

TEST_F(SocialTest, EachPageOpensTheServersLinkOfItsKeyAndReportsWhatItSays) {
    ServeAndFetch(R"({"google_play_url": "https://server.example/play",
                      "app_store_url": "https://server.example/apple",
                      "android_developer_url": "https://server.example/dev"})");
    int rates = 0;
    // The count runs over the whole table and must end at 1: "rate at once" is the row meant to
    // raise OnRate, and the other ways to a store page leave it alone.
    const Subscription rated = ShareManager::OnRate.Subscribe([&rates] { ++rates; });
    struct Case {
        const char* what;
        std::function<void()> action;
        std::string opened;
        std::vector<std::string> reports;
    };
    // Each row gives the action, the one address it must open and the reports it must make. The
    // three keys hold different addresses, so a row that read the wrong key would fail.
    const std::vector<Case> cases = {
        {"more games", [] { ShareManager::MoreGames(); }, "https://server.example/dev", {}},
        {"go to store", [] { ShareManager::GoToStore(); }, "https://server.example/play", {}},
        {"rate at once",
         [] { ShareManager::RateGameImmediately(0); },
         "https://server.example/play",
         {"rate 0"}},
        {"open store", [] { RateHelper::OpenStore(); }, "https://server.example/play", {}},
        {"app store", [] { RateHelper::OpenAppStorePage(); }, "https://server.example/apple", {}},
        {"review",
         [] { RateHelper::RequestNativeReview(); },
         "https://server.example/play",
         {"rated from rate dialog"}},
    };
    for (const Case& each : cases) {
        // Both recorders are emptied for each row, so a row is compared with its own effects and
        // not with those of the rows before it.
        opener.opened.clear();
        socialAnalytics.calls.clear();
        each.action();
        EXPECT_EQ(opener.opened, std::vector<std::string>{each.opened}) << each.what;
        EXPECT_EQ(socialAnalytics.calls, each.reports) << each.what;
    }
    EXPECT_EQ(rates, 1);
}

TEST_F(SocialTest, AnEmptyOrForeignLinkFromTheServerOpensNothing) {
    // Both addresses still reach the opener, which turns them down: an empty one, and one with the
    // file scheme. Checking `refused` shows that the calls were made and not merely skipped.
    ServeAndFetch(R"({"google_play_url": "", "android_developer_url": "file:///etc/passwd"})");

    ShareManager::GoToStore();
    ShareManager::MoreGames();

    EXPECT_TRUE(opener.opened.empty());
    EXPECT_EQ(opener.refused, (std::vector<std::string>{"", "file:///etc/passwd"}));
}

TEST_F(SocialTest, MailsToSupportCarryEscapedSubjectAndBody) {
    ServeAndFetch(R"({"support_email": "rate@server.example"})");

    ShareManager::SendFeedbackEmail("Hello world + more", "Line one\nLine two");
    // Without arguments the address keeps both fields, with empty values.
    ShareManager::SendFeedbackEmail();
    // The subject is the localized "rate email subject" term and there is no body field. Its five
    // Cyrillic letters take two UTF-8 bytes each, so they become ten escapes.
    RateHelper::WriteEmail();

    // The first two go to the settings asset's address, the rating mail to the server's.
    EXPECT_EQ(
        opener.opened,
        (std::vector<std::string>{
            "mailto:support@glyphora.example?subject=Hello%20world%20%2B%20more&body=Line%20one%0ALine%20two",
            "mailto:support@glyphora.example?subject=&body=",
            "mailto:rate@server.example?subject=Feedback%20%2B%20ideas%3A%20%D0%BE%D1%82%D0%B7%D1%8B%D0%B2",
        }));
}

TEST_F(SocialTest, TheShareGameTextFallsBackToTheShareLink) {
    ServeAndFetch(R"({"share_link": "https://server.example/s"})");
    EXPECT_EQ(ShareManager::GetShareGameURLText(), "https://server.example/s");

    // Serving again replaces the earlier values. Once share_game_url_text is present it wins over
    // the share link, which is served here too.
    ServeAndFetch(R"({"share_link": "https://server.example/s", "share_game_url_text": "Play at glyphora"})");
    EXPECT_EQ(ShareManager::GetShareGameURLText(), "Play at glyphora");
}

TEST_F(SocialTest, LikeButtonsRaiseTheirChoiceAndReportIt) {
    std::vector<bool> likes;
    // The Subscription is kept in a local, so the handler stays registered through both presses
    // and does not outlive `likes`, which it captures by reference.
    const Subscription liked = ShareManager::OnLike.Subscribe([&likes](bool like) { likes.push_back(like); });

    ShareManager::LikeGamePressed(true);
    ShareManager::LikeGamePressed(false);

    EXPECT_EQ(likes, (std::vector<bool>{true, false}));
    EXPECT_EQ(socialAnalytics.calls, (std::vector<std::string>{"like 1", "like 0"}));
}

}  // namespace
}  // namespace glyphora::test
