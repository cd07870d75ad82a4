/*
 * Drives promo banner spaces through choosing, loading, showing, clicking and closing a banner,
 * with preferences in memory and fakes for pictures, address opening and analytics. Tests put the
 * banner list in place before they create a space, because switching a space on makes it pick a
 * banner and start loading straight away. Frames then carry picture answers, retries and the
 * delayed hiding, while the clock set by hand decides when a load has taken too long. Show and
 * click counts live in the store, so what one space did changes what the next space of the same
 * placement may pick.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/ports/PromoBannerRewards.h"
#include "engine/EngineTestSupport.h"
#include "engine/random/GlobalRandom.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "platform/os/AddressOpener.h"
#include "platform/store/PreferenceStore.h"
#include "services/ads/AdsTestSupport.h"
#include "services/ads/CustomAdsManager.h"
#include "services/ads/FirebaseAdBanner.h"
#include "services/ads/PromoBannerAnalytics.h"
#include "services/ads/PromoBannerSpace.h"

namespace glyphora {
namespace {

using Lines = std::vector<std::string>;
using namespace std::chrono;

using test::ManualPictureLoader;
using test::RecordingPromoAnalytics;

class PromoBannerTest : public test::EngineTest {
protected:
    // CustomAdsManager and FirebaseAdBanner keep their wiring in static state, so every test has
    // to install its own members here before it creates a space.
    void SetUp() override {
        GlobalRandom::ResetForTests();
        // The timeout test counts its 9 and 10 seconds from this noon, so the two places have to
        // change together.
        clock.SetLocalNow(local_days{2026y / December / 23} + 12h);
        // Tests go on editing remoteConfig after this call and after Init and expect the new
        // values to be seen, so the manager must read it live and not work from a copy.
        CustomAdsManager::Configure({*store, remoteConfig});
        FirebaseAdBanner::Configure({pictures, opener, analytics});
        // Until Init has run a space finds no banner name; the test about waiting for remote
        // values configures the manager again without it to get into that state.
        CustomAdsManager::Init();
    }
    // gtest calls TearDown before it destroys the fixture's members, so the static wiring is
    // dropped while the store and the fakes still exist.
    void TearDown() override {
        FirebaseAdBanner::ResetForTests();
        CustomAdsManager::ResetForTests();
    }

    // Builds the key from name and field: Define("a", "coins", "50") sets promo_banner_a_coins to
    // "50". A second call for the same key replaces the value, which the rotation test relies on
    // from case to case.
    void Define(const std::string& name, const std::string& field, const std::string& value) {
        remoteConfig.values["promo_banner_" + name + "_" + field] = value;
    }
    void List(const std::string& names) { remoteConfig.values["promo_placement_banners_end"] = names; }

    /// A banner space of placement "end" laid out as a screen would, shown at once.
    FirebaseAdBanner& MakeSpace() {
        Node& space = world.CreateNode("Space");
        // The space stays inactive while its nodes and fields are filled in. Activating it starts
        // the load, which needs Placement and the labels and images to be set by then.
        space.SetActive(false);
        Node& content = world.CreateNode("Content", &space);
        Node& pictureBox = world.CreateNode("PictureBox", &content);
        // This box is what a loaded picture is fitted into, so the picture size expected after
        // loading follows from these numbers.
        pictureBox.Transform().sizeDelta = {200.0f, 100.0f};
        Node& picture = world.CreateNode("Picture", &pictureBox);
        Node& button = world.CreateNode("Button", &content);
        Node& placeHolder = world.CreateNode("PlaceHolder", &space);
        auto& banner = space.AddBehaviour<FirebaseAdBanner>();
        banner.Placement = "end";
        banner.Content = content;
        banner.PlaceHolder = placeHolder;
        banner.Image = picture.AddBehaviour<Image>();
        banner.BgImage = content.AddBehaviour<Image>();
        banner.BtnImage = button.AddBehaviour<Image>();
        banner.TitleText = world.CreateNode("Title", &content).AddBehaviour<Label>();
        banner.DescriptionText = world.CreateNode("Text", &content).AddBehaviour<Label>();
        banner.ButtonText = world.CreateNode("Caption", &button).AddBehaviour<Label>();
        // Picks the banner and asks for its picture within this call, so callers can check
        // IsLoading and the requested addresses before any frame has run.
        space.SetActive(true);
        return banner;
    }

    // Needs both halves of the switch: content on and placeholder off. A space with both nodes on,
    // or both off, counts as not shown.
    static bool IsShown(const FirebaseAdBanner& banner) {
        return banner.Content.Get()->IsActiveSelf() && !banner.PlaceHolder.Get()->IsActiveSelf();
    }

    // gtest builds a new fixture for each test, so show and click counts start from an empty
    // store.
    std::unique_ptr<PreferenceStore> store = PreferenceStore::OpenInMemory();
    test::FakeAdsRemoteConfig remoteConfig;
    ManualPictureLoader pictures;
    RecordingAddressOpener opener;
    RecordingPromoAnalytics analytics;
};

TEST_F(PromoBannerTest, BannerListsSplitAtCommasBarsAndSpacesAndCountEachNameOnce) {
    // Neighbouring separators such as ", " and ",," give no empty names, and the repeated "a"
    // stays in the list; it is merged only in the map of counts.
    List("a, b|c,,a");
    EXPECT_EQ(CustomAdsManager::GetBannersName("end"), (Lines{"a", "b", "c", "a"}));
    CustomAdsManager::IncreaseBannerShowedTimes("end", "b");
    CustomAdsManager::IncreaseBannerShowedTimes("end", "b");
    // Counts belong to a placement and name together, so this one must leave the "c" of "end" at
    // 0.
    CustomAdsManager::IncreaseBannerShowedTimes("other", "c");
    const auto map = CustomAdsManager::GetBannerShowedTimesMap("end");
    EXPECT_EQ(map, (std::vector<std::pair<std::string, int32_t>>{{"a", 0}, {"b", 2}, {"c", 0}}));
    EXPECT_EQ(store->GetInt("banner_showed_end_b", 0), 2);
    EXPECT_TRUE(CustomAdsManager::GetBannersName("nowhere").empty());
}

TEST_F(PromoBannerTest, TheRotationPrefersFreshBannersAndDropsPaidOutAndWornOutOnes) {
    struct Case {
        std::string name;
        int32_t aShown, bShown;
        int32_t aClicked;
        std::string aCoins;
        std::string maxTimes;
        std::set<std::string> picked;
    };
    // The cases fix the borders: 0 or 1 earlier shows still count as fresh and 3 do not, and a
    // fresh banner keeps a worn one out (0 against 5 gives only "a"). A click removes a banner
    // only if it pays coins, and reaching the maximum is enough to remove it, as 3 shows with a
    // maximum of 3 do.
    const std::vector<Case> cases = {
        {"a fresh, b shown 5 times", 0, 5, 0, "0", "10", {"a"}},
        {"neither fresh: both", 3, 4, 0, "0", "10", {"a", "b"}},
        {"both fresh: both", 0, 1, 0, "0", "10", {"a", "b"}},
        {"a clicked but pays nothing: both", 3, 4, 1, "0", "10", {"a", "b"}},
        {"a paid its coins once: only b", 0, 5, 1, "50", "10", {"b"}},
        {"a at its maximum: only b", 3, 4, 0, "0", "3", {"b"}},
        {"both worn out: none", 3, 4, 0, "0", "3", {}},
    };
    List("a|b");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Store and remote values outlive a loop pass, so each case writes every count and limit
        // it depends on instead of relying on defaults.
        store->SetInt("banner_showed_end_a", c.aShown);
        store->SetInt("banner_showed_end_b", c.bShown);
        store->SetInt("banner_clicked_end_a", c.aClicked);
        Define("a", "coins", c.aCoins);
        Define("a", "max_times", c.maxTimes);
        // "b" is worn out only in the case that expects nothing: its 4 shows are past a maximum of
        // 3 but below 10.
        Define("b", "max_times", c.picked.empty() ? "3" : "10");
        std::set<std::string> picked;
        // The pick is random, so one space proves little. With two equally likely banners, 40
        // draws miss one of them about twice in 2^40 runs. No frame runs in between, so the counts
        // set above stay put during the draws.
        for (int i = 0; i < 40; ++i) {
            picked.insert(MakeSpace().CurrentBannerName);
        }
        // A space that found no banner has an empty name; removing it lets the worn-out case
        // compare with an empty set.
        picked.erase("");
        EXPECT_EQ(picked, c.picked);
    }
}

TEST_F(PromoBannerTest, ALoadedPictureIsFittedAndTheBannerFilledColouredShownAndCounted) {
    List("a");
    Define("a", "img", "https://example.com/a.png");
    Define("a", "title", "Title");
    Define("a", "text", "Text");
    Define("a", "button_text", "Play");
    Define("a", "bg_color", "FF8000");
    // An unreadable colour must fall back to the default button colour without stopping the rest
    // of the banner from being filled.
    Define("a", "btn_color", "not-a-colour");
    FirebaseAdBanner& banner = MakeSpace();
    EXPECT_TRUE(banner.IsLoading);
    EXPECT_FALSE(IsShown(banner));
    ASSERT_EQ(pictures.addresses, Lines{"https://example.com/a.png"});

    // 400 × 100 has to fit into the 200 × 100 box. The width allows a factor of 0.5 and the height
    // 1, so the smaller one wins and the picture becomes 200 × 50 with its proportions kept.
    pictures.Answer(PromoPicture{SpriteId{7}, {400.0f, 100.0f}});
    engine.RunFrames(2);
    EXPECT_FALSE(banner.IsLoading);
    EXPECT_TRUE(IsShown(banner));
    EXPECT_EQ(banner.Image.Get()->sprite, SpriteId{7});
    EXPECT_EQ(banner.Image.Get()->GetNode().Transform().sizeDelta, (Vec2{200.0f, 50.0f}));
    EXPECT_EQ(banner.TitleText.Get()->text, "Title");
    EXPECT_EQ(banner.DescriptionText.Get()->text, "Text");
    EXPECT_EQ(banner.ButtonText.Get()->text, "Play");
    EXPECT_EQ(banner.BgImage.Get()->color, (Color{255, 128, 0, 255}));
    EXPECT_EQ(banner.BtnImage.Get()->color, FirebaseAdBanner::DEFAULT_BUTTON_COLOR);
    // The last number is the show count at that moment: still 0 when the load succeeds, then 1,
    // because the show is counted before it is reported.
    EXPECT_EQ(analytics.lines, (Lines{"load_s end a 0", "show end a 1"}));
    EXPECT_EQ(CustomAdsManager::GetBannerShowedTimes("end", "a"), 1);
}

TEST_F(PromoBannerTest, ABannerWithoutPictureShowsItsTextsAndOneWithoutAnythingFailsAndRetries) {
    List("a");
    Define("a", "title", "Only a title");
    FirebaseAdBanner& titled = MakeSpace();
    engine.RunFrames(2);
    EXPECT_TRUE(IsShown(titled));
    EXPECT_TRUE(pictures.addresses.empty());
    // Without a picture address nothing is requested, and the image is left with the default
    // sprite id.
    EXPECT_EQ(titled.Image.Get()->sprite, SpriteId{});
    EXPECT_EQ(titled.TitleText.Get()->text, "Only a title");

    analytics.lines.clear();
    // With neither picture nor text there is nothing to display, so the load fails. The 1 in the
    // expected line comes from the first space, whose show was counted under the same placement
    // and name.
    Define("a", "title", "");
    FirebaseAdBanner& empty = MakeSpace();
    engine.RunFrames(2);
    EXPECT_FALSE(IsShown(empty));
    EXPECT_EQ(analytics.lines, Lines{"load_f_def end a 1"});
    // 300 frames are five seconds at 60 a second, enough for exactly one retry, which fails the
    // same way and adds the second line.
    engine.RunFrames(60 * 5);
    EXPECT_EQ(analytics.lines.size(), 2u);
}

TEST_F(PromoBannerTest, AFailedDownloadIsReportedAndRetriedFiveSecondsLater) {
    List("a");
    Define("a", "img", "https://example.com/a.png");
    FirebaseAdBanner& banner = MakeSpace();
    pictures.Answer(std::nullopt, "HTTP status 404");
    engine.RunFrames(2);
    EXPECT_FALSE(IsShown(banner));
    EXPECT_FALSE(banner.IsLoading);
    EXPECT_EQ(analytics.lines, Lines{"load_f_def end a 0"});
    // 2 + 290 frames stay just short of the 300 that make five seconds; the next 20 pass that
    // mark, and the address is requested a second time.
    engine.RunFrames(60 * 5 - 10);
    EXPECT_EQ(pictures.addresses.size(), 1u);
    engine.RunFrames(20);
    EXPECT_EQ(pictures.addresses.size(), 2u);
}

TEST_F(PromoBannerTest, ASpaceWaitsForRemoteValuesRetryingEveryTwoSeconds) {
    // Configuring again without Init puts the manager back to having no remote values yet.
    CustomAdsManager::Configure({*store, remoteConfig});
    List("a");
    Define("a", "title", "Title");
    FirebaseAdBanner& banner = MakeSpace();
    // The space looks again every two seconds, so the try at two seconds comes too early. Init
    // follows at three, and the next two seconds include the try at four.
    engine.RunFrames(60 * 3);
    EXPECT_TRUE(banner.CurrentBannerName.empty());
    CustomAdsManager::Init();
    engine.RunFrames(60 * 2);
    EXPECT_EQ(banner.CurrentBannerName, "a");
    EXPECT_TRUE(IsShown(banner));
}

TEST_F(PromoBannerTest, ALoadThatNeverEndsIsStartedAfreshAfterTheTimeout) {
    List("a");
    Define("a", "img", "https://example.com/a.png");
    FirebaseAdBanner& banner = MakeSpace();
    // Load leaves a running download alone at 9 seconds and starts a new one at exactly 10. No
    // frames run here, so only the clock set by hand can bring this about.
    clock.SetLocalNow(local_days{2026y / December / 23} + 12h + 9s);
    banner.Load();
    EXPECT_EQ(pictures.addresses.size(), 1u);
    clock.SetLocalNow(local_days{2026y / December / 23} + 12h + 10s);
    banner.Load();
    EXPECT_EQ(pictures.addresses.size(), 2u);
    EXPECT_TRUE(banner.IsLoading);
    // The abandoned download's late answer must not touch the space.
    pictures.Answer(PromoPicture{SpriteId{3}, {10.0f, 10.0f}});
    engine.RunFrames(2);
    EXPECT_FALSE(IsShown(banner));
    // Answers go to the requests in the order they were made, so sprite 3 went to the abandoned
    // download and sprite 4 belongs to the current one.
    pictures.Answer(PromoPicture{SpriteId{4}, {10.0f, 10.0f}});
    engine.RunFrames(2);
    EXPECT_EQ(banner.Image.Get()->sprite, SpriteId{4});
}

TEST_F(PromoBannerTest, ACoinBannerPaysOnceHidesASecondLaterAndLeavesTheRotation) {
    List("a");
    Define("a", "title", "Coins");
    Define("a", "coins", "50");
    Define("a", "url", "https://example.com/store");
    Define("a", "type", "URL");
    int32_t paid = 0;
    // The callback writes to paid by reference; paid is declared first and therefore outlives the
    // subscription.
    const Subscription onPaid = PromoBannerRewards::OnRewardedActionPerformed.Subscribe(
        [&](int32_t coins, const std::string& placement, const std::string& name) {
            EXPECT_EQ(placement + "/" + name, "end/a");
            paid += coins;
        });
    FirebaseAdBanner& banner = MakeSpace();
    engine.RunFrames(2);
    analytics.lines.clear();
    banner.Click();
    // The second click still opens the address and is counted, but pays nothing: coins are given
    // for the first click only.
    banner.Click();
    EXPECT_EQ(paid, 50);
    EXPECT_EQ(opener.opened, (Lines{"https://example.com/store", "https://example.com/store"}));
    EXPECT_EQ(analytics.lines, (Lines{"click end a 1", "coins end a 50", "click end a 1"}));
    EXPECT_EQ(CustomAdsManager::GetBannerClickedTimes("end", "a"), 2);
    // Hiding comes one second, or 60 frames, after the payout: 55 frames are too few and 65 are
    // enough.
    engine.RunFrames(55);
    EXPECT_TRUE(IsShown(banner));
    engine.RunFrames(10);
    EXPECT_FALSE(IsShown(banner));

    // "a" is the only banner listed and has paid its coins, so a new space finds nothing to pick
    // and keeps its placeholder.
    FirebaseAdBanner& next = MakeSpace();
    engine.RunFrames(2);
    EXPECT_TRUE(next.CurrentBannerName.empty());
    EXPECT_FALSE(IsShown(next));
}

TEST_F(PromoBannerTest, OnlyWebAddressesLeaveThroughTheOpener) {
    List("a");
    Define("a", "title", "Link");
    // An unknown type is logged as an error, yet the banner still loads and its address can still
    // be opened.
    Define("a", "type", "Deeplink");
    FirebaseAdBanner& banner = MakeSpace();
    engine.RunFrames(2);
    const Lines refused = {"file:///etc/passwd",      "javascript:alert(1)", "ftp://example.com/a", "",
                           "https://example.com/a b", "steam://run/1"};
    for (const std::string& url : refused) {
        // The address is changed after the banner was shown, so this works only because a click
        // reads the current remote value.
        Define("a", "url", url);
        banner.Click();
    }
    Define("a", "url", "http://example.com/ok");
    banner.Click();
    EXPECT_EQ(opener.refused.size(), refused.size());
    EXPECT_EQ(opener.opened, Lines{"http://example.com/ok"});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Deeplink' is not a member of the BannerType enumeration."));
}

TEST_F(PromoBannerTest, ClosingHidesAndDestroyingASpaceKeepsOtherCoinSubscribers) {
    List("a");
    Define("a", "title", "Title");
    int32_t paid = 0;
    const Subscription playerData = PromoBannerRewards::OnRewardedActionPerformed.Subscribe(
        [&](int32_t coins, const std::string&, const std::string&) { paid += coins; });
    FirebaseAdBanner& banner = MakeSpace();
    engine.RunFrames(2);
    banner.Close();
    EXPECT_FALSE(IsShown(banner));
    EXPECT_EQ(analytics.lines.back(), "close end a 1");

    // The node is gone after the next frame. The event raised afterwards must still reach the
    // other subscriber, so a dying space may remove no subscription but its own.
    world.Destroy(banner.GetNode());
    engine.RunFrame();
    PromoBannerRewards::OnRewardedActionPerformed.Raise(25, "end", "a");
    EXPECT_EQ(paid, 25);
}

TEST_F(PromoBannerTest, TheBuiltSpaceFillsItsCardAndItsButtonsClickAndClose) {
    List("a");
    Define("a", "title", "Sister game");
    Define("a", "button_text", "Get it");
    Define("a", "url", "https://example.com/sister");
    Node& popup = world.CreateNode("EndPopup");
    // Build makes the nodes that MakeSpace otherwise sets up by hand, so this test covers the
    // wiring between the buttons and the banner.
    FirebaseAdBanner& banner = PromoBannerSpace::Build(popup, "end");
    engine.RunFrames(2);
    ASSERT_TRUE(IsShown(banner));
    EXPECT_EQ(banner.Placement, "end");
    EXPECT_EQ(banner.ButtonText.Get()->text, "Get it");
    EXPECT_EQ(banner.BtnImage.Get()->color, FirebaseAdBanner::DEFAULT_BUTTON_COLOR);

    // The node paths are part of what is tested: renaming Button or Close under Content makes Find
    // miss them.
    banner.GetNode().Find("Content/Button")->GetBehaviour<Button>()->onClick.Raise();
    EXPECT_EQ(opener.opened, Lines{"https://example.com/sister"});
    banner.GetNode().Find("Content/Close")->GetBehaviour<Button>()->onClick.Raise();
    EXPECT_FALSE(IsShown(banner));
}

}  // namespace
}  // namespace glyphora
