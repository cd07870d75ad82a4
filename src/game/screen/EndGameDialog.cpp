/*
 * Shows the result of a solved pack level and leads on from it. Build lays out the popup and
 * records the row places and panel height that Arrange later works from, so it has to run before a
 * showing. Show expects the pack's progress to count the solved level already; it fills the texts
 * and the moon, then leaves the layout to Arrange. Next and Restart open a level while the pack
 * has one left and otherwise go through LeaveForCompletion, which keeps the popup up for a moment
 * longer.
 */
#include "game/screen/EndGameDialog.h"

#include <algorithm>

#include "data/packs/PacksDataManager.h"
#include "engine/localization/Localization.h"
#include "engine/node/Node.h"
#include "engine/random/GlobalRandom.h"
#include "engine/text/CaseMapping.h"
#include "engine/text/Utf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/screen/GameAds.h"
#include "game/screen/GameDialog.h"
#include "game/screen/GameNavigation.h"
#include "game/screen/MoonProgress.h"
#include "services/ads/FirebaseAdBanner.h"
#include "services/ads/PromoBannerSpace.h"
#include "services/social/SocialTexts.h"
#include "ui/popups/PopupLayout.h"

namespace glyphora {
namespace {

constexpr float MOON_SIZE = 128.0f;

Ref<EndGameDialog>& LastShown() {
    static Ref<EndGameDialog> instance;
    return instance;
}

// Upper-casing depends on the language (Turkish pairs i with a dotted capital), so the key word is
// mapped with this code; without a localization "en" stands in.
std::string LanguageCode() {
    const Localization* localization = Localization::Instance();
    return localization != nullptr ? localization->CurrentLanguageCode() : std::string("en");
}

}  // namespace

std::string EndGameDialog::RandomCompliment() {
    const Localization* localization = Localization::Instance();
    if (localization == nullptr) {
        return {};
    }
    std::vector<std::string> compliments = localization->GetTranslationsOfCategory("Compliments");
    // Untranslated terms go before the draw, so an empty text can't be picked and the remaining
    // ones keep equal chances.
    std::erase_if(compliments, [](const std::string& text) { return text.empty(); });
    // Covers both a category without terms and one whose texts were all empty; the draw below
    // needs at least one entry.
    if (compliments.empty()) {
        return {};
    }
    return compliments[static_cast<std::size_t>(
        GlobalRandom::Range(static_cast<int32_t>(compliments.size())))];
}

EndGameDialog* EndGameDialog::Show(std::string_view packId, std::u16string_view packWord) {
    EndGameDialog* dialog = ShowInternal<EndGameDialog>(POPUP_NAME);
    // The previous showing stays the one Instance returns when this one fails.
    if (dialog == nullptr) {
        return nullptr;
    }
    LastShown() = *dialog;
    dialog->_packId = std::string(packId);
    const PackData* pack = PacksDataManager::GetPack(packId);
    const int32_t solved = pack != nullptr ? pack->CurrentLevel : 0;
    const int32_t levels = pack != nullptr ? pack->LevelsAmount : 0;
    dialog->title->text = TranslatedTerm("Level M from N", solved, levels);
    // A pack without levels divides by 1 instead of 0.
    const float total = levels > 0 ? static_cast<float>(levels) : 1.0f;
    // The moon starts where it stood before this level and grows a second later: with 5 of 20
    // levels solved it is set to 4/20 = 0.2 and then moves to 5/20 = 0.25.
    dialog->moon->SetProgressForce(static_cast<float>(solved - 1) / total);
    // A growth still pending from an earlier showing would move the moon to that level's value.
    dialog->CancelInvoke("GrowMoon");
    MoonProgress* moon = dialog->moon;
    dialog->Invoke("GrowMoon", MOON_DELAY_SECONDS,
                   [moon, solved, total] { moon->SetProgress(static_cast<float>(solved) / total); });
    dialog->message1->text = RandomCompliment();
    const bool hasKeyWord = !packWord.empty();
    dialog->message2->text = hasKeyWord
                                 ? TranslatedTerm("Key word W", ToUtf8(ToUpperCase(packWord, LanguageCode())))
                                 : std::string();
    // This switches only the chip; Arrange closes the gap its row would leave.
    dialog->keyWord->SetActive(hasKeyWord);
    // Global level 13 gives 13 % 5 = 3 and shows the card, 14 gives 4 and does not.
    const bool promo = PacksDataManager::GetPackIndex(packId) != 0 &&
                       PacksDataManager::GetLastAvailableGlobalLevelNumberOfPack(packId) % 5 == 3;
    dialog->Arrange(hasKeyWord, promo);
    return dialog;
}

// Rows and panel are placed from the values recorded in Build, not from their current ones, so
// repeated showings with and without a key word don't add up.
void EndGameDialog::Arrange(bool hasKeyWord, bool promo) {
    // The height to take out is the row itself plus the gap that follows it. Since y grows
    // downwards here, subtracting it moves the lower rows up.
    const float closed = hasKeyWord ? 0.0f : keyWordRow->Transform().sizeDelta.y + StyleSheet{}.spacing.m;
    for (auto& [row, y] : belowKeyWord) {
        row->Transform().anchoredPosition.y = y - closed;
    }
    // Relies on the nesting made in Build: the banner sits directly under the promo card, and the
    // card directly under the panel.
    Node& promoRow = *customBanner->GetNode().Parent();
    promoRow.SetActive(promo);
    Node& panel = *promoRow.Parent();
    panel.Transform().sizeDelta.y = panelHeight - closed;
    // Half the space the card adds: a card 100 high with its gap of 16 would raise the panel by
    // 58.
    const float lift = promo ? -(PROMO_GAP + PromoBannerSpace::HEIGHT) / 2 : 0.0f;
    if (Node* shadow = GetNode().Find("Shadow")) {
        shadow->Transform().sizeDelta.y = panelHeight - closed;
        // The shadow moves by the panel's change, so it keeps its offset. This must come before
        // the panel is moved below: with the panel still at -58 and a lift of -58 the shadow stays
        // put.
        shadow->Transform().anchoredPosition.y += lift - panel.Transform().anchoredPosition.y;
    }
    panel.Transform().anchoredPosition.y = lift;
}

EndGameDialog* EndGameDialog::Instance() {
    return LastShown().Get();
}

void EndGameDialog::OnNextClick() {
    // The solved level is already counted, so right after the last one the pack reads as
    // completed.
    if (PacksDataManager::IsCompletedPack(_packId)) {
        LeaveForCompletion();
        return;
    }
    HideInternal();
    GameDialog::Show(_packId, false);
    GameAdRules::InterstitialCheck(_packId);
}

void EndGameDialog::OnRestartClick() {
    // After the pack's last level there is no level left to restart.
    if (PacksDataManager::IsCompletedPack(_packId)) {
        LeaveForCompletion();
        return;
    }
    HideInternal();
    GameDialog::Show(_packId, false);
    GameAdRules::InterstitialCheck(_packId);
}

// Unlike the other two buttons, this goes to the main screen even when the pack is completed.
void EndGameDialog::OnHomeClick() {
    HideInternal();
    GameNavigation::ShowMain();
    GameAdRules::InterstitialCheck(_packId);
}

void EndGameDialog::LeaveForCompletion() {
    GameNavigation::ShowCompletePack(_packId);
    // Another tap during the wait must not schedule a second hide.
    if (!IsInvoking("HideForCompletion")) {
        Invoke("HideForCompletion", COMPLETE_PACK_HIDE_SECONDS, [this] { HideInternal(); });
    }
    GameAdRules::HideBanner();
}

void EndGameDialog::Build(Node& instance) {
    PopupLayout layout(instance);
    const StyleSheet& style = layout.Style();
    Label& title = layout.Title("");
    Node& moonRow = layout.Row("Moon", MOON_SIZE);
    MoonProgress& moon = MoonProgress::Build(
        PinnedNode(moonRow, "MoonProgress", {0.5f, 0.5f}, {}, {MOON_SIZE, MOON_SIZE}), style);
    Label& compliment = AddText(layout.Row("Compliment", 40), "", style.type.heading, style.palette.primary);
    compliment.font.size = 30.0f;
    compliment.font.weight = FontWeight::ExtraBold;
    // The key word sits on a chip in the word colours' teal; the row is left empty without one.
    Node& keyRow = layout.Row("KeyWord", 44);
    Node& chip = PinnedNode(keyRow, "Chip", {0.5f, 0.5f}, {}, {layout.InnerWidth() - 40, 44});
    AddFill(chip, style.palette.accent, 22.0f).raycastTarget = false;
    Label& keyText = AddText(FillingNode(chip, "Text"), "", style.type.button, style.palette.textOnColor);
    keyText.font.size = 19.0f;
    keyText.autoSize = true;
    layout.Skip(8);
    Button& next = layout.WideButton("Next", Translate("Buttons/Next"), true);
    auto [restart, home] = layout.ButtonPair("Restart", Translate("Buttons/Restart"), false, "Home",
                                             Translate("Buttons/Home"), false);
    // Row places and the panel height are read further down, after this call, so they are the
    // fitted ones.
    layout.Fit();
    // The promo card hangs below the panel (its lower edge is its pivot), so the panel keeps its size
    // whether or not one shows.
    Node& promo =
        PinnedNode(layout.Panel(), "Promo", {0.5f, 1.0f}, {0.0f, PROMO_GAP + PromoBannerSpace::HEIGHT},
                   {PopupLayout::PANEL_WIDTH, PromoBannerSpace::HEIGHT});
    promo.SetActive(false);
    FirebaseAdBanner& banner = PromoBannerSpace::Build(promo, PROMO_PLACEMENT, style);

    EndGameDialog& dialog = instance.AddBehaviour<EndGameDialog>();
    dialog.title = &title;
    dialog.moon = &moon;
    dialog.message1 = &compliment;
    dialog.message2 = &keyText;
    dialog.keyWord = &chip;
    dialog.keyWordRow = &keyRow;
    // The names must match the rows the layout made for the buttons above; a row not found is left
    // out and stays in place when the key word's row closes.
    for (const char* row : {"NextRow", "RestartHomeRow"}) {
        if (Node* node = layout.Panel().Find(row)) {
            dialog.belowKeyWord.emplace_back(node, node->Transform().anchoredPosition.y);
        }
    }
    dialog.panelHeight = layout.Panel().Transform().sizeDelta.y;
    dialog.customBanner = &banner;
    dialog.clicks[0] = next.onClick.Subscribe([&dialog] { dialog.OnNextClick(); });
    dialog.clicks[1] = restart->onClick.Subscribe([&dialog] { dialog.OnRestartClick(); });
    dialog.clicks[2] = home->onClick.Subscribe([&dialog] { dialog.OnHomeClick(); });
}

}  // namespace glyphora
