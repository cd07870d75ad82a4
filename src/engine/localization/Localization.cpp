/*
 * Loads a table for each shipped language, picks the starting language and answers term lookups
 * from the table in force. Tables sit in an array parallel to AVAILABLE_LANGUAGE_CODES, with an
 * empty slot for one that was refused. Lookups go through ActiveTable, which tries the current
 * language and then the fallback. Problems are logged and answered with a usable value, and two
 * sets remember which lookup warnings were already given.
 */
#include "engine/localization/Localization.h"

#include <algorithm>
#include <exception>

#include "engine/log/Log.h"

namespace glyphora {
namespace {

// The static is created on first use, so it does not depend on the initialization order of other
// files.
std::unique_ptr<Localization>& TheInstance() {
    static std::unique_ptr<Localization> instance;
    return instance;
}

std::optional<size_t> IndexOfLanguage(std::string_view code) {
    for (size_t i = 0; i < AVAILABLE_LANGUAGE_CODES.size(); ++i) {
        if (AVAILABLE_LANGUAGE_CODES[i] == code) {
            return i;
        }
    }
    return std::nullopt;
}

}  // namespace

Localization::Localization(PreferenceStore& store, const LocalizationFileReader& reader,
                           std::string_view systemLanguage)
    : store(store) {
    LoadTables(reader);
    currentLanguage = InitialLanguage(systemLanguage);
}

Localization* Localization::Instance() {
    return TheInstance().get();
}

void Localization::Install(std::unique_ptr<Localization> service) {
    // The assignment destroys the earlier service, so pointers obtained from Instance() before it
    // must not be used afterwards.
    TheInstance() = std::move(service);
}

void Localization::Reset() {
    TheInstance().reset();
}

void Localization::LoadTables(const LocalizationFileReader& reader) {
    for (size_t i = 0; i < AVAILABLE_LANGUAGE_CODES.size(); ++i) {
        const std::string code(AVAILABLE_LANGUAGE_CODES[i]);
        const std::string path = std::string(TABLE_FOLDER) + "/" + code + ".json";
        LocalizationFileRead file;
        // A reader that throws a standard exception is treated like a failed read, so one bad file
        // does not stop the remaining tables.
        try {
            file = reader ? reader(path) : LocalizationFileRead{false, {}, "no file reader"};
        } catch (const std::exception& error) {
            file = {false, {}, error.what()};
        }
        if (!file.ok) {
            Log::Error("Localization: the " + code + " table cannot be read (" + file.error + ")");
            // The slot stays empty, which TableOf later reports as null.
            continue;
        }
        std::string error;
        tables[i] = LocalizationTable::Parse(file.value, code, error);
        if (!tables[i]) {
            Log::Error("Localization: the " + code + " table is refused: " + error);
        }
    }
}

std::string Localization::InitialLanguage(std::string_view systemLanguage) const {
    if (store.HasKey(LANGUAGE_CODE_KEY)) {
        const std::string stored = store.GetString(LANGUAGE_CODE_KEY);
        // The stored value may name a language that is not shipped, so it is checked before use; a
        // rejected one falls through to the system language and stays in the store.
        if (IsAvailableLanguage(stored)) {
            return stored;
        }
        Log::Warning("Localization: the kept language \"" + stored + "\" is not available");
    }
    return std::string(IsAvailableLanguage(systemLanguage) ? systemLanguage : FALLBACK_LANGUAGE_CODE);
}

bool Localization::SetCurrentLanguage(std::string_view code) {
    if (!IsAvailableLanguage(code)) {
        Log::Warning("Localization: there is no language \"" + std::string(code) + "\"");
        return false;
    }
    // Stored before the equality test: a player on a German system who picks "de" keeps "de" even
    // if the system language changes later.
    store.SetString(LANGUAGE_CODE_KEY, code);
    if (code == currentLanguage) {
        return true;
    }
    currentLanguage = std::string(code);
    languageChanged.Raise();
    return true;
}

std::string Localization::LanguageDisplayName(std::string_view code) const {
    const LocalizationTable* table = TableOf(code);
    return table != nullptr ? table->DisplayName() : std::string(code);
}

std::string Localization::GetTranslation(std::string_view term) const {
    const LocalizationTable* table = ActiveTable();
    if (table == nullptr) {
        return std::string(term);  // the refused tables were logged when they loaded
    }
    // Tests the pointer, not the text, so an empty translation is returned as it is and is not
    // logged as a miss.
    if (const std::string* translation = table->Find(term)) {
        return *translation;
    }
    // `second` is true only on first insertion. The key uses the language of the table searched,
    // not the current one: if "ru" and "de" both fall back to English, a term missing there is
    // logged once for "en".
    if (loggedMisses.emplace(table->LanguageCode(), std::string(term)).second) {
        Log::Warning("Localization: no term \"" + std::string(term) + "\" in the " + table->LanguageCode() +
                     " table");
    }
    return std::string(term);
}

std::vector<std::string> Localization::GetTermsOfCategory(std::string_view category) const {
    const LocalizationTable* table = ActiveTable();
    return table != nullptr ? table->TermsOfCategory(category) : std::vector<std::string>{};
}

std::vector<std::string> Localization::GetTranslationsOfCategory(std::string_view category) const {
    const LocalizationTable* table = ActiveTable();
    return table != nullptr ? table->TranslationsOfCategory(category) : std::vector<std::string>{};
}

const LocalizationTable* Localization::TableOf(std::string_view code) const {
    const auto index = IndexOfLanguage(code);
    // The pointer stays valid for the service's lifetime, since the tables are filled only during
    // construction.
    return index && tables[*index] ? &*tables[*index] : nullptr;
}

const LocalizationTable* Localization::ActiveTable() const {
    if (const LocalizationTable* table = TableOf(currentLanguage)) {
        return table;
    }
    const LocalizationTable* fallback = TableOf(FALLBACK_LANGUAGE_CODE);
    // The null test comes first, so a language is marked as logged only when English texts really
    // replace it. With "en" current and its table refused, the fallback is null too and no warning
    // is given.
    if (fallback != nullptr && loggedFallbacks.insert(currentLanguage).second) {
        Log::Warning("Localization: " + currentLanguage + " texts are shown in English");
    }
    return fallback;
}

}  // namespace glyphora
