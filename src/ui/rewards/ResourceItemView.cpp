/*
 * Chooses what a hint button displays and handles buying a hint with coins. Quantity and Price
 * look up the item's figures, Refresh picks a state from them, and SetState switches the
 * containers to match. SetLocked overrides this choice, since Refresh leaves a locked view alone.
 */
#include "ui/rewards/ResourceItemView.h"

#include <limits>
#include <string>

#include "config/RCManager.h"
#include "data/player/DataManager.h"
#include "engine/node/Node.h"
#include "engine/ui/Label.h"
#include "ui/rewards/ShopDialog.h"

namespace glyphora {
namespace {

void SetShown(Node* container, bool shown) {
    if (container != nullptr) {
        container->SetActive(shown);
    }
}

}  // namespace

int32_t ResourceItemView::Quantity() const {
    switch (resourceItem) {
        case ResourceItem::Word:
            return DataManager::WordBonusAmount();
        case ResourceItem::Letter:
            return DataManager::LetterBonusAmount();
        default:
            return 0;
    }
}

int32_t ResourceItemView::Price() const {
    switch (resourceItem) {
        case ResourceItem::Word:
            return RCManager::GetInt("word_bonus_price", 0);
        case ResourceItem::Letter:
            return RCManager::GetInt("letter_bonus_price", 0);
        default:
            // The largest int keeps the coin check in OnClick failing for any smaller balance, so
            // an item without a price is not sold.
            return std::numeric_limits<int32_t>::max();
    }
}

void ResourceItemView::SetState(ViewState value) {
    state = value;
    // Everything is reset first, so the cases below only switch what differs; None leaves just
    // availableContainer showing.
    SetShown(activatedContainer, false);
    SetShown(lockedContainer, false);
    SetShown(priceContainer, false);
    SetShown(quantityContainer, false);
    SetShown(availableContainer, true);
    switch (value) {
        case ViewState::Activated:
            SetShown(activatedContainer, true);
            break;
        case ViewState::Available:
            SetShown(quantityContainer, true);
            break;
        case ViewState::NotAvailable:
            SetShown(priceContainer, true);
            break;
        case ViewState::Locked:
            SetShown(availableContainer, false);
            SetShown(lockedContainer, true);
            break;
        case ViewState::None:
            break;
    }
}

void ResourceItemView::Refresh(bool resetActivated) {
    if (state == ViewState::Locked) {
        return;
    }
    const int32_t quantity = Quantity();
    // An activated hint survives a stock change from 3 to 2, but not one to 0, which falls through
    // to the price.
    if (quantity > 0 && state == ViewState::Activated && !resetActivated) {
        return;
    }
    if (quantity > 0) {
        SetState(ViewState::Available);
        if (quantityText != nullptr) {
            quantityText->text = std::to_string(quantity);
        }
    } else {
        SetState(ViewState::NotAvailable);
        if (priceText != nullptr) {
            priceText->text = std::to_string(Price());
        }
    }
}

void ResourceItemView::OnEnable() {
    // Clears an activation left from before the view was disabled and catches up on stock changes
    // missed meanwhile.
    Refresh(true);
    Event<>& stock = resourceItem == ResourceItem::Word ? DataManager::WordHintAmountChangedEvent
                                                        : DataManager::LetterAmountChangedEvent;
    stockChanged = stock.Subscribe([this] { Refresh(false); });
}

void ResourceItemView::OnDisable() {
    stockChanged = {};
}

void ResourceItemView::SetLocked(bool value) {
    // Unlocking goes through None because Refresh returns at once while the state is Locked; from
    // None it picks stock or price.
    state = value ? ViewState::Locked : ViewState::None;
    SetState(state);
    Refresh(false);
}

void ResourceItemView::OnClick() {
    if (state == ViewState::Locked) {
        return;
    }
    if (Quantity() == 0) {
        const int32_t price = Price();
        if (DataManager::Coins() < price) {
            ShopDialog::Show();
            return;
        }
        // The payment and the hint land together: a stop between them would keep the coins and no hint.
        DataManager::RunInTransaction([&] {
            DataManager::ChangeQuantity(ResourceItem::Coin, -price, "buy_" + ResourceItemName(resourceItem));
            DataManager::ChangeQuantity(resourceItem, 1, "buy_from_riv_" + std::to_string(price));
        });
    }
    // A second press takes the activation back. With useAtOnce set, a press on a view that is not
    // activated leaves the state as it is here.
    if (state == ViewState::Activated) {
        Refresh(true);
    } else if (!useAtOnce) {
        SetState(ViewState::Activated);
    }
}

}  // namespace glyphora
