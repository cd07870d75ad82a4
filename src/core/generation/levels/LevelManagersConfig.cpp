/*
 * Forwards every configuration read to one shared reader pointer, which has to be set before the
 * first read. Installing a reader also moves the run counter on, and that is how a ReadOncePerRun
 * holder notices at its next Get that its kept values are stale.
 */
#include "core/generation/levels/LevelManagersConfig.h"

#include "data/ports/RemoteConfigReader.h"

#include <stdexcept>

namespace glyphora {

void LevelManagersConfig::SetRemoteReader(const RemoteConfigReader* newReader) {
    reader = newReader;
    // Counts up even when the same reader is installed again or null is passed.
    ++run;
}

namespace {

const RemoteConfigReader& Installed(const RemoteConfigReader* reader) {
    if (reader == nullptr) {
        throw std::logic_error("Level managers used before a remote-configuration reader was installed");
    }
    return *reader;
}

}  // namespace

float LevelManagersConfig::GetFloat(std::string_view key) {
    return Installed(reader).GetFloat(key);
}

int32_t LevelManagersConfig::GetInt(std::string_view key) {
    return Installed(reader).GetInt(key);
}

std::string LevelManagersConfig::GetString(std::string_view key) {
    return Installed(reader).GetString(key);
}

}  // namespace glyphora
