#pragma once

#include <cstdint>
#include <string_view>

namespace glyphora {

/// The answer of the mobile services' dependency check: whether the services can run on this device.
enum class DependencyStatus : int32_t {
    Available = 0,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdateRequired,
    UnavailableOther,
};

/// The member name ("Available", "UnavailableOther", ...), for logs.
std::string_view DependencyStatusName(DependencyStatus status);

}  // namespace glyphora
