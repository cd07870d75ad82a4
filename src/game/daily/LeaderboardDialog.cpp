/*
 * Shows the day's scores in a fixed set of rows that are built once and refilled. Show clears the
 * popup first, then loads the player's own entry and, from inside that answer, the top scores, so
 * that one Fill has both. Fill switches rows on or off by the number of scores, marks the player's
 * row and writes the footer. Build creates the rows and stores their nodes and labels in the
 * behaviour, where Fill finds them.
 */
#include "game/daily/LeaderboardDialog.h"

#include <string>

#include "data/time/TimeUtils.h"
#include "engine/node/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/daily/SocialManager.h"
#include "ui/popups/PopupLayout.h"

namespace glyphora {
namespace {

constexpr float ROW_HEIGHT = 36.0f;
constexpr float RANK_WIDTH = 44.0f;
constexpr float TIME_WIDTH = 96.0f;

Ref<LeaderboardDialog>& LastShown() {
    static Ref<LeaderboardDialog> instance;
    return instance;
}

// Milliseconds as the end popup showed them.
std::string TimeText(int64_t milliseconds) {
    // 83450 becomes 83.45 seconds. A float holds whole milliseconds exactly up to 16777216, a
    // little over four and a half hours.
    return TimeUtils::ToString(static_cast<float>(milliseconds) / 1000.0f);
}

}  // namespace

LeaderboardDialog* LeaderboardDialog::Show() {
    LeaderboardDialog* dialog = ShowInternal<LeaderboardDialog>(POPUP_NAME);
    if (dialog == nullptr) {
        return nullptr;
    }
    LastShown() = *dialog;
    // Wipes what an earlier Fill left in the rows while the scores load. It must come before the
    // requests, because they may answer at once and their result would then be wiped.
    dialog->Fill({}, std::nullopt);
    // Two answers make one picture: the player's entry first, then the top rows with it marked.
    SocialManager::LoadCurrentDailyGameScore(
        [self = Ref<LeaderboardDialog>(*dialog)](std::optional<LeaderboardScore> mine) {
            SocialManager::LoadDailyTopScores(ROWS, [self, mine](std::vector<LeaderboardScore> top) {
                // The popup object may be gone after two waits, so the Ref is resolved only here.
                if (LeaderboardDialog* shown = self.Get()) {
                    shown->Fill(top, mine);
                }
            });
        });
    return dialog;
}

LeaderboardDialog* LeaderboardDialog::Instance() {
    return LastShown().Get();
}

void LeaderboardDialog::Fill(const std::vector<LeaderboardScore>& top,
                             const std::optional<LeaderboardScore>& mine) {
    const StyleSheet style;
    for (size_t i = 0; i < rows.size(); ++i) {
        Row& row = rows[i];
        // With 3 scores, rows 0 to 2 are shown and rows 3 to 9 hidden; a hidden row keeps its old
        // texts. Scores beyond the last row are ignored.
        row.node->SetActive(i < top.size());
        if (i >= top.size()) {
            continue;
        }
        const LeaderboardScore& score = top[i];
        // Matched by player id, since names need not be unique. Without an entry of the player's
        // own, no row is marked.
        const bool own = mine && mine->playerId == score.playerId;
        // The player's tint takes precedence over the striping of even and odd rows.
        row.face->color =
            own ? style.palette.coin.WithAlpha(0.35f)
                : (i % 2 == 0 ? style.palette.surfaceSunken.WithAlpha(0.5f) : style.palette.surface);
        row.rank->text = std::to_string(score.rank);
        row.name->text = own ? Translate("Labels/You") : score.playerName;
        row.time->text = TimeText(score.value);
    }
    empty->GetNode().SetActive(top.empty());
    // The rank comes from the player's own entry, not from the list, so a rank of 37 is shown
    // though no row carries it. A rank of 0 or less counts as none.
    footer->text = mine && mine->rank > 0 ? Translate("daily game view message", mine->rank)
                                          : Translate("daily game view message placeholder");
}

void LeaderboardDialog::Build(Node& instance) {
    PopupLayout layout(instance);
    const StyleSheet& style = layout.Style();
    const Palette& palette = style.palette;
    layout.Title(Translate("Buttons/Leaderboard"));
    Node& list = layout.Row("List", ROW_HEIGHT * ROWS);
    // Added before the loop because the loop writes its pointers straight into the behaviour's
    // rows.
    LeaderboardDialog& dialog = instance.AddBehaviour<LeaderboardDialog>();
    const float width = layout.InnerWidth();
    for (int32_t i = 0; i < ROWS; ++i) {
        Row& row = dialog.rows[static_cast<size_t>(i)];
        // Rows sit 36 units apart but are 34 high, which leaves a gap of 2; row 3 starts at 108.
        row.node = &PinnedNode(list, "Row", {0.5f, 0}, {0, ROW_HEIGHT * static_cast<float>(i)},
                               {width, ROW_HEIGHT - 2});
        row.face = &AddFill(*row.node, palette.surface, style.radii.small);
        row.face->raycastTarget = false;
        row.rank = &AddText(PinnedNode(*row.node, "Rank", {0, 0.5f}, {6, 0}, {RANK_WIDTH, ROW_HEIGHT}), "",
                            Font{FontWeight::ExtraBold, 18}, palette.primary);
        // The name starts at 6 + 44 + 6 = 56 and is width - 164 wide, so it ends at width - 108,
        // just where the 96-unit time column with its margin of 12 begins.
        row.name = &AddText(PinnedNode(*row.node, "Name", {0, 0.5f}, {6 + RANK_WIDTH + 6, 0},
                                       {width - RANK_WIDTH - TIME_WIDTH - 24, ROW_HEIGHT}),
                            "", style.type.body, palette.text);
        row.name->options.horizontal = HorizontalAlign::Left;
        row.time = &AddText(PinnedNode(*row.node, "Time", {1, 0.5f}, {-12, 0}, {TIME_WIDTH, ROW_HEIGHT}), "",
                            Font{FontWeight::Bold, 18}, palette.text);
        row.time->options.horizontal = HorizontalAlign::Right;
    }
    dialog.empty =
        &AddText(PinnedNode(list, "Empty", {0.5f, 0.5f}, {}, {width, 60}),
                 Translate("daily game view message placeholder"), style.type.body, palette.textMuted, true);
    dialog.footer = &AddText(layout.Row("Footer", 30), "", Font{FontWeight::Bold, 19}, palette.text);
    layout.Skip(4);
    Button& close = layout.WideButton("Close", Translate("Buttons/Close"), false);
    dialog.closeClicked = close.onClick.Subscribe([&dialog] { dialog.Close(); });
    layout.Fit();
}

}  // namespace glyphora
