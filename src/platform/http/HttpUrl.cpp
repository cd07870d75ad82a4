#include "platform/http/HttpUrl.h"

#include <algorithm>
#include <cctype>

namespace glyphora {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

}  // namespace

bool IsHttpsUrl(std::string_view url) {
    return StartsWithNoCase(url, "https://") && url.size() > 8;
}

bool IsHttpUrl(std::string_view url) {
    return IsHttpsUrl(url) || (StartsWithNoCase(url, "http://") && url.size() > 7);
}

std::string UrlForLog(std::string_view url) {
    url = url.substr(0, std::min(url.find('?'), url.find('#')));
    const size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos) {
        return std::string(url);
    }
    const size_t authorityStart = schemeEnd + 3;
    const size_t authorityEnd = std::min(url.find('/', authorityStart), url.size());
    const size_t userEnd = url.substr(0, authorityEnd).rfind('@');
    if (userEnd == std::string_view::npos || userEnd < authorityStart) {
        return std::string(url);
    }
    return std::string(url.substr(0, authorityStart)) + std::string(url.substr(userEnd + 1));
}

}  // namespace glyphora
