#include "ui/rewards/ResourceItemView.h"

#include <gtest/gtest.h>

#include "data/player/DataManager.h"
#include "engine/node/Node.h"
#include "engine/ui/Label.h"
#include "ui/popups/PopupLayout.h"
#include "ui/rewards/RewardsTestSupport.h"
#include "ui/rewards/ShopDialog.h"

namespace glyphora {
namespace {

class ResourceItemViewTest : public test::RewardsTest {
protected:
    ResourceItemView& Build(bool useAtOnce) {
        Node& node = world.CreateNode("LetterHint");
        Node& available = world.CreateNode("Available", &node);
        ResourceItemView& view = node.AddBehaviour<ResourceItemView>();
        view.useAtOnce = useAtOnce;
        view.availableContainer = &available;
        view.lockedContainer = &world.CreateNode("Locked", &node);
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
    view.OnClick();
    ASSERT_NE(ShopDialog::Instance(), nullptr);
    EXPECT_FALSE(ShopDialog::Instance()->IsNotVisible());
    EXPECT_EQ(DataManager::Coins(), 50);

    DataManager::SetCoins(150);
    view.OnClick();
    EXPECT_EQ(DataManager::Coins(), 50);
    EXPECT_EQ(DataManager::LetterBonusAmount(), 1);
    EXPECT_EQ(view.State(), ResourceItemView::ViewState::Available);
    EXPECT_EQ(view.quantityText->text, "1");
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
    EXPECT_EQ(view.quantityText->text, "3");

    view.SetLocked(true);
    EXPECT_FALSE(view.availableContainer->IsActiveSelf());
    EXPECT_TRUE(view.lockedContainer->IsActiveSelf());
    view.OnClick();
    EXPECT_EQ(view.State(), ResourceItemView::ViewState::Locked);
    view.SetLocked(false);
    EXPECT_EQ(view.State(), ResourceItemView::ViewState::Available);
}

}  // namespace
}  // namespace glyphora
