/*
 * Assembles a level from its parts and renders it as text; the statistics collector sees the level
 * only once its fields are in place.
 */
#include "core/model/LevelData.h"

#include "data/records/PlayedLevelAnalyst.h"

namespace glyphora {

LevelData::LevelData(int32_t gridDimen, std::vector<LevelWord> words, std::u16string packWord,
                     std::shared_ptr<PlayedLevelAnalyst> analytic)
    : gridDimen(gridDimen),
      words(std::move(words)),
      packWord(std::move(packWord)),
      analytic(std::move(analytic)) {
    // The parameter of the same name has been moved from, so the member must be tested.
    if (this->analytic) {
        this->analytic->FillLevelDataAnalytic(*this);
    }
}

std::string LevelData::ToString() const {
    std::string text = std::to_string(gridDimen) + " ";
    for (size_t i = 0; i < words.size(); ++i) {
        if (i > 0) {
            text += ", ";
        }
        text += words[i].ToString();
    }
    return text;
}

}  // namespace glyphora
