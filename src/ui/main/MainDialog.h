#pragma once

#include <string_view>

#include "engine/event/Subscription.h"
#include "engine/routine/Routine.h"
#include "ui/base/BaseDialog.h"

namespace glyphora {

class ApplicationEvents;
class MainHeader;
class Node;
class PackTilesList;
class ScrollView;
class ViewRegistry;

/// The main screen: the header, the daily-game panel's slot and the recycled pack list in a vertical
/// scroll view. It is the view "Main" of the graph BaseDialog::ControllerName; Show is the way back
/// to it from every other screen. Main thread only.
class MainDialog final : public BaseDialog {
public:
    static constexpr std::string_view VIEW_NAME = "Main";

    /// The live main screen (the last one built), or null.
    static MainDialog* Instance();

    /// The main scene's entry point: builds the main screen, stretched over `parent` (a node under a
    /// Canvas), registers it with `views` as the view VIEW_NAME of the category Category and adds the
    /// graph node VIEW_NAME that shows it, and makes it the Instance. It stays hidden until the first
    /// Show or InitShow. The pack tiles use the templates RegisterMainScreenTemplates registers; the
    /// daily panel comes from MainScreenHooks::buildDailyPanel. `application` must outlive the screen.
    static MainDialog& Build(Node& parent, ViewRegistry& views, ApplicationEvents& application);

    /// Hides the banner ad, then InitShow on the Instance (nothing without one).
    static void Show(bool snap);
    /// Moves the view graph to this screen and refreshes it: packs unlocked and tiles re-applied, a
    /// scroll to the last unlocked pack when `snap`, the daily panel, the tutorial that is due or the
    /// rating offer, then the rewards owed to the player.
    void InitShow(bool snap);

    void OpenSettings();
    void OpenShop();

    Node* dailyGameView = nullptr;
    PackTilesList* packTiles = nullptr;
    ScrollView* scrollRect = nullptr;
    MainHeader* header = nullptr;

    /// Scrolls so that catalogue pack `index` stands a little below the top of the list.
    void ScrollToPack(int index);

private:
    Routine SnapAfterFrame();
    Routine StartTutorialAfterFrame();
    void StartMainScreenTutorial();

    Subscription applicationPause;
};

}  // namespace glyphora
