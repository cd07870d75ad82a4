#pragma once

#include <string>
#include <string_view>

namespace glyphora {

/// Whether `url` starts with http:// or https:// (either case) and names something after it. The only
/// addresses the HTTP client fetches.
bool IsHttpUrl(std::string_view url);
/// Whether `url` starts with https:// (either case).
bool IsHttpsUrl(std::string_view url);

/// `url` fit for a log line: credentials, query and fragment are cut off, since keys and tokens travel
/// there ("https://user:secret@host/path?key=1" gives "https://host/path").
std::string UrlForLog(std::string_view url);

}  // namespace glyphora
