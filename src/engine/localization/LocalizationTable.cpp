/*
 * Parses one language's JSON into a list of entries plus an index from term to list position. The
 * list keeps file order for category listings, and the index serves lookups of a single term.
 * Parse validates everything before handing out a table, so a table that exists is complete, and
 * nothing changes its entries afterwards.
 */
#include "engine/localization/LocalizationTable.h"

#include <nlohmann/json.hpp>

namespace glyphora {

std::optional<LocalizationTable> LocalizationTable::Parse(std::string_view json,
                                                          std::string_view languageCode, std::string& error) {
    // ordered_json keeps the terms in file order, which is the order categories are listed in.
    const nlohmann::ordered_json root = nlohmann::ordered_json::parse(json, nullptr, false);
    // With exceptions turned off in the call above, a syntax error comes back as a discarded value
    // instead of being thrown.
    if (root.is_discarded()) {
        error = "not a JSON text";
        return std::nullopt;
    }
    if (!root.is_object()) {
        error = "the table is not a JSON object";
        return std::nullopt;
    }
    const auto language = root.find("language");
    // The order of the tests matters: the iterator must be valid before it is read, and get_ref
    // throws on a value that is not a string.
    if (language == root.end() || !language->is_string() ||
        language->get_ref<const std::string&>() != languageCode) {
        error = "\"language\" is not \"" + std::string(languageCode) + "\"";
        return std::nullopt;
    }
    const auto displayName = root.find("displayName");
    if (displayName == root.end() || !displayName->is_string() ||
        displayName->get_ref<const std::string&>().empty()) {
        error = "\"displayName\" is not a non-empty string";
        return std::nullopt;
    }
    const auto terms = root.find("terms");
    if (terms == root.end() || !terms->is_object()) {
        error = "\"terms\" is not an object";
        return std::nullopt;
    }

    LocalizationTable table;
    table.languageCode = std::string(languageCode);
    table.displayName = displayName->get<std::string>();
    table.entries.reserve(terms->size());
    for (const auto& [term, translation] : terms->items()) {
        // One bad translation refuses the whole table; the partly filled one is dropped with the
        // return.
        if (!translation.is_string()) {
            error = "the translation of \"" + term + "\" is not a string";
            return std::nullopt;
        }
        // The index must be taken before the append: the first term gets 0, and its entry then
        // lands at position 0.
        table.indexOfTerm.emplace(term, table.entries.size());
        table.entries.emplace_back(term, translation.get<std::string>());
    }
    return table;
}

const std::string* LocalizationTable::Find(std::string_view term) const {
    const auto found = indexOfTerm.find(term);
    // Points into `entries`, so a caller who needs the text beyond the table's life must copy it.
    return found == indexOfTerm.end() ? nullptr : &entries[found->second].second;
}

std::vector<std::string> LocalizationTable::TermsOfCategory(std::string_view category) const {
    std::vector<std::string> terms;
    for (size_t i = 0; i < entries.size(); ++i) {
        // The same filter over the same order is used for the translations, so position i in both
        // lists belongs to the same term.
        if (InCategory(i, category)) {
            terms.push_back(entries[i].first);
        }
    }
    return terms;
}

std::vector<std::string> LocalizationTable::TranslationsOfCategory(std::string_view category) const {
    std::vector<std::string> translations;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (InCategory(i, category)) {
            translations.push_back(entries[i].second);
        }
    }
    return translations;
}

std::optional<std::string_view> LocalizationTable::CategoryOf(std::string_view term) {
    const size_t slash = term.find('/');
    if (slash == std::string_view::npos) {
        return std::nullopt;
    }
    // "Menu/Play/Hint" gives "Menu", and "/Play" gives an empty category. The result is a view
    // into `term` and must not outlive it.
    return term.substr(0, slash);
}

bool LocalizationTable::InCategory(size_t entry, std::string_view category) const {
    const auto own = CategoryOf(entries[entry].first);
    // The empty test is needed because a key such as "/Play" has an empty category, which would
    // otherwise match an empty request.
    return !category.empty() && own.has_value() && *own == category;
}

}  // namespace glyphora
