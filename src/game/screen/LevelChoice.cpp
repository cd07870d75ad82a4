/*
 * Picks the level to open for a pack by trying the sources in a fixed order, and returns the level
 * together with the source it came from.
 */
#include "game/screen/LevelChoice.h"

#include "core/generation/composition/LevelComposer.h"
#include "core/generation/composition/TutorialLevelComposer.h"
#include "data/packs/PacksDataManager.h"
#include "game/screen/GameDialog.h"
#include "ui/base/DialogHost.h"

namespace glyphora {

bool IsFirstPackUnplayed(std::string_view packId) {
    // The null test comes first, so an unknown pack id gives false before its index or progress is
    // asked for.
    return PacksDataManager::GetPack(packId) != nullptr && PacksDataManager::GetPackIndex(packId) == 0 &&
           PacksDataManager::GetPackProgress(packId) == 0;
}

ChosenLevel ChooseLevel(std::string_view packId, const std::optional<LevelState>& saved,
                        bool firstTutorialShown, CrashReporter* crashReporter) {
    if (packId == GameDialog::DAILY_GAME_PACK_ID) {
        return {LevelComposer::ComposeDailyData(), LevelSource::Daily};
    }
    // This stands before the saved level, so an untouched first pack opens the tutorial even when
    // a saved state was passed in.
    if (!firstTutorialShown && crashReporter != nullptr && IsFirstPackUnplayed(packId)) {
        return {TutorialLevelComposer::ComposeLevelData(
                    packId, [](std::string_view term) { return Translate(term); }, *crashReporter),
                LevelSource::Tutorial};
    }
    if (saved) {
        return {saved->levelData, LevelSource::Saved};
    }
    return {LevelComposer::ComposeLevelData(packId), LevelSource::Composed};
}

}  // namespace glyphora
