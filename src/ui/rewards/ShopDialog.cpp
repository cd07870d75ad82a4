/*
 * Shows the shop popup with up to two ways to earn coins: watching a video and rating the app.
 * Build lays out both rows and connects their buttons; Show then fills the titles, decides which
 * rows appear and starts the video check. Ad events repeat that check, and a change of visible
 * rows goes through Relayout to close the gaps. Coins for a video are owed on the press, then
 * delivered or dropped when the video button reports its outcome.
 */
#include "ui/rewards/ShopDialog.h"

#include "config/RCManager.h"
#include "data/packs/PacksDataManager.h"
#include "data/player/DataManager.h"
#include "engine/node/Node.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "services/social/RateHelper.h"
#include "ui/popups/PopupLayout.h"
#include "ui/rewards/RewardedVideoAds.h"
#include "ui/rewards/RewardedVideoButton.h"

namespace glyphora {
namespace {

constexpr float ITEM_HEIGHT = 92.0f;
constexpr float BADGE_SIDE = 56.0f;
constexpr float ITEM_BUTTON_WIDTH = 150.0f;
constexpr float ITEM_BUTTON_HEIGHT = 48.0f;
constexpr float BUTTON_DEPTH = 4.0f;
constexpr float CLOSE_GAP = 4.0f;

// Holds the dialog last shown, for Instance. Being a function-local static, it is created on first
// use.
Ref<ShopDialog>& LastShown() {
    static Ref<ShopDialog> instance;
    return instance;
}

bool RateItemWanted() {
    // All four must hold. OnRateItemClicked sets the rated flag, so the offer is not made again on
    // the next Show.
    return RCManager::GetBool("rate_motivation_allowed") &&
           DataManager::DaysPlayedSequence() >=
               RCManager::GetInt("rate_motivation_days_played_sequence", 0) &&
           PacksDataManager::LastUnlockedPackIndex() >=
               RCManager::GetInt("rate_motivation_solved_packs_number", 0) &&
           !DataManager::UserRatedApp();
}

Routine CheckAfterEndOfFrame(ShopDialog& shop) {
    co_await WaitForEndOfFrame();
    const RewardedVideoAds* ads = RewardedVideoAds::Instance();
    shop.rewarderVideoObject->SetActive(ads != nullptr &&
                                        ads->CanShowRewardedVideo(ShopDialog::VIDEO_PLACEMENT));
    shop.Relayout();
}

// One offer: a gold coin badge with the amount's title beside it and its button at the right.
Button& Item(PopupLayout& layout, std::string_view name, Label*& title, std::string caption, Color face,
             Color edge) {
    const StyleSheet& style = layout.Style();
    Node& row = layout.Row(name, ITEM_HEIGHT);
    AddFill(row, style.palette.surfaceSunken.WithAlpha(0.6f), style.radii.tile).raycastTarget = false;
    Node& badge = PinnedNode(row, "Coin", {0, 0.5f}, {style.spacing.m, 0}, {BADGE_SIDE, BADGE_SIDE});
    Image& coin = AddFill(badge, style.palette.coin, BADGE_SIDE * 0.5f);
    coin.edgeColor = style.palette.coinDeep;
    coin.edgeDepth = 4;
    coin.raycastTarget = false;
    // An inner ring makes the disc read as a coin.
    Node& ring = PinnedNode(badge, "Ring", {0.5f, 0.5f}, {0, -2}, {BADGE_SIDE - 18, BADGE_SIDE - 18});
    AddFill(ring, style.palette.coinDeep.WithAlpha(0.3f), (BADGE_SIDE - 18) * 0.5f).raycastTarget = false;
    const float textLeft = style.spacing.m * 2 + BADGE_SIDE;
    // With a spacing of 16 the text starts at 16 * 2 + 56 = 88, and an inner width of 400 leaves
    // it 400 - 88 - 150 - 32 = 130.
    const float textWidth = layout.InnerWidth() - textLeft - ITEM_BUTTON_WIDTH - style.spacing.m * 2;
    title = &AddText(PinnedNode(row, "Title", {0, 0.5f}, {textLeft, 0}, {textWidth, ITEM_HEIGHT}), "",
                     Font{FontWeight::Bold, 20}, style.palette.text, true);
    title->options.horizontal = HorizontalAlign::Left;
    Node& buttonNode =
        PinnedNode(row, "Button", {1, 0.5f}, {-style.spacing.m, 0}, {ITEM_BUTTON_WIDTH, ITEM_BUTTON_HEIGHT});
    Image& buttonFace = AddFill(buttonNode, face, ITEM_BUTTON_HEIGHT * 0.5f);
    buttonFace.edgeColor = edge;
    buttonFace.edgeDepth = BUTTON_DEPTH;
    Node& text = FillingNode(buttonNode, "Caption");
    // The caption box loses 4 units of height and moves up by 2, so it covers the face and leaves
    // the bottom 4 to the edge.
    text.Transform().sizeDelta = {-12, -BUTTON_DEPTH};
    text.Transform().anchoredPosition = {0, -BUTTON_DEPTH * 0.5f};
    AddText(text, std::move(caption), Font{FontWeight::ExtraBold, 18}, style.palette.textOnColor).autoSize =
        true;
    return buttonNode.AddBehaviour<Button>();
}

}  // namespace

ShopDialog* ShopDialog::Show() {
    ShopDialog* shop = ShowInternal<ShopDialog>(POPUP_NAME);
    if (shop == nullptr) {
        return nullptr;
    }
    LastShown() = *shop;
    shop->rewardedVideoTitle->text =
        Translate("Rewarded video item title", RCManager::GetInt("rewarded_video_coins_number", 0));
    shop->rateTitle->text =
        Translate("Rate item title", RCManager::GetInt("rate_motivation_coins_number", 0));
    shop->rateItemObject->SetActive(RateItemWanted());
    // The video row starts hidden and appears only after the check finds a video; the first layout
    // is made without it.
    shop->rewarderVideoObject->SetActive(false);
    shop->Relayout();
    shop->ListenToAds();
    shop->CheckVideoItemLater();
    return shop;
}

ShopDialog* ShopDialog::Instance() {
    return LastShown().Get();
}

void ShopDialog::Relayout() {
    const StyleSheet style;
    // The offers shown stack from the first one's place; the panel closes up under the last.
    float y = itemsTop;
    // The list's order is the stacking order, and hidden rows take no room. With itemsTop 100 and
    // a spacing of 16, both rows stand at 100 and 208 and the close row at 320; with one row it
    // stands at 212.
    for (Node* item : {rewarderVideoObject, rateItemObject}) {
        if (item->IsActiveSelf()) {
            item->Transform().anchoredPosition.y = y;
            y += ITEM_HEIGHT + style.spacing.m;
        }
    }
    closeRow->Transform().anchoredPosition.y = y + CLOSE_GAP;
    const float height = y + CLOSE_GAP + style.spacing.buttonHeight + style.spacing.l;
    for (Node* surface : {panel, shadow}) {
        surface->Transform().sizeDelta.y = height;
    }
}

void ShopDialog::ListenToAds() {
    RewardedVideoAds* ads = RewardedVideoAds::Instance();
    if (ads == nullptr) {
        return;
    }
    // Assigning replaces any earlier subscription, so showing the same dialog again does not
    // double the checks.
    adLoaded = ads->rewardedLoaded.Subscribe([this] { CheckVideoItemLater(); });
    adHidden = ads->rewardedHidden.Subscribe([this] { CheckVideoItemLater(); });
}

void ShopDialog::OnDisable() {
    // These two are made in Show, not on enabling, so only another Show brings them back.
    adLoaded = {};
    adHidden = {};
}

void ShopDialog::CheckVideoItemLater() {
    StartRoutine(CheckAfterEndOfFrame(*this));
}

void ShopDialog::OnRewardedVideoClicked() {
    // The debt is recorded before the video starts, so the completed handler finds it there to
    // pay.
    DataManager::SetItemPendingDelivery(ResourceItem::Coin,
                                        RCManager::GetInt("rewarded_video_coins_number", 0), VIDEO_PURPOSE);
    rewardedVideoButton->OnRewardedVideoWatchPressed();
}

void ShopDialog::OnRewardedAdCompletedHandler() {
    DataManager::DeliverAllPendingItems();
}

void ShopDialog::OnRewardedAdInterruptedHandler() {
    DataManager::ResetItemPendingDelivery(ResourceItem::Coin);
}

void ShopDialog::OnRateItemClicked() {
    // Both flags are set before the store opens, as the app may be put aside or stopped while the
    // player is there.
    DataManager::SetUserWaitForGiftCoins(true);
    DataManager::SetUserRatedApp(true);
    RateHelper::OpenStore();
    RateHelper::ReportUserRatedApp("shop");
    // The row goes away after the delay, and the panel must then be laid out again to close the
    // gap.
    Invoke("HideRateItem", RATE_ITEM_HIDE_SECONDS, [this] {
        rateItemObject->SetActive(false);
        Relayout();
        DataManager::RewardUserIfNeeded();
    });
}

void ShopDialog::Build(Node& instance) {
    PopupLayout layout(instance);
    const Palette& palette = layout.Style().palette;
    layout.Title(Translate("Titles/Shop"));
    ShopDialog& shop = instance.AddBehaviour<ShopDialog>();
    Button& video = Item(layout, "RewardedVideoItem", shop.rewardedVideoTitle,
                         Translate("Buttons/Watch video"), palette.primary, palette.primaryDeep);
    shop.rewarderVideoObject = video.GetNode().Parent();
    Button& rate = Item(layout, "RateItem", shop.rateTitle, Translate("Buttons/Rate"), palette.accent,
                        palette.accentDeep);
    shop.rateItemObject = rate.GetNode().Parent();
    layout.Skip(CLOSE_GAP);
    Button& close = layout.WideButton("Close", Translate("Buttons/Close"), false);
    // Relayout stacks from here, so this has to be read while the video row still sits where the
    // layout put it.
    shop.itemsTop = shop.rewarderVideoObject->Transform().anchoredPosition.y;
    shop.closeRow = close.GetNode().Parent();
    shop.panel = &layout.Panel();
    shop.shadow = instance.Find("Shadow");

    // Goes on the node that already has the Button, which is where its Awake looks for one.
    RewardedVideoButton& videoButton = video.GetNode().AddBehaviour<RewardedVideoButton>();
    videoButton.placement = std::string(VIDEO_PLACEMENT);
    shop.rewardedVideoButton = &videoButton;
    shop.videoClicked = video.onClick.Subscribe([&shop] { shop.OnRewardedVideoClicked(); });
    shop.videoCompleted =
        videoButton.OnRewardedVideoCompleted.Subscribe([&shop] { shop.OnRewardedAdCompletedHandler(); });
    shop.videoInterrupted =
        videoButton.OnRewardedVideoInterrupted.Subscribe([&shop] { shop.OnRewardedAdInterruptedHandler(); });
    shop.rateClicked = rate.onClick.Subscribe([&shop] { shop.OnRateItemClicked(); });
    shop.closeClicked = close.onClick.Subscribe([&shop] { shop.CloseClick(); });
    layout.Fit();
}

}  // namespace glyphora
