#include "core/generation/levels/LevelManagersConfig.h"

#include "data/ports/RemoteConfigReader.h"

#include <stdexcept>

namespace glyphora {

void LevelManagersConfig::SetRemoteReader(const RemoteConfigReader* newReader) {
    reader = newReader;
    ++run;
}

float LevelManagersConfig::GetFloat(std::string_view key) {
    if (reader == nullptr) {
        throw std::logic_error("Level managers used before a remote-configuration reader was installed");
    }
    return reader->GetFloat(key);
}

}  // namespace glyphora
