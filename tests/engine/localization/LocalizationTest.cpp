/*
 * Checks the Localization service: which language it starts in, how a choice is stored and
 * announced, and what a lookup answers when a term or table is missing. The service takes a
 * preference store, a file reader and the system language. At the start a kept choice comes first,
 * then the system language, then English. Most tests build services through the fixture's Make,
 * with tables served from memory, and read the captured log to count warnings and errors.
 */
#include "engine/localization/Localization.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/localization/LocalizationTestSupport.h"

namespace glyphora {
namespace {

using testing::EngineLogCapture;
using testing::ReadFromMemory;

// Pastes the arguments into the JSON unescaped, so terms must already be written as members such
// as "a": "b". One malformed case below uses this to put in a bare number.
std::string Table(std::string_view code, std::string_view displayName, std::string_view terms) {
    return "{\"language\": \"" + std::string(code) + "\", \"displayName\": \"" + std::string(displayName) +
           "\", \"terms\": {" + std::string(terms) + "}}";
}

// The tables differ on purpose: English alone has categories and an empty translation, Russian
// adds the level text, and the other three hold just Hello. The fallback and category tests rely
// on these gaps.
std::map<std::string, std::string> FiveTables() {
    return {
        {"localization/ru.json",
         Table("ru", "Русский", R"("Hello": "Привет", "Level M from N": "Уровень {0} из {1}")")},
        {"localization/en.json", Table("en", "English",
                                       R"("Hello": "Hello", "Level M from N": "Level {0} of {1}", "Empty": "",
                  "Compliments/Great": "Great!", "Buttons/OK": "OK", "Compliments/Empty": "",
                  "Compliments/Bravo": "Bravo!")")},
        {"localization/de.json", Table("de", "Deutsch", R"("Hello": "Hallo")")},
        {"localization/id.json", Table("id", "Bahasa Indonesia", R"("Hello": "Halo")")},
        {"localization/pt-BR.json", Table("pt-BR", "Português (Brasil)", R"("Hello": "Olá")")},
    };
}

class LocalizationTest : public ::testing::Test {
protected:
    // Each call builds a new service on the same store, so a second call acts as the next run of
    // the program. The reader is made from files here, so a test edits files before it calls Make.
    std::unique_ptr<Localization> Make(std::string_view systemLanguage = "en") {
        return std::make_unique<Localization>(*store, ReadFromMemory(files), systemLanguage);
    }

    // The store and the log last for one test: kept choices and log counts add up over the
    // services made in it.
    std::unique_ptr<PreferenceStore> store = PreferenceStore::OpenInMemory();
    std::map<std::string, std::string> files = FiveTables();
    EngineLogCapture log;
};

TEST_F(LocalizationTest, ANewInstallStartsInTheSystemLanguageOrEnglish) {
    EXPECT_EQ(Make("de")->CurrentLanguageCode(), "de");
    EXPECT_EQ(Make("pt-BR")->GetTranslation("Hello"), "Olá");
    EXPECT_EQ(Make("fr")->CurrentLanguageCode(), "en");
    // Starting up writes no key, which is why each service above could follow its own system
    // language on the same store. fr is not shipped and gave English.
    EXPECT_FALSE(store->HasKey(Localization::LANGUAGE_CODE_KEY));
}

TEST_F(LocalizationTest, ThePlayersChoiceIsKeptForTheNextRunOverTheSystemLanguage) {
    // The temporary service is gone after this line; the choice lives on in the store.
    ASSERT_TRUE(Make("de")->SetCurrentLanguage("ru"));
    EXPECT_EQ(store->GetString(Localization::LANGUAGE_CODE_KEY), "ru");

    const auto nextRun = Make("de");
    EXPECT_EQ(nextRun->CurrentLanguageCode(), "ru");
    EXPECT_EQ(nextRun->GetTranslation("Hello"), "Привет");
}

TEST_F(LocalizationTest, ChoosingTheCurrentLanguageStillKeepsItAsTheChoice) {
    int changes = 0;
    auto service = Make("de");
    const Subscription counting = service->languageChanged.Subscribe([&] { ++changes; });
    // The language stays the same, so no event is raised, yet the key is written. The next service
    // is offered id and still starts in de.
    EXPECT_TRUE(service->SetCurrentLanguage("de"));
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(Make("id")->CurrentLanguageCode(), "de");
}

TEST_F(LocalizationTest, AnUnknownLanguageIsRefusedWithAWarningAndChangesNothing) {
    auto service = Make("de");
    int changes = 0;
    const Subscription counting = service->languageChanged.Subscribe([&] { ++changes; });
    // Codes must match exactly: pt-br and EN differ from shipped codes by case, and pt lacks its
    // region. Each of the five refusals logs one warning.
    for (const char* code : {"fr", "pt-br", "pt", "EN", ""}) {
        EXPECT_FALSE(service->SetCurrentLanguage(code)) << code;
    }
    EXPECT_EQ(service->CurrentLanguageCode(), "de");
    EXPECT_FALSE(store->HasKey(Localization::LANGUAGE_CODE_KEY));
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(log.Count(LogLevel::Warning, "no language"), 5);
}

TEST_F(LocalizationTest, AKeptLanguageThatIsNotShippedGivesWayToTheSystemLanguage) {
    // Written straight to the store, past the check in SetCurrentLanguage, so the service meets
    // the unusable code when it starts. It warns once and goes on to the system language.
    ASSERT_TRUE(store->SetString(Localization::LANGUAGE_CODE_KEY, "fr"));
    EXPECT_EQ(Make("id")->CurrentLanguageCode(), "id");
    EXPECT_EQ(log.Count(LogLevel::Warning, "\"fr\""), 1);
}

TEST_F(LocalizationTest, ALanguageChangeNotifiesEverySubscriberUntilItUnsubscribes) {
    auto service = Make("en");
    std::vector<std::string> calls;
    // The new language is in place before the event is raised, so this handler reads ru. After
    // first is reset, the change to de reaches second alone.
    Subscription first = service->languageChanged.Subscribe(
        [&] { calls.push_back("first " + service->CurrentLanguageCode()); });
    const Subscription second = service->languageChanged.Subscribe([&] { calls.push_back("second"); });

    ASSERT_TRUE(service->SetCurrentLanguage("ru"));
    first.Reset();
    ASSERT_TRUE(service->SetCurrentLanguage("de"));

    EXPECT_EQ(calls, (std::vector<std::string>{"first ru", "second", "second"}));
}

TEST_F(LocalizationTest, AHandlerMayUnsubscribeAnotherOrThrowWithoutStoppingTheRest) {
    auto service = Make("en");
    std::vector<std::string> calls;
    // Declared before first because that handler resets this token. The raise then skips third,
    // logs the exception from second and goes on to fourth.
    Subscription third;
    const Subscription first = service->languageChanged.Subscribe([&] {
        calls.push_back("first");
        third.Reset();
    });
    const Subscription second =
        service->languageChanged.Subscribe([&]() -> void { throw std::runtime_error("broken screen"); });
    third = service->languageChanged.Subscribe([&] { calls.push_back("third"); });
    const Subscription fourth = service->languageChanged.Subscribe([&] { calls.push_back("fourth"); });

    // A throwing handler does not make the change fail: the call still answers true.
    ASSERT_TRUE(service->SetCurrentLanguage("id"));

    EXPECT_EQ(calls, (std::vector<std::string>{"first", "fourth"}));
    EXPECT_EQ(log.Count(LogLevel::Error, "broken screen"), 1);
}

TEST_F(LocalizationTest, AMissingTermAnswersItselfAndIsLoggedOncePerLanguage) {
    auto service = Make("en");
    EXPECT_EQ(service->GetTranslation("No such term"), "No such term");
    EXPECT_EQ(service->GetTranslation("No such term"), "No such term");
    // The term is looked up before the arguments go in, so the warning names "No {0} term"
    // although the answer reads "No such term". It counts as a term of its own.
    EXPECT_EQ(service->FormatTerm("No {0} term", "such"), "No such term");
    ASSERT_TRUE(service->SetCurrentLanguage("de"));
    EXPECT_EQ(service->GetTranslation("No such term"), "No such term");

    // Two lookups in English give one warning. After the switch the same term is reported once
    // more, for German.
    EXPECT_EQ(log.Count(LogLevel::Warning, "\"No such term\" in the en"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "\"No such term\" in the de"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "\"No {0} term\""), 1);
}

TEST_F(LocalizationTest, AnEmptyTranslationAnswersEmptyWithoutAWarning) {
    // An empty translation counts as present: it is answered as it is, neither replaced by the
    // term nor logged as missing.
    EXPECT_EQ(Make("en")->GetTranslation("Empty"), "");
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(LocalizationTest, ListsTheTermsAndTranslationsOfACategoryInTableOrder) {
    auto service = Make("en");
    EXPECT_EQ(service->GetTermsOfCategory("Compliments"),
              (std::vector<std::string>{"Compliments/Great", "Compliments/Empty", "Compliments/Bravo"}));
    EXPECT_EQ(service->GetTranslationsOfCategory("Compliments"),
              (std::vector<std::string>{"Great!", "", "Bravo!"}));
    EXPECT_EQ(service->GetTermsOfCategory("Buttons"), (std::vector<std::string>{"Buttons/OK"}));
    // Hello has no slash, so it is a term and not a category.
    EXPECT_TRUE(service->GetTermsOfCategory("Hello").empty());
    // Categories come from the current language's table.
    ASSERT_TRUE(service->SetCurrentLanguage("ru"));
    // A usable table is not topped up from English: the Russian one has no Compliments, so the
    // list is empty.
    EXPECT_TRUE(service->GetTermsOfCategory("Compliments").empty());
}

TEST_F(LocalizationTest, FormatsATranslatedTermWithStringsAndIntegers) {
    auto service = Make("ru");
    // The second number is above the 32-bit range, so it has to pass through at its full 64-bit
    // width.
    EXPECT_EQ(service->FormatTerm("Level M from N", 3, int64_t{10000000000}), "Уровень 3 из 10000000000");
    // A placeholder without an argument stays in the text, and an argument without a placeholder
    // is dropped.
    EXPECT_EQ(service->FormatTerm("Level M from N", std::string("2")), "Уровень 2 из {1}");
    EXPECT_EQ(service->FormatTerm("Hello", "ignored"), "Привет");
}

TEST_F(LocalizationTest, NamesEachLanguageByItsOwnTable) {
    auto service = Make("en");
    std::vector<std::string> names;
    // The expected names follow the order of AvailableLanguages, so a change of that order must be
    // made below as well.
    for (std::string_view code : Localization::AvailableLanguages()) {
        names.push_back(service->LanguageDisplayName(code));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Русский", "English", "Deutsch", "Bahasa Indonesia",
                                               "Português (Brasil)"}));
    // An unknown code has no table to name it and comes back unchanged.
    EXPECT_EQ(service->LanguageDisplayName("fr"), "fr");
}

TEST_F(LocalizationTest, AMalformedTableIsRefusedAndItsLanguageFallsBackToEnglish) {
    const struct {
        const char* why;
        std::string ruTable;
    } cases[] = {
        {"not JSON", "{\"language\": \"ru\", "},
        {"wrong shape", R"({"language": "ru", "displayName": "Русский", "terms": ["Привет"]})"},
        {"a number translation", Table("ru", "Русский", R"("Hello": 5)")},
        {"another language's table", Table("de", "Deutsch", R"("Hello": "Hallo")")},
    };
    // Counts up with the cases because they share one log: each refused table must add exactly one
    // error and one warning.
    int refusals = 0;
    for (const auto& c : cases) {
        files["localization/ru.json"] = c.ruTable;
        // Without a new store the choice of de at the end of one case would be kept and the next
        // service would not start in ru.
        store = PreferenceStore::OpenInMemory();  // each case is a new install
        auto service = Make("ru");
        // The language remains ru while its texts and its three Compliments terms come from the
        // English table. The display name has no such fallback: it would come from the refused
        // table, so the code stands in.
        EXPECT_EQ(service->CurrentLanguageCode(), "ru") << c.why;
        EXPECT_EQ(service->GetTranslation("Hello"), "Hello") << c.why;
        EXPECT_EQ(service->GetTermsOfCategory("Compliments").size(), 3u) << c.why;
        EXPECT_EQ(service->LanguageDisplayName("ru"), "ru") << c.why;
        // The increment happens here and the warning check below uses the new count, so these two
        // lines must keep their order.
        EXPECT_EQ(log.Count(LogLevel::Error, "ru table"), ++refusals) << c.why;
        EXPECT_EQ(log.Count(LogLevel::Warning, "ru texts are shown in English"), refusals) << c.why;
        // One refused table leaves the others usable.
        ASSERT_TRUE(service->SetCurrentLanguage("de"));
        EXPECT_EQ(service->GetTranslation("Hello"), "Hallo") << c.why;
    }
}

TEST_F(LocalizationTest, WithoutAnyUsableTableEveryLookupAnswersTheTerm) {
    // English, the fallback, is malformed and Russian is missing, so a lookup ends at the term
    // itself. FormatTerm still fills the placeholders of that term: Level {0} with 4 gives Level
    // 4.
    files["localization/en.json"] = "not json";
    files.erase("localization/ru.json");
    auto service = Make("ru");
    EXPECT_EQ(service->GetTranslation("Hello"), "Hello");
    EXPECT_EQ(service->FormatTerm("Level {0}", 4), "Level 4");
    EXPECT_TRUE(service->GetTermsOfCategory("Compliments").empty());
    EXPECT_TRUE(service->GetTranslationsOfCategory("Compliments").empty());
    // A malformed table and a missing file are both logged as one error for their language.
    EXPECT_EQ(log.Count(LogLevel::Error, "en table"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "ru table"), 1);
    // Other languages still work.
    ASSERT_TRUE(service->SetCurrentLanguage("id"));
    EXPECT_EQ(service->GetTranslation("Hello"), "Halo");
}

TEST_F(LocalizationTest, AServiceWithoutAReaderLoadsNoTableAndStillAnswers) {
    // Without a reader each of the five tables fails to load and logs one error, which makes the 5
    // below. Construction still succeeds and a lookup answers the term.
    const Localization service(*store, LocalizationFileReader{}, "de");
    EXPECT_EQ(service.GetTranslation("Hello"), "Hello");
    EXPECT_EQ(log.Count(LogLevel::Error), 5);
}

TEST(LocalizationInstance, HoldsTheInstalledServiceUntilReset) {
    auto store = PreferenceStore::OpenInMemory();
    // Holds as long as no earlier test in this process leaves a service installed.
    EXPECT_EQ(Localization::Instance(), nullptr);
    Localization::Install(std::make_unique<Localization>(*store, ReadFromMemory(FiveTables()), "de"));
    ASSERT_NE(Localization::Instance(), nullptr);
    EXPECT_EQ(Localization::Instance()->GetTranslation("Hello"), "Hallo");
    // Reset runs while store is alive, because the installed service was built on that local and
    // must not outlast it. It also leaves no instance behind for later tests.
    Localization::Reset();
    EXPECT_EQ(Localization::Instance(), nullptr);
}

}  // namespace
}  // namespace glyphora
