#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace glyphora {

/// `utf8` fit for the subject or body of a mailto address: every byte but the unreserved ASCII letters,
/// digits and "-_.~" as "%XX" (upper-case hex), a space as "%20" and a plus sign as "%2B". Mail clients
/// read a "+" in a mailto address literally, so the form style's "+" for a space is not used.
std::string EscapeMailText(std::string_view utf8);

/// "mailto:" + address + "?subject=" + escaped subject, then "&body=" + escaped body when there is one.
std::string MailtoAddress(std::string_view address, std::string_view subject,
                          std::optional<std::string_view> body);

}  // namespace glyphora
