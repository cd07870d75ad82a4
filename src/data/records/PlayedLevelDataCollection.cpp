#include "data/records/PlayedLevelDataCollection.h"

#include "core/model/JsonFields.h"

#include <nlohmann/json.hpp>

namespace glyphora {

nlohmann::json PlayedLevelDataCollection::ToJson() const {
    nlohmann::json array = nlohmann::json::array();
    for (const PlayedLevelData& record : _playedLevelDataArray) {
        array.push_back(record.ToJson());
    }
    return {{ARRAY_KEY, std::move(array)}};
}

PlayedLevelDataCollection PlayedLevelDataCollection::FromJson(const nlohmann::json& json) {
    PlayedLevelDataCollection collection;
    for (const nlohmann::json& item : ReadArray(json, ARRAY_KEY)) {
        collection._playedLevelDataArray.push_back(PlayedLevelData::FromJson(item));
    }
    return collection;
}

}  // namespace glyphora
