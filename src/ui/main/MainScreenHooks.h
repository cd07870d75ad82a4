#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace glyphora {

class CrashReporter;
class Node;
class PackTile;

/// Where the main screen reaches the screens and services that are built elsewhere: the game screen,
/// the shop, the banner ad, the tutorials, the daily panel and the sounds. The composition root fills
/// what exists; an empty hook does nothing (a query answers false), so the main screen works alone.
/// Main thread only.
struct MainScreenHooks {
    /// Opens the game screen on a pack (GameDialog::Show(packId, preClearCells)).
    std::function<void(const std::string& packId, bool preClearCells)> openGame;
    /// Opens the coin shop (ShopDialog::Show()).
    std::function<void()> openShop;
    /// Hides the banner ad before the main screen shows.
    std::function<void()> hideBanner;
    /// FirstTutorial::NeedShowOnFirstStart.
    std::function<bool()> firstTutorialDue;
    /// MainScreenTutorial::NeedShowOnFirstStart.
    std::function<bool()> mainScreenTutorialDue;
    /// MainScreenTutorial::Show(tile, onComplete): `onComplete` runs when the tutorial is over.
    std::function<void(PackTile& tile, std::function<void()> onComplete)> showMainScreenTutorial;
    /// Builds the daily-game panel into its slot on the main screen (the slot is DAILY_PANEL_HEIGHT
    /// tall); without it the slot takes no room.
    std::function<void(Node& slot)> buildDailyPanel;
    /// Asks the daily-game panel to refresh (DailyGameView::RequestUpdate), at every showing.
    std::function<void()> refreshDailyPanel;
    /// Plays a sound effect by its name in the sound list.
    std::function<void(std::string_view sound)> playSound;
    /// Takes the main screen's non-fatal reports; none: they are only logged.
    CrashReporter* crashReporter = nullptr;

    /// The daily panel's height (DailyGameView); the pack list keeps its own gap below.
    static constexpr float DAILY_PANEL_HEIGHT = 206.0f;

    /// Replaces the installed hooks.
    static void Install(MainScreenHooks hooks);
    /// Back to empty hooks (tests, shutdown).
    static void Reset();
    static const MainScreenHooks& Get();
};

}  // namespace glyphora
