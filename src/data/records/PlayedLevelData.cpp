/*
 * Turns a played-level record into the forms other code needs: the local id it is filed under, two
 * lists of analytics parameters, and a JSON object that can be read back. ToJson and FromJson
 * mirror each other key by key, so a member added to one must be added to the other.
 * PlayedLevelDataCollection writes the same members by hand, in name order, and has to be changed
 * along with them. The analytics lists use their own key names and leave out the level's words.
 */
#include "data/records/PlayedLevelData.h"

#include "core/model/JsonFields.h"

#include <nlohmann/json.hpp>

namespace glyphora {

// Pack "animals" with level 3 gives "animals_3". An empty pack id still gives an id, such as "_0",
// so records outside the packs with the same level number share one id.
std::string PlayedLevelData::GetLocalLevelId(std::string_view packId, int32_t levelNumber) {
    return std::string(packId) + "_" + std::to_string(levelNumber);
}

std::string PlayedLevelData::LocalLevelId() const {
    return GetLocalLevelId(packId, levelNumber);
}

std::vector<AnalyticsParameter> PlayedLevelData::AnalyticParam() const {
    const WordSizeLimits& limits = levelDescriptor.GetWordSizeLimits();
    // Every number is widened explicitly to int64_t or double. The braces accept only conversions
    // that cannot narrow, so a member changed to a wider type fails to compile instead of being
    // cut.
    return {{"global_level", int64_t{globalLevel}},
            {"board_dimen", int64_t{levelDescriptor.BoardDimen()}},
            {"word_size_min", int64_t{limits.MinWordSize()}},
            {"word_size_max", int64_t{limits.MaxWordSize()}},
            {"difficulty_gradation", int64_t{levelDescriptor.DifficultyGradation()}},
            {"word_list_seed", int64_t{levelDescriptor.WordListSeedSalt()}},
            {"level_manager_id", levelManagerId},
            {"level_number_in_pack", int64_t{levelNumber}},
            {"pack_id", packId},
            {"pack_word", packWord},
            {"level_tries", int64_t{tries}},
            {"game_id", gameId},
            {"accepted_words_input_time", int64_t{acceptedWordsInputTime}},
            {"accepted_words_count", int64_t{acceptedWordsCount}},
            {"avg_word_length", double{avgWordLength}},
            {"level_time", int64_t{levelTime}},
            {"max_mistake_strike", int64_t{maxMistakeStrike}},
            {"mistakes_amount", int64_t{mistakesAmount}},
            {"word_count", int64_t{wordCount}},
            {"already_filled_accepted_words", int64_t{alreadyFilledAcceptedWords}},
            {"level_words_input_time", int64_t{levelWordsInputTime}},
            {"is_was_action_time_reset", std::string(isWasActionTimeReset ? "True" : "False")}};
}

std::vector<AnalyticsParameter> PlayedLevelData::AnalyticEventParam() const {
    // These five entries repeat keys and values of AnalyticParam; a key renamed in one list has to
    // be renamed in the other for the events to stay comparable.
    return {{"game_id", gameId},
            {"pack_id", packId},
            {"level_number_in_pack", int64_t{levelNumber}},
            {"global_level", int64_t{globalLevel}},
            {"level_tries", int64_t{tries}}};
}

nlohmann::json PlayedLevelData::ToJson() const {
    // Filled member by member: the initializer-list form builds a temporary array per member first, which
    // doubles the cost of writing thousands of records at once.
    nlohmann::json json(nlohmann::json::value_t::object);
    // The value was created as an object, so get_ref finds the matching type; on another kind of
    // value it would throw.
    auto& object = json.get_ref<nlohmann::json::object_t&>();
    // emplace keeps an existing entry, so a key used twice would silently lose the second value.
    // The order of these calls does not matter, because the library's object sorts its members by
    // name.
    object.emplace("globalLevel", globalLevel);
    object.emplace("levelDescriptor", levelDescriptor);
    object.emplace("levelManagerId", levelManagerId);
    object.emplace("levelNumber", levelNumber);
    object.emplace("packId", packId);
    object.emplace("packWord", packWord);
    object.emplace("tries", tries);
    object.emplace("gameId", gameId);
    object.emplace("acceptedWordsInputTime", acceptedWordsInputTime);
    object.emplace("acceptedWordsCount", acceptedWordsCount);
    // Stored as a double, which holds every float exactly, so narrowing it back gives the same
    // float.
    object.emplace("avgWordLength", avgWordLength);
    object.emplace("levelTime", levelTime);
    object.emplace("maxMistakeStrike", maxMistakeStrike);
    object.emplace("alreadyFilledAcceptedWords", alreadyFilledAcceptedWords);
    object.emplace("levelWordsInputTime", levelWordsInputTime);
    object.emplace("mistakesAmount", mistakesAmount);
    object.emplace("wordCount", wordCount);
    object.emplace("isWasActionTimeReset", isWasActionTimeReset);
    object.emplace("levelWords", WordListToJson(levelWords));
    return json;
}

// Fills a local record field by field, so a read that throws leaves the caller without a
// half-filled one.
PlayedLevelData PlayedLevelData::FromJson(const nlohmann::json& json) {
    PlayedLevelData data;
    data.globalLevel = ReadInt32(json, "globalLevel");
    // The nested object is fetched first and then converted by LevelDescriptor's own JSON
    // conversion, the counterpart of the one ToJson relies on.
    data.levelDescriptor = ReadObject(json, "levelDescriptor").get<LevelDescriptor>();
    data.levelManagerId = ReadText(json, "levelManagerId");
    data.levelNumber = ReadInt32(json, "levelNumber");
    data.packId = ReadText(json, "packId");
    data.packWord = ReadText(json, "packWord");
    data.tries = ReadInt32(json, "tries");
    data.gameId = ReadText(json, "gameId");
    data.acceptedWordsInputTime = ReadInt32(json, "acceptedWordsInputTime");
    data.acceptedWordsCount = ReadInt32(json, "acceptedWordsCount");
    data.avgWordLength = ReadFloat(json, "avgWordLength");
    data.levelTime = ReadInt32(json, "levelTime");
    data.maxMistakeStrike = ReadInt32(json, "maxMistakeStrike");
    data.alreadyFilledAcceptedWords = ReadInt32(json, "alreadyFilledAcceptedWords");
    data.levelWordsInputTime = ReadInt32(json, "levelWordsInputTime");
    data.mistakesAmount = ReadInt32(json, "mistakesAmount");
    data.wordCount = ReadInt32(json, "wordCount");
    data.isWasActionTimeReset = ReadBool(json, "isWasActionTimeReset");
    data.levelWords = ReadWordList(json, "levelWords");
    return data;
}

}  // namespace glyphora
