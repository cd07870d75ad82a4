#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace glyphora {

/// The languages the game ships, in the order the language popup lists them. Each code names the
/// folder of its word data and its localization table.
inline constexpr std::array<std::string_view, 5> AVAILABLE_LANGUAGE_CODES = {"ru", "en", "de", "id", "pt-BR"};

/// The language every install can fall back to.
inline constexpr std::string_view FALLBACK_LANGUAGE_CODE = "en";

/// Whether `code` is one of AVAILABLE_LANGUAGE_CODES, spelt exactly ("pt-br" is not).
bool IsAvailableLanguage(std::string_view code);

/// The shipped language for a POSIX locale name ("ru_RU.UTF-8" → "ru", "de_AT" → "de"): its language
/// part decides, case aside. Every Portuguese locale maps to "pt-BR" (the one Portuguese we ship), the
/// old code "in" to "id". "C", "POSIX", an empty name and any other language give "en".
std::string LanguageOfLocale(std::string_view locale);

/// Reads one environment variable; null when it is unset.
using EnvironmentLookup = std::function<const char*(const char* name)>;

/// The shipped language of the system's message locale: the first of LC_ALL, LC_MESSAGES and LANG that
/// is set and not empty decides, as for any program's messages; "en" when none is.
std::string SystemLanguage(const EnvironmentLookup& lookup);
/// SystemLanguage of this process's environment.
std::string SystemLanguage();

}  // namespace glyphora
