#pragma once

#include "data/ports/PlayerDataAnalytics.h"
#include "engine/node/Node.h"
#include "engine/time/Clock.h"
#include "platform/games/LocalGamesService.h"
#include "platform/store/PreferenceStore.h"

#include <filesystem>
#include <memory>
#include <string>

namespace glyphora::cli {

/// The pack the ui-demo's game screen and end popups play.
inline constexpr const char* DEMO_PACK = "demo";

/// A local games service on an in-memory store with a signed-in player and a few times of today.
struct DemoGames {
    DemoGames(const Clock& clock, const std::string& leaderboardId);

    std::unique_ptr<LeaderboardStore> store;
    LeaderboardStore& boards;
    LocalGamesService service;
};

/// A 5 × 5 level of seven snaking words, saved with three of them found, a hinted letter and an extra
/// word, as a player would leave it: the game screen opens it as the level in progress.
void SaveDemoLevel();

/// The catalogue of the current language, the first `completed` packs finished and the next one half
/// played, so the list shows every state of a tile. The player data is the demo's in-memory store.
void LoadDemoCatalogue(const std::filesystem::path& assets, PreferenceStore& store,
                       PlayerDataAnalytics& analytics, int completed);

/// Builds the named panel on a plain screen: the daily panel with a rank, the game screen's daily clock
/// or the timed reward button. False for an unknown name.
bool ShowPanel(const std::string& name, Node& screen);

/// Shows the named popup with sample texts where its caller would give them; false for an unknown name.
bool ShowPopup(const std::string& name);

}  // namespace glyphora::cli
