#pragma once

#include <cstdint>
#include <string>

namespace glyphora {

/// Resources that can be granted or owed. Stored by name in preference keys: never rename a member.
enum class ResourceItem : int32_t { Coin = 0, Letter = 1, Word = 2 };

/// The resources in ascending order, the order in which owed deliveries are settled.
inline constexpr ResourceItem ALL_RESOURCE_ITEMS[] = {ResourceItem::Coin, ResourceItem::Letter,
                                                      ResourceItem::Word};

/// The member's name ("Coin", "Letter", "Word"), as keys and messages write it; a value outside the
/// enumeration gives its number in decimal.
std::string ResourceItemName(ResourceItem item);

/// The platform's tracking-authorisation answer, stored as its number.
enum class ATTiOSConsentStatus : int32_t {
    Unavailable = 0,
    NotDetermined = 1,
    Restricted = 2,
    Denied = 3,
    Authorized = 4
};

}  // namespace glyphora
