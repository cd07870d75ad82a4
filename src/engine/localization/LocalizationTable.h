#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace glyphora {

/// The translations of one language, read from its table
///     {"language": "<code>", "displayName": "<name>", "terms": {"<term>": "<translation>", ...}}
/// with the terms kept in file order. A term's category is the part of its key before the first "/";
/// a key without "/" belongs to no category. Immutable once parsed.
class LocalizationTable {
public:
    /// Parses `json` as the table of `languageCode`. Refuses (none, with the reason in `error`) text that
    /// is not JSON or not UTF-8, a top level that is not an object, a "language" other than
    /// `languageCode`, a "displayName" that is not a non-empty string, and "terms" that is not an object
    /// of strings. Other top-level members are ignored. Never throws.
    static std::optional<LocalizationTable> Parse(std::string_view json, std::string_view languageCode,
                                                  std::string& error);

    const std::string& LanguageCode() const { return languageCode; }
    const std::string& DisplayName() const { return displayName; }

    /// The translation of `term` (possibly empty), or null when the table lacks the term. Valid while
    /// the table lives.
    const std::string* Find(std::string_view term) const;
    /// Every (term, translation) in file order.
    const std::vector<std::pair<std::string, std::string>>& Entries() const { return entries; }
    /// The terms of `category` in file order; none for an empty category.
    std::vector<std::string> TermsOfCategory(std::string_view category) const;
    /// Their translations, in the same order.
    std::vector<std::string> TranslationsOfCategory(std::string_view category) const;

    /// The category of `term`: the text before its first "/", or none without one.
    static std::optional<std::string_view> CategoryOf(std::string_view term);

private:
    LocalizationTable() = default;
    bool InCategory(size_t entry, std::string_view category) const;

    std::string languageCode;
    std::string displayName;
    std::vector<std::pair<std::string, std::string>> entries;
    std::map<std::string, size_t, std::less<>> indexOfTerm;
};

}  // namespace glyphora
