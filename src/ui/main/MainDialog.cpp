/*
 * Builds the main screen and refreshes it whenever the player comes back to it. Build stacks the
 * background, header, daily slot and scrolling pack list, then registers the screen as a view and
 * a graph node under VIEW_NAME, the name InitShow later uses to show it. InitShow brings the packs
 * and tiles up to date before anything that relies on them, and leaves scrolling and the tutorial
 * to routines that run at the end of the frame.
 */
#include "ui/main/MainDialog.h"

#include <algorithm>
#include <string>

#include "data/packs/PacksDataManager.h"
#include "data/player/DataManager.h"
#include "data/ports/CrashReporter.h"
#include "engine/log/Log.h"
#include "engine/node/Node.h"
#include "engine/node/World.h"
#include "engine/routine/Waits.h"
#include "engine/style/Style.h"
#include "engine/time/ApplicationEvents.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "engine/views/ViewRegistry.h"
#include "ui/main/MainHeader.h"
#include "ui/main/MainScreenHooks.h"
#include "ui/main/PackTile.h"
#include "ui/main/PackTileTemplates.h"
#include "ui/main/PackTilesList.h"
#include "ui/popups/PopupLayout.h"
#include "ui/popups/RateDialog.h"
#include "ui/popups/SettingsDialog.h"

namespace glyphora {
namespace {

constexpr float LIST_MARGIN = 20.0f;

// Building another screen replaces the reference, so Show and Instance then work on the newer one.
Ref<MainDialog>& Live() {
    static Ref<MainDialog> instance;
    return instance;
}

// A node across the parent's width from `topInset` below its top to its bottom.
Node& BelowTop(Node& parent, std::string name, float topInset, float height = -1.0f) {
    // Anchor y 0 is the top edge and y grows downwards. A negative height stretches the node: in a
    // parent 800 high with an inset of 84 it gets 800 - 84 = 716 and ends at the parent's bottom.
    // A height of 0 does not stretch; it gives an empty band.
    Node& node = parent.GetWorld().CreateNode(std::move(name), &parent);
    RectTransform& transform = node.Transform();
    transform.anchorMin = {0, 0};
    transform.anchorMax = {1, height < 0 ? 1.0f : 0.0f};
    transform.pivot = {0.5f, 0};
    transform.anchoredPosition = {0, topInset};
    transform.sizeDelta = {0, height < 0 ? -topInset : height};
    return node;
}

}  // namespace

MainDialog* MainDialog::Instance() {
    return Live().Get();
}

MainDialog& MainDialog::Build(Node& parent, ViewRegistry& views, ApplicationEvents& application) {
    const StyleSheet style;
    World& world = parent.GetWorld();
    Node& screen = FillingNode(parent, std::string(VIEW_NAME));
    // Behind everything: the warm paper of the game's screens.
    AddFill(FillingNode(screen, "Background"), style.palette.background, 0).raycastTarget = false;

    MainDialog& dialog = screen.AddBehaviour<MainDialog>();
    dialog.header = &MainHeader::Build(screen);

    const MainScreenHooks& hooks = MainScreenHooks::Get();
    // Without a daily panel the slot still exists with height 0, so dailyGameView is set either
    // way and the list starts right below the header.
    const float slotHeight = hooks.buildDailyPanel ? MainScreenHooks::DAILY_PANEL_HEIGHT : 0.0f;
    Node& slot = BelowTop(screen, "DailyGame", MainHeader::HEIGHT, slotHeight);
    // The node is stretched across the width, so a negative size insets it: -40 in all, 20 on
    // either side.
    slot.Transform().sizeDelta.x = -2 * LIST_MARGIN;
    dialog.dailyGameView = &slot;
    if (hooks.buildDailyPanel) {
        hooks.buildDailyPanel(slot);
    }

    // The viewport keeps the full width and the content is inset instead, so drags that start in
    // the side margins also scroll the list.
    Node& viewport = BelowTop(screen, "PackList", MainHeader::HEIGHT + slotHeight);
    viewport.AddBehaviour<RectMask>();
    // Transparent, but it catches the drags that start between the tiles.
    AddFill(viewport, Color{0, 0, 0, 0}, 0);
    Node& content = world.CreateNode("Content", &viewport);
    RectTransform& contentTransform = content.Transform();
    contentTransform.anchorMin = {0, 0};
    contentTransform.anchorMax = {1, 0};
    // With its anchors and pivot at the top, the content grows downwards from the top of the
    // viewport.
    contentTransform.pivot = {0.5f, 0};
    contentTransform.anchoredPosition = {0, 0};
    contentTransform.sizeDelta = {-2 * LIST_MARGIN, 0};
    ScrollView& scroll = viewport.AddBehaviour<ScrollView>();
    scroll.content = content;
    PackTilesList& list = content.AddBehaviour<PackTilesList>();
    list.defaultPackTile = std::string(PackTileTemplates::DEFAULT_TILE);
    list.timedPackTile = std::string(PackTileTemplates::TIMED_TILE);
    list.scrollView = scroll;
    dialog.packTiles = &list;
    dialog.scrollRect = &scroll;

    // The handler captures nothing, so it runs on every resume whether or not the screen is
    // showing.
    dialog.applicationPause = application.applicationPause.Subscribe([](bool paused) {
        if (!paused) {
            DataManager::RewardUserIfNeeded();
        }
    });
    Live() = dialog;
    views.Add(screen, dialog.Category, std::string(VIEW_NAME));
    views.Graph(ControllerName)
        .AddNode(std::string(VIEW_NAME), {ViewId{dialog.Category, std::string(VIEW_NAME)}});
    return dialog;
}

void MainDialog::Show(bool snap) {
    // The banner is hidden even when no main screen has been built.
    if (const auto& hideBanner = MainScreenHooks::Get().hideBanner) {
        hideBanner();
    }
    if (MainDialog* dialog = Instance()) {
        dialog->InitShow(snap);
    }
}

void MainDialog::InitShow(bool snap) {
    ShowInternal(VIEW_NAME);
    // Unlocking comes before the tiles are updated, so that they are filled from the current
    // state.
    PacksDataManager::InitUnlockedPacks();
    if (packTiles != nullptr) {
        packTiles->UpdatePackTiles();
    }
    // Read after ShowInternal, which may have just activated the screen. Routines are started only
    // if the screen is live.
    const bool live = IsActiveAndEnabled();
    if (snap && live) {
        StartRoutine(SnapAfterFrame());
    }
    const MainScreenHooks& hooks = MainScreenHooks::Get();
    if (hooks.refreshDailyPanel) {
        hooks.refreshDailyPanel();
    }
    // One branch at most runs: the first tutorial, the main screen's tutorial or the rating offer.
    // A tutorial that is due but cannot start, for lack of packs, a hook or a live screen, still
    // keeps the rating offer away.
    if (hooks.firstTutorialDue && hooks.firstTutorialDue()) {
        const std::vector<PackData>& packs = PacksDataManager::Instance().Packs();
        if (!packs.empty() && hooks.openGame) {
            hooks.openGame(packs.front().Id, true);
        }
    } else if (hooks.mainScreenTutorialDue && hooks.mainScreenTutorialDue()) {
        if (live) {
            StartRoutine(StartTutorialAfterFrame());
        }
    } else {
        RateDialog::ShowIfNeed();
    }
    // Outside the branches above, so rewards and pending items are handled whichever of them ran.
    DataManager::RewardUserIfNeeded();
    DataManager::DeliverAllPendingItems();
}

void MainDialog::OpenSettings() {
    SettingsDialog::Show();
}

void MainDialog::OpenShop() {
    if (header != nullptr) {
        header->OpenShop();
    }
}

void MainDialog::ScrollToPack(int index) {
    const int32_t packs = PacksDataManager::PacksNumber();
    // Both the pack count and the content height are divisors below. Content that has not been
    // laid out yet has no height, and the call then does nothing.
    if (scrollRect == nullptr || packs <= 0 || scrollRect->ContentHeight() <= 0.0f) {
        return;
    }
    // Aims three packs above the wanted one, so indexes 0 to 3 end at the top after the clamp.
    // With 20 packs, index 10, a viewport of 700 and content of 2800: a = 7 / 20 = 0.35, share =
    // 0.25, p = 0.35 + 0.25 * 0.35 * 0.95 = 0.433, and the position set is 0.567. The share term
    // makes up for the scroll range being shorter than the content by one viewport.
    const float a = static_cast<float>(index - 3) / static_cast<float>(packs);
    const float share = scrollRect->ViewportHeight() / scrollRect->ContentHeight();
    const float p = std::clamp(a + share * a * 0.95f, 0.0f, 1.0f);
    // The scroll view counts from the bottom, with 1 at the top, while p counts from the top.
    scrollRect->SetNormalizedPosition(1.0f - p);
}

Routine MainDialog::SnapAfterFrame() {
    // Waits so that the tiles InitShow has just updated can be laid out before their heights are
    // read.
    co_await WaitForEndOfFrame();
    ScrollToPack(PacksDataManager::LastUnlockedPackIndex());
}

Routine MainDialog::StartTutorialAfterFrame() {
    co_await WaitForEndOfFrame();
    StartMainScreenTutorial();
}

void MainDialog::StartMainScreenTutorial() {
    const std::string id = PacksDataManager::LastUnlockedPackId();
    const std::vector<PackTile*> tiles =
        packTiles != nullptr ? packTiles->PackTiles() : std::vector<PackTile*>{};
    const auto found =
        std::find_if(tiles.begin(), tiles.end(), [&](const PackTile* tile) { return tile->PackId() == id; });
    const MainScreenHooks& hooks = MainScreenHooks::Get();
    // Scrolling is switched back on here, so a tutorial that cannot start does not leave the list
    // locked. A missing tile is also reported, with the number of tiles; a missing hook is passed
    // over quietly.
    if (found == tiles.end() || !hooks.showMainScreenTutorial) {
        if (scrollRect != nullptr) {
            scrollRect->vertical = true;
        }
        if (found == tiles.end()) {
            const std::string report = "ShowMainScreenTutorial. pack tile with id " + id +
                                       " is null. PackTiles length: " + std::to_string(tiles.size());
            Log::Warning(report);
            if (hooks.crashReporter != nullptr) {
                hooks.crashReporter->LogException(report);
            }
        }
        return;
    }
    if (scrollRect != nullptr) {
        // Locked so that the tile being explained cannot be dragged away; the callback passed to
        // the tutorial unlocks it.
        scrollRect->vertical = false;
    }
    // The callback may run much later, so it holds a Ref and checks it instead of keeping a raw
    // pointer to a view that may be gone.
    Ref<ScrollView> scroll = scrollRect != nullptr ? Ref<ScrollView>(*scrollRect) : Ref<ScrollView>();
    hooks.showMainScreenTutorial(**found, [scroll] {
        if (ScrollView* view = scroll.Get()) {
            view->vertical = true;
        }
    });
}

}  // namespace glyphora
