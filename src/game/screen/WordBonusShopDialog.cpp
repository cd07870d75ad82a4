/*
 * Supplies the shared hint shop with the texts, price key and purchase functions for word hints,
 * and refills its labels at each showing.
 */
#include "game/screen/WordBonusShopDialog.h"

#include "data/player/DataManager.h"
#include "engine/node/Node.h"

namespace glyphora {
namespace {

// The base class keeps a reference to this, so it must outlive every dialog; at namespace scope it
// does.
const HintShopKind KIND{
    WordBonusShopDialog::POPUP_NAME,
    "Titles/Word shop",
    "word_bonus_price",
    {"N word", "N less 5 words", "N more 5 words"},
    {&DataManager::Buy1WordBonus, &DataManager::Buy2WordBonus, &DataManager::Buy3WordBonus},
    "W"};

Ref<WordBonusShopDialog>& LastShown() {
    static Ref<WordBonusShopDialog> instance;
    return instance;
}

}  // namespace

WordBonusShopDialog::WordBonusShopDialog() : HintShopDialog(KIND) {}

WordBonusShopDialog* WordBonusShopDialog::Show() {
    WordBonusShopDialog* shop = ShowInternal<WordBonusShopDialog>(POPUP_NAME);
    if (shop == nullptr) {
        return nullptr;
    }
    LastShown() = *shop;
    shop->FillLabels();
    return shop;
}

WordBonusShopDialog* WordBonusShopDialog::Instance() {
    return LastShown().Get();
}

void WordBonusShopDialog::Build(Node& instance) {
    // The behaviour is added first because BuildLayout reads its kind and connects the buttons to
    // it.
    BuildLayout(instance, instance.AddBehaviour<WordBonusShopDialog>());
}

}  // namespace glyphora
