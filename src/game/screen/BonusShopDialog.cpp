/*
 * Sets up the shared hint shop for letter hints: KIND supplies the texts, price key and purchase
 * functions, while HintShopDialog does the layout and labels.
 */
#include "game/screen/BonusShopDialog.h"

#include "data/player/DataManager.h"
#include "engine/node/Node.h"

namespace glyphora {
namespace {

// The three label keys and the three purchase functions are listed in the same order, so keep them
// in step.
const HintShopKind KIND{
    BonusShopDialog::POPUP_NAME,
    "Titles/Letter shop",
    "letter_bonus_price",
    {"N letter", "N less 5 letters", "N more 5 letters"},
    {&DataManager::Buy1LetterBonus, &DataManager::Buy2LetterBonus, &DataManager::Buy3LetterBonus},
    "A"};

Ref<BonusShopDialog>& LastShown() {
    static Ref<BonusShopDialog> instance;
    return instance;
}

}  // namespace

BonusShopDialog::BonusShopDialog() : HintShopDialog(KIND) {}

BonusShopDialog* BonusShopDialog::Show() {
    BonusShopDialog* shop = ShowInternal<BonusShopDialog>(POPUP_NAME);
    if (shop == nullptr) {
        return nullptr;
    }
    LastShown() = *shop;
    // Labels are filled at each showing, not in Build.
    shop->FillLabels();
    return shop;
}

BonusShopDialog* BonusShopDialog::Instance() {
    return LastShown().Get();
}

void BonusShopDialog::Build(Node& instance) {
    BuildLayout(instance, instance.AddBehaviour<BonusShopDialog>());
}

}  // namespace glyphora
