/*
 * Drives a resource item view through its states: not available, available, activated and locked.
 * Build assembles the node tree by hand, and the tests then change the stock or the coins through
 * DataManager, click, and compare the view's state, texts and containers with the stored amounts.
 * One test swaps DataManager onto a store in a real file, to see what a process killed in the
 * middle of a purchase would leave behind.
 */
#include "ui/rewards/ResourceItemView.h"

#include <gtest/gtest.h>

#include "data/player/DataManager.h"
#include "data/player/PlayerDataKeys.h"
#include "engine/node/Node.h"
#include "engine/ui/Label.h"
#include "platform/store/StoreTestSupport.h"
#include "ui/popups/PopupLayout.h"
#include "ui/rewards/RewardsTestSupport.h"
#include "ui/rewards/ShopDialog.h"

namespace glyphora {
namespace {

class ResourceItemViewTest : public test::RewardsTest {
protected:
    // Set the stock and coins before calling this, as the tests do: the view is switched on here
    // and its first state is read right afterwards. `useAtOnce` decides whether a click on an
    // available item leads to the activated state.
    ResourceItemView& Build(bool useAtOnce) {
        Node& node = world.CreateNode("LetterHint");
        Node& available = world.CreateNode("Available", &node);
        ResourceItemView& view = node.AddBehaviour<ResourceItemView>();
        view.useAtOnce = useAtOnce;
        view.availableContainer = &available;
        view.lockedContainer = &world.CreateNode("Locked", &node);
        // The activated, price and quantity parts hang under "Available", so hiding that container
        // hides them with it, while "Locked" is its sibling and can be shown in its place.
        view.activatedContainer = &world.CreateNode("Activated", &available);
        view.priceContainer = &world.CreateNode("Price", &available);
        view.quantityContainer = &world.CreateNode("Quantity", &available);
        view.priceText = &AddText(*view.priceContainer, "", Font{}, Color{});
        view.quantityText = &AddText(*view.quantityContainer, "", Font{}, Color{});
        // Enabled again now that its parts are in place.
        node.SetActive(false);
        node.SetActive(true);
        return view;
    }
};

TEST_F(ResourceItemViewTest, AHintWithoutStockIsBoughtWithCoinsOrSendsToTheShop) {
    DataManager::SetLetterBonusAmount(0);
    DataManager::SetCoins(50);
    ResourceItemView& view = Build(true);
    EXPECT_EQ(view.State(), ResourceItemView::ViewState::NotAvailable);
    EXPECT_EQ(view.priceText->text, "100");
    EXPECT_TRUE(view.priceContainer->IsActiveSelf());
    // 50 coins do not cover the price of 100, so the click opens the shop and leaves the balance
    // alone.
    view.OnClick();
    ASSERT_NE(ShopDialog::Instance(), nullptr);
    EXPECT_FALSE(ShopDialog::Instance()->IsNotVisible());
    EXPECT_EQ(DataManager::Coins(), 50);

    DataManager::SetCoins(150);
    view.OnClick();
    // 150 - 100 = 50 coins are left and the stock goes from 0 to 1. The bought hint stays in stock
    // although the view is built with `useAtOnce`.
    EXPECT_EQ(DataManager::Coins(), 50);
    EXPECT_EQ(DataManager::LetterBonusAmount(), 1);
    EXPECT_EQ(view.State(), ResourceItemView::ViewState::Available);
    EXPECT_EQ(view.quantityText->text, "1");
}

TEST_F(ResourceItemViewTest, AKillBetweenThePaymentAndTheHintFindsNeither) {
    const testing::TemporaryFolder folder;
    const std::filesystem::path path = folder.Path() / "preferences.sqlite";
    const std::unique_ptr<PreferenceStore> file = PreferenceStore::OpenFile(path);
    // Moves the player data to a store backed by a file, since the test needs a file it can copy
    // in mid-purchase.
    DataManager::Configure({*file, clock, remoteReader, playerAnalytics, playerCrashes, "1.6.0"});
    DataManager::SetLetterBonusAmount(0);
    DataManager::SetCoins(150);
    ResourceItemView& view = Build(true);
    // The balance's event comes right after the payment is written, before the hint is added.
    std::unique_ptr<PreferenceStore> killed;
    const Subscription kill = DataManager::CoinsAmountChangedEvent.Subscribe(
        [&] { killed = PreferenceStore::OpenFile(testing::CopyAsKilled(path, folder.Path() / "killed")); });
    view.OnClick();
    EXPECT_EQ(DataManager::Coins(), 50);
    EXPECT_EQ(DataManager::LetterBonusAmount(), 1);
    // `killed` is filled in by the event handler alone, so a null here means the balance event was
    // not raised during the click.
    ASSERT_NE(killed, nullptr);
    ASSERT_FALSE(killed->Path().empty());
    // The running game already has 50 coins and one hint, yet the copy taken at the event still
    // has 150 and none. Payment and hint must reach the file together; written separately, a kill
    // between them could cost the player 100 coins for nothing.
    EXPECT_EQ(killed->GetInt(PlayerDataKeys::COINS), 150);
    EXPECT_EQ(killed->GetInt(PlayerDataKeys::LETTER_BONUS_AMOUNT), 0);
    // Returns to the fixture's store before `file` is destroyed at the end of the test.
    DataManager::Configure({*store, clock, remoteReader, playerAnalytics, playerCrashes, "1.6.0"});
}

TEST_F(ResourceItemViewTest, AViewThatIsNotUsedAtOnceStaysActivatedUntilDeactivated) {
    DataManager::SetLetterBonusAmount(2);
    ResourceItemView& view = Build(false);
    view.OnClick();
    EXPECT_EQ(view.State(), ResourceItemView::ViewState::Activated);
    DataManager::SetLetterBonusAmount(3);  // a stock change leaves it activated
    EXPECT_EQ(view.State(), ResourceItemView::ViewState::Activated);
    view.Deactivate();
    EXPECT_EQ(view.State(), ResourceItemView::ViewState::Available);
    // The stock of 3 set during the activation appears once the view is available again.
    EXPECT_EQ(view.quantityText->text, "3");

    view.SetLocked(true);
    EXPECT_FALSE(view.availableContainer->IsActiveSelf());
    EXPECT_TRUE(view.lockedContainer->IsActiveSelf());
    // A click on a locked view changes nothing, even with 3 in stock. Unlocking then brings it
    // back to available, in line with that stock.
    view.OnClick();
    EXPECT_EQ(view.State(), ResourceItemView::ViewState::Locked);
    view.SetLocked(false);
    EXPECT_EQ(view.State(), ResourceItemView::ViewState::Available);
}

}  // namespace
}  // namespace glyphora
