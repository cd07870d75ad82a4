/*
 * Builds the daily panel from nodes in code and keeps its message line in step with the player's
 * rank. Build lays out the card, badge and buttons, then hands the two changing labels to the
 * behaviour; Start writes the date and makes the first rank request. Register leaves a callback
 * with the manager, and the answer comes back through UpdateMessageText. One flag links these
 * steps: it is raised before the request and lowered by the answer, and RequestUpdate does nothing
 * while it is up.
 */
#include "game/daily/DailyGameView.h"

#include <chrono>
#include <string>

#include "engine/node/Node.h"
#include "engine/node/Ref.h"
#include "engine/node/World.h"
#include "engine/style/Style.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/daily/DailyGameManager.h"
#include "ui/base/DialogHost.h"
#include "ui/popups/PopupLayout.h"

namespace glyphora {
namespace {

constexpr float WIDTH = 492.0f;
constexpr float HEIGHT = 206.0f;
constexpr float BUTTON_DEPTH = 5.0f;

Button& PanelButton(Node& parent, std::string name, std::string caption, Color face, Color edge, Vec2 anchor,
                    float width, const StyleSheet& style) {
    Node& node = PinnedNode(parent, std::move(name), anchor, {0, 0}, {width, style.spacing.buttonHeight});
    Image& image = AddFill(node, face, style.radii.button);
    image.edgeColor = edge;
    image.edgeDepth = BUTTON_DEPTH;
    Node& text = FillingNode(node, "Caption");
    // The edge takes 5 units of the button's height, so the caption loses those 5 and moves by
    // half of them, 2.5. It then centres on the face alone, not on face and edge together.
    text.Transform().sizeDelta = {0, -BUTTON_DEPTH};
    text.Transform().anchoredPosition = {0, -BUTTON_DEPTH * 0.5f};
    AddText(text, std::move(caption), style.type.button, style.palette.textOnColor).autoSize = true;
    return node.AddBehaviour<Button>();
}

}  // namespace

DailyGameView& DailyGameView::Build(Node& node) {
    const StyleSheet style;
    const Palette& palette = style.palette;
    node.Transform().sizeDelta = {WIDTH, HEIGHT};
    // Same size as the card but shifted by 6 units, so only a strip of it shows. It is made before
    // the card in order to lie behind it.
    Node& shadow = PinnedNode(node, "Shadow", {0.5f, 0.5f}, {0, 6}, {WIDTH, HEIGHT});
    AddFill(shadow, palette.shadow, style.radii.tile).raycastTarget = false;
    Node& card = PinnedNode(node, "Card", {0.5f, 0.5f}, {}, {WIDTH, HEIGHT});
    AddFill(card, palette.surface, style.radii.tile);
    const float inner = WIDTH - 2 * style.spacing.l;

    // A calendar badge beside the title marks the panel as the day's game.
    Node& badge = PinnedNode(card, "Badge", {0, 0}, {style.spacing.l, style.spacing.l}, {52, 52});
    Image& badgeFace = AddFill(badge, palette.coin, 16);
    badgeFace.edgeColor = palette.coinDeep;
    badgeFace.edgeDepth = 4;
    badgeFace.raycastTarget = false;
    Label& day = AddText(FillingNode(badge, "Day"), "", Font{FontWeight::ExtraBold, 22}, palette.text);

    // The text begins one gap after the 52-unit badge, and the same 52 and gap come off its width,
    // so it ends at the card's right padding: l + 52 + m + (inner - 52 - m) = WIDTH - l.
    Node& titleNode =
        PinnedNode(card, "Title", {0, 0}, {style.spacing.l + 52 + style.spacing.m, style.spacing.l - 4},
                   {inner - 52 - style.spacing.m, 34});
    Label& title =
        AddText(titleNode, Translate("Titles/Daily game"), Font{FontWeight::ExtraBold, 26}, palette.text);
    title.options.horizontal = HorizontalAlign::Left;
    // Starts exactly where the title ends: l - 4 plus the title's height of 34 gives l + 30. The
    // two rows must be changed together.
    Node& messageNode =
        PinnedNode(card, "Message", {0, 0}, {style.spacing.l + 52 + style.spacing.m, style.spacing.l + 30},
                   {inner - 52 - style.spacing.m, 50});
    Label& message = AddText(messageNode, "", style.type.body, palette.textMuted, true);
    message.options.horizontal = HorizontalAlign::Left;

    Node& buttons =
        PinnedNode(card, "Buttons", {0.5f, 1}, {0, -style.spacing.l}, {inner, style.spacing.buttonHeight});
    // Two halves and one gap fill the row exactly: an inner width of 460 with a gap of 12 would
    // give 224 for each button.
    const float half = (inner - style.spacing.m) * 0.5f;
    Button& play = PanelButton(buttons, "Play", Translate("Buttons/Play"), palette.primary,
                               palette.primaryDeep, {0, 0.5f}, half, style);
    Button& leaderboard = PanelButton(buttons, "Leaderboard", Translate("Buttons/Leaderboard"),
                                      palette.accent, palette.accentDeep, {1, 0.5f}, half, style);

    DailyGameView& view = node.AddBehaviour<DailyGameView>();
    // Start writes through both label pointers without a check, so they have to be set before it
    // runs.
    view.message = &message;
    view.dayOfMonth = &day;
    view.playClicked = play.onClick.Subscribe([&view] { view.OnPlayDailyGameClick(); });
    view.leaderboardClicked = leaderboard.onClick.Subscribe([&view] { view.OnLeaderboardsClick(); });
    return view;
}

void DailyGameView::Start() {
    // The badge shows today's date, as a calendar page would.
    const auto today = std::chrono::floor<std::chrono::days>(GetWorld().GetClock().LocalNow());
    // Flooring to whole days drops the time of day, leaving a value that converts to a calendar
    // date: local 14 March 23:50 becomes 14 March, and the badge reads "14".
    dayOfMonth->text = std::to_string(static_cast<unsigned>(std::chrono::year_month_day(today).day()));
    message->text = Translate("daily game view message placeholder");
    Register();
}

void DailyGameView::RequestUpdate() {
    if (_isInProgress) {
        return;
    }
    Register();
}

void DailyGameView::Register() {
    DailyGameManager* manager = DailyGameManager::Instance();
    // Without a manager the flag stays down, so a later RequestUpdate can try again.
    if (manager == nullptr) {
        return;
    }
    // Raised before the callback is handed over. If the answer came during that call, raising the
    // flag afterwards would leave it up with no answer due, and RequestUpdate would stay blocked.
    _isInProgress = true;
    manager->SetLeaderboardPositionUpdatedCallback([self = Ref<DailyGameView>(*this)](int32_t position) {
        // The panel may be gone when the answer arrives, so it is looked up through the Ref only
        // then.
        if (DailyGameView* view = self.Get()) {
            view->UpdateMessageText(position);
        }
    });
}

void DailyGameView::UpdateMessageText(int32_t position) {
    const bool ranked = position != DailyGameManager::UNKNOWN_LEADER_BORD_POSITION;
    message->text = ranked ? Translate("daily game view message", position)
                           : Translate("daily game view message placeholder");
    // A rank is the player's news, in bold colour; the invitation stays a muted line.
    const StyleSheet style;
    // Colour and weight are set in both cases, so a line that showed a rank turns muted again once
    // the rank is unknown.
    message->color = ranked ? style.palette.primaryDeep : style.palette.textMuted;
    message->font.weight = ranked ? FontWeight::ExtraBold : style.type.body.weight;
    _isInProgress = false;
}

void DailyGameView::OnPlayDailyGameClick() {
    if (DailyGameManager* manager = DailyGameManager::Instance()) {
        manager->OnPlayDailyGameClick();
    }
}

void DailyGameView::OnLeaderboardsClick() {
    if (DailyGameManager* manager = DailyGameManager::Instance()) {
        manager->OnLeaderboardsClick();
    }
}

}  // namespace glyphora
