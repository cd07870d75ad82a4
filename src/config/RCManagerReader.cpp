/*
 * Forwards each read to RCManager's static getters, so it keeps no state and shares their parsing
 * and fallback results.
 */
#include "config/RCManagerReader.h"

#include "config/RCManager.h"

namespace glyphora {

int32_t RCManagerReader::GetInt(std::string_view key) const {
    return RCManager::GetInt(key, 0);
}

float RCManagerReader::GetFloat(std::string_view key) const {
    return RCManager::GetFloat(key);
}

std::string RCManagerReader::GetString(std::string_view key) const {
    return RCManager::GetString(key);
}

}  // namespace glyphora
