#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/event/Subscription.h"
#include "platform/games/GamesService.h"
#include "ui/base/BasePopup.h"

namespace glyphora {

class Image;
class Label;
class Node;

/// The games service's leaderboard screen: today's ten best times, the player's row marked, and the
/// player's rank below. Filled when the service answers. Main thread only.
class LeaderboardDialog final : public BasePopup {
public:
    static constexpr std::string_view POPUP_NAME = "LeaderboardPopup";
    static constexpr int32_t ROWS = 10;

    /// Shows the popup and asks for today's scores; null when it is not registered.
    static LeaderboardDialog* Show();
    /// The object of the last showing; null before the first.
    static LeaderboardDialog* Instance();
    static void Build(Node& instance);

    /// Puts the scores into the rows (at most ROWS) and the player's rank into the footer.
    void Fill(const std::vector<LeaderboardScore>& top, const std::optional<LeaderboardScore>& mine);

    struct Row {
        Node* node = nullptr;
        Image* face = nullptr;
        Label* rank = nullptr;
        Label* name = nullptr;
        Label* time = nullptr;
    };
    std::array<Row, ROWS> rows{};
    Label* empty = nullptr;
    Label* footer = nullptr;

    void Close() { HideInternal(); }

private:
    Subscription closeClicked;
};

}  // namespace glyphora
