#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/AnimationSystem.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Canvas.h"
#include "ui/DialogsTestSupport.h"
#include "ui/main/MainDialog.h"
#include "ui/main/MainScreenHooks.h"
#include "ui/main/MainScreenTemplates.h"
#include "ui/main/PackTile.h"
#include "ui/main/PackTilesList.h"

namespace glyphora::test {

/// The main screen over the real dialog framework on a 540 × 960 canvas: its templates and popups
/// registered, animators running, an English table with the main screen's terms, hooks that note the
/// game screens asked for, and a catalogue of `PACKS` packs of 3 to 6 levels whose first
/// `COMPLETED` packs are finished and the next one has one level done (every seventh pack is a
/// time challenge).
class MainScreenTest : public DialogsTest {
protected:
    static constexpr int PACKS = 40;
    static constexpr int COMPLETED = 10;
    static constexpr const char* TERMS = R"({"language": "en", "displayName": "English", "terms": {
        "N percents completed": "{0}% complete",
        "locked pack play clicked title title": "Pack locked",
        "locked pack play clicked title": "Finish the pack before it.",
        "Share message": "Fact: {0} Play: {1}",
        "Share title": "Tell friends"}})";

    MainScreenTest() {
        Localization::Install(std::make_unique<Localization>(
            *store,
            [](std::string_view path) {
                return path == "localization/en.json" ? LocalizationFileRead{true, TERMS, ""}
                                                      : LocalizationFileRead{false, "", "absent"};
            },
            "en"));
        world.SetCanvasRect({0, 0, 540, 960});
        RegisterMainScreenTemplates(world.Templates());
        for (const char* name : {"CompletePackPopup", "ResetPackConfirmPopup", "SimpleSecretPopup"}) {
            PopupEntry entry;
            entry.name = name;
            entry.closesOnBack = std::string_view(name) != "CompletePackPopup";
            popups.Database().Register(entry);
        }
        MainScreenHooks hooks;
        hooks.openGame = [this](const std::string& id, bool preClear) {
            gamesOpened.push_back(id + (preClear ? " cleared" : ""));
        };
        MainScreenHooks::Install(std::move(hooks));
        PacksDataManager::LoadCatalogue("en", Catalogue().dump());
        for (int k = 0; k < COMPLETED; ++k) {
            PacksDataManager::SetPackProgress(PackId(k), LevelsOf(k), true);
        }
        PacksDataManager::SetPackProgress(PackId(COMPLETED), 1, true);
        canvas.AddBehaviour<Canvas>();
        main = &MainDialog::Build(canvas, views, engine.Application());
    }
    ~MainScreenTest() override { MainScreenHooks::Reset(); }

    static std::string PackId(int k) { return "pack" + std::to_string(k); }
    static int LevelsOf(int k) { return 3 + k % 4; }
    static nlohmann::json Catalogue() {
        nlohmann::json packs = nlohmann::json::array();
        for (int k = 0; k < PACKS; ++k) {
            packs.push_back({{"id", PackId(k)},
                             {"type", k % 7 == 6 ? "TimeChallenge" : "Regular"},
                             {"fact", "Fact number " + std::to_string(k)},
                             {"description", "Description of pack " + std::to_string(k)},
                             {"levelsamount", LevelsOf(k)},
                             {"words", "alpha,bravo"}});
        }
        return {{"packs", packs}};
    }

    /// Shows the main screen and lets its showing finish.
    void ShowMain(bool snap = false) {
        MainDialog::Show(snap);
        engine.RunFrames(SHOW_FRAMES);
    }
    PackTilesList& List() const { return *main->packTiles; }
    ScrollView& Scroll() const { return *main->scrollRect; }
    /// The tile showing catalogue pack `k`, or null.
    PackTile* TileOf(int k) const {
        for (PackTile* tile : List().PackTiles()) {
            if (tile->m_packNumber == k) {
                return tile;
            }
        }
        return nullptr;
    }
    /// Tile objects alive under the list's node.
    int LiveTileObjects() const {
        const Node& content = List().GetNode();
        int count = 0;
        for (size_t i = 0; i < content.ChildCount(); ++i) {
            const Node& child = content.Child(i);
            count += child.GetBehaviour<PackTile>() != nullptr && !child.IsBeingDestroyed() ? 1 : 0;
        }
        return count;
    }

    AnimationSystem animations{engine};
    Node& canvas = world.CreateNode("Canvas");
    MainDialog* main = nullptr;
    std::vector<std::string> gamesOpened;
};

}  // namespace glyphora::test
