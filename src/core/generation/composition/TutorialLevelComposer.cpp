/*
 * Builds the fixed board by pairing each translated term with the cell path of the same index in
 * WORD_CELLS. A translation becomes UTF-16, must be as long as its path, and then goes into the
 * level as a word and, for a pack, into the collector as text. A translation that does not fit
 * ends the composition with LevelCompositionError, so no partly filled board is returned. Together
 * the three paths cover the nine cells exactly once.
 */
#include "core/generation/composition/TutorialLevelComposer.h"

#include "core/generation/composition/LevelCompositionError.h"
#include "data/packs/PacksDataManager.h"
#include "data/ports/CrashReporter.h"
#include "data/records/PlayedLevelAnalyst.h"
#include "data/records/SpecialPlayedLevelAnalyst.h"
#include "engine/log/Log.h"
#include "engine/text/Utf.h"

#include <memory>
#include <stdexcept>
#include <vector>

namespace glyphora {
namespace {

// Cells (x = row, y = column) in letter order: the first two words hook around each other, the third
// fills the bottom row.
constexpr std::array<std::array<std::pair<int32_t, int32_t>, 3>, 3> WORD_CELLS{{
    {{{0, 1}, {0, 0}, {1, 0}}},
    {{{1, 1}, {1, 2}, {0, 2}}},
    {{{2, 0}, {2, 1}, {2, 2}}},
}};

}  // namespace

LevelDescriptor TutorialLevelComposer::Descriptor() {
    return LevelDescriptor(gridDimen, WordSizeLimits(3, 3), 1, 0);
}

LevelData TutorialLevelComposer::ComposeLevelData(std::optional<std::string_view> packId,
                                                  const Translator& translate, CrashReporter& crashReporter) {
    std::vector<LevelWord> words;
    std::vector<std::u16string> texts;
    for (size_t i = 0; i < WORD_TERMS.size(); ++i) {
        std::u16string text;
        try {
            text = ToUtf16(translate(WORD_TERMS[i]));
        } catch (const std::exception&) {
            text.clear();  // bad UTF-8 fails the length check below
        }
        // The length is counted in UTF-16 units, one per cell, so a character outside the Basic
        // Multilingual Plane counts as two.
        if (text.size() != WORD_CELLS[i].size()) {
            const std::string message =
                "Tutorial word is not three letters long: " + std::string(WORD_TERMS[i]);
            crashReporter.LogException(message);
            Log::Error(message);
            throw LevelCompositionError(message);
        }
        std::vector<LetterPosition> positions;
        for (const auto& [x, y] : WORD_CELLS[i]) {
            positions.emplace_back(x, y);
        }
        words.emplace_back(text, positions);
        // The move comes last because the word above is still built from this text.
        texts.push_back(std::move(text));
    }

    // The pack branch alone uses the collected texts; on the demonstration board they are dropped.
    std::shared_ptr<PlayedLevelAnalyst> analyst;
    if (packId) {
        analyst = std::make_shared<PlayedLevelAnalyst>(
            std::string(*packId), PacksDataManager::GetPackProgress(*packId),
            PacksDataManager::GetLastAvailableGlobalLevelNumberOfPack(*packId), std::string(LEVEL_MANAGER_ID),
            std::string(), Descriptor(), std::move(texts));
    } else {
        analyst = std::make_shared<SpecialPlayedLevelAnalyst>("tutorial_game", std::string(LEVEL_MANAGER_ID),
                                                              Descriptor(), "");
    }
    return LevelData(gridDimen, std::move(words), std::u16string(), std::move(analyst));
}

}  // namespace glyphora
