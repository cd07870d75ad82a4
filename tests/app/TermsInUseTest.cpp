#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace glyphora {
namespace {

const std::filesystem::path SOURCE_ROOT = GLYPHORA_SOURCE_ROOT;
constexpr const char* LANGUAGES[] = {"ru", "en", "de", "id", "pt-BR"};

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::set<std::string> KeysOf(const std::string& language) {
    const nlohmann::json table =
        nlohmann::json::parse(ReadText(SOURCE_ROOT / "assets" / "localization" / (language + ".json")));
    std::set<std::string> keys;
    for (const auto& [key, value] : table.at("terms").items()) {
        keys.insert(key);
    }
    return keys;
}

// The plain string literals of a source text (no raw strings, which the game's terms never use), each
// with whether it is the first argument of a Translate call.
std::vector<std::pair<std::string, bool>> LiteralsOf(const std::string& text) {
    std::vector<std::pair<std::string, bool>> literals;
    for (size_t open = text.find('"'); open != std::string::npos; open = text.find('"', open + 1)) {
        size_t close = open + 1;
        while (close < text.size() && text[close] != '"' && text[close] != '\n') {
            close += text[close] == '\\' ? 2 : 1;
        }
        if (close >= text.size() || text[close] != '"') {
            continue;
        }
        size_t before = open;
        while (before > 0 && std::isspace(static_cast<unsigned char>(text[before - 1]))) {
            --before;
        }
        const bool translated = text.compare(before >= 10 ? before - 10 : 0, 10, "Translate(") == 0;
        literals.emplace_back(text.substr(open + 1, close - open - 1), translated);
        open = close;
    }
    return literals;
}

// The terms the game's code names: every literal handed straight to Translate, and every literal that
// begins with a category of the English table ("Titles/…", "Buttons/…"), wherever it is kept. Each maps
// to the first file naming it, for the failure message. A literal ending in "/" is a prefix the code
// completes at run time ("Language name/" + code).
std::map<std::string, std::string> TermsInCode(const std::set<std::string>& categories) {
    std::map<std::string, std::string> terms;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(SOURCE_ROOT / "src")) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".cpp" && extension != ".h") {
            continue;
        }
        const std::string file = std::filesystem::relative(entry.path(), SOURCE_ROOT).string();
        for (const auto& [literal, translated] : LiteralsOf(ReadText(entry.path()))) {
            const size_t slash = literal.find('/');
            const bool named = slash != std::string::npos && categories.count(literal.substr(0, slash)) != 0;
            if ((translated || named) && !literal.empty() && literal.back() != '/' &&
                literal.find('\\') == std::string::npos) {
                terms.emplace(literal, file);
            }
        }
    }
    return terms;
}

TEST(TermsInUse, EveryTermTheCodeNamesIsInAllFiveTables) {
    std::set<std::string> categories;
    for (const std::string& key : KeysOf("en")) {
        if (const size_t slash = key.find('/'); slash != std::string::npos) {
            categories.insert(key.substr(0, slash));
        }
    }
    const std::map<std::string, std::string> terms = TermsInCode(categories);
    // The scan must see the code's terms at all, or a broken pattern would pass in silence.
    ASSERT_TRUE(terms.count("Buttons/Next") != 0 && terms.count("Titles/Win") != 0);
    for (const char* language : LANGUAGES) {
        const std::set<std::string> keys = KeysOf(language);
        for (const auto& [term, file] : terms) {
            EXPECT_TRUE(keys.count(term) != 0)
                << language << " has no \"" << term << "\" (named in " << file << ")";
        }
    }
}

}  // namespace
}  // namespace glyphora
