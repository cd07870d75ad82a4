/*
 * Checks for packs when the main scene wakes and chooses between carrying on, loading again and
 * showing an error. The choice rests on a static flag, which outlives this scene: the first empty
 * catalogue reopens loading, the second shows the message.
 */
#include "app/loading/Loader.h"

#include "app/loading/LanguageData.h"
#include "app/loading/LoadingScene.h"
#include "data/packs/PacksDataManager.h"
#include "engine/localization/Localization.h"
#include "engine/log/Log.h"
#include "engine/node/World.h"
#include "engine/routine/Waits.h"
#include "ui/base/DialogHost.h"
#include "ui/popups/MessageDialog.h"

namespace glyphora {

void Loader::Awake() {
    if (!PacksDataManager::Instance().Packs().empty()) {
        return;
    }
    if (!reopenedLoading) {
        // Set before the routine starts, so the guard in the next main scene already sees it.
        reopenedLoading = true;
        Log::Warning("The main scene has no pack catalogue: loading again");
        StartRoutine(ReopenLoading());
        return;
    }
    ShowDataError();
}

Routine Loader::ReopenLoading() {
    SceneManager& scenes = GetWorld().Scenes();
    WaitUntil closed([&scenes] { return !scenes.IsOpen(LoadingScene::SCENE_NAME); });
    co_await closed;
    scenes.Open(std::string(LoadingScene::SCENE_NAME));
}

// Works without a Localization instance too: the language falls back to en and the message becomes
// the bare term followed by the file path.
void Loader::ShowDataError() {
    const Localization* localization = Localization::Instance();
    const std::string language = localization != nullptr ? localization->CurrentLanguageCode() : "en";
    const std::string file = LanguageData::PathOf(language, LanguageData::PACKS_FILE);
    Log::Error("The game data could not be loaded: " + file);
    const std::string message = localization != nullptr ? localization->FormatTerm(ERROR_MESSAGE_TERM, file)
                                                        : std::string(ERROR_MESSAGE_TERM) + ": " + file;
    MessageDialog::Show(Translate(ERROR_TITLE_TERM), message);
}

}  // namespace glyphora
