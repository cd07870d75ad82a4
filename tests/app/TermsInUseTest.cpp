#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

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

// The terms the game's code names: every literal handed straight to Translate, and every literal that
// begins with a category of the English table ("Titles/…", "Buttons/…"), wherever it is kept. Each maps
// to the first file naming it, for the failure message.
std::map<std::string, std::string> TermsInCode(const std::set<std::string>& categories) {
    const std::regex translated(R"re(Translate\(\s*"([^"\\]+)")re");
    const std::regex literal(R"re("([A-Z][A-Za-z ]*)/([^"\\]+)")re");
    std::map<std::string, std::string> terms;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(SOURCE_ROOT / "src")) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".cpp" && extension != ".h") {
            continue;
        }
        const std::string text = ReadText(entry.path());
        const std::string file = std::filesystem::relative(entry.path(), SOURCE_ROOT).string();
        for (auto it = std::sregex_iterator(text.begin(), text.end(), translated);
             it != std::sregex_iterator(); ++it) {
            // A literal ending in "/" is a prefix the code completes at run time ("Language name/" + code).
            if (const std::string term = (*it)[1].str(); term.back() != '/') {
                terms.emplace(term, file);
            }
        }
        for (auto it = std::sregex_iterator(text.begin(), text.end(), literal); it != std::sregex_iterator();
             ++it) {
            if (categories.count((*it)[1].str()) != 0) {
                terms.emplace((*it)[1].str() + "/" + (*it)[2].str(), file);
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
