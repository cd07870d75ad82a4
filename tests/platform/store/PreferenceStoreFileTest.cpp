/*
 * Checks the preference store on real SQLite files: damaged, empty, very large, written with small
 * pages, held by another connection, or in a place that cannot be used. Most tests prepare a file,
 * open it with OpenFile, and then check the values, the log messages and whether an old file was
 * moved aside. Several close the store and open it again, since only that shows what reached the
 * disk. Helpers use their own SQLite connections or plain file writes to change a file without
 * going through the store.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/store/PreferenceStore.h"
#include "platform/store/StoreTestSupport.h"

namespace glyphora {
namespace {

using testing::LogCapture;
using testing::ReadBytes;
using testing::TemporaryFolder;
using testing::WriteBytes;

// The same seed gives the same bytes on every run, so a failing case can be repeated. Each byte is
// the low eight bits of one generated number.
std::string RandomBytes(size_t size, unsigned seed) {
    std::mt19937 generator(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(generator());
    }
    return bytes;
}

// Works through a connection of its own, creating the file if it is absent. A failed ASSERT leaves
// only this helper, and the calling test goes on.
void RunSql(const std::filesystem::path& file, const char* sql) {
    sqlite3* connection = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &connection), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(connection, sql, nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(connection);
    sqlite3_close(connection);
}

// Writes 200 values of 300 characters, 60,000 in all, so that cutting the file in half takes real
// content away. The store is closed on return, before the caller touches the file.
void FillStore(const std::filesystem::path& file) {
    const auto store = PreferenceStore::OpenFile(file);
    for (int i = 0; i < 200; ++i) {
        ASSERT_TRUE(store->SetString("LevelStateFor" + std::to_string(i), std::string(300, 'x')));
    }
}

// Whether `name` is "preferences.sqlite.corrupt-YYYYMMDD-HHMMSS".
bool IsMovedAsideName(const std::string& name) {
    const std::string prefix = "preferences.sqlite.corrupt-";
    // substr throws when the start lies past the end, so the start is capped; a name shorter than
    // the prefix gives an empty stamp.
    const std::string stamp = name.substr(std::min(name.size(), prefix.size()));
    // Eight digits, a hyphen at index 8 and six digits make 15 characters. The moved log has
    // "-wal" after them, which makes 19, so it is not counted as a second store.
    if (!name.starts_with(prefix) || stamp.size() != 15 || stamp[8] != '-') {
        return false;
    }
    return std::all_of(stamp.begin(), stamp.end(), [](char c) { return c == '-' || (c >= '0' && c <= '9'); });
}

// The store files in `folder` that were moved aside.
std::vector<std::filesystem::path> MovedAside(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (IsMovedAsideName(entry.path().filename().string())) {
            found.push_back(entry.path());
        }
    }
    return found;
}

// One way to spoil a store: the function is given a path in an empty folder and must create the
// file there.
struct DamageCase {
    const char* name;
    std::function<void(const std::filesystem::path& file)> make;
    bool withLog = false;  // a stray write-ahead log lies beside the file
};

TEST(PreferenceStoreFile, ADamagedFileIsMovedAsideWhole) {
    const std::vector<DamageCase> cases = {
        {"random bytes", [](const auto& file) { WriteBytes(file, RandomBytes(8192, 1)); }},
        {"a text file", [](const auto& file) { WriteBytes(file, "COINS=100\nLetterBonusAmount=3\n"); }},
        {"a truncated store",
         [](const auto& file) {
             FillStore(file);
             std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
         }},
        {"another program's database",
         [](const auto& file) { RunSql(file, "CREATE TABLE scores (name TEXT, points INTEGER)"); }},
        {"random bytes beside a log",
         [](const auto& file) {
             WriteBytes(file, RandomBytes(4096, 2));
             WriteBytes(file.string() + "-wal", RandomBytes(1024, 3));
         },
         true},
    };
    for (const DamageCase& damage : cases) {
        SCOPED_TRACE(damage.name);
        const TemporaryFolder folder;
        const auto file = folder.Path() / "preferences.sqlite";
        damage.make(file);
        // Taken before the store opens, because opening moves the file away. The log's bytes are
        // compared only in the case that writes one.
        const std::string bytes = ReadBytes(file);
        const std::string logBytes = ReadBytes(file.string() + "-wal");
        const LogCapture log;

        auto store = PreferenceStore::OpenFile(file);

        ASSERT_EQ(store->Path(), file);  // a fresh store on the file, not the in-memory fallback
        EXPECT_TRUE(store->SetInt("COINS", 7));
        // Closes the fresh store so that the next line has to read the value from the file.
        store.reset();
        EXPECT_EQ(PreferenceStore::OpenFile(file)->GetInt("COINS"), 7);

        const auto moved = MovedAside(folder.Path());
        // Exactly one file is set aside: opening the fresh store again must not take it for
        // damage.
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_EQ(ReadBytes(moved[0]), bytes);
        if (damage.withLog) {
            // The log must move under the matching name. Left behind, it would lie beside the
            // fresh store, which uses the same log name.
            EXPECT_EQ(ReadBytes(moved[0].string() + "-wal"), logBytes);
        }
        EXPECT_TRUE(log.Has(PlatformLogLevel::Warning, moved[0].filename().string()));
    }
}

TEST(PreferenceStoreFile, AnEmptyFileBecomesAFreshStoreInPlace) {
    const TemporaryFolder folder;
    const auto file = folder.Path() / "preferences.sqlite";
    WriteBytes(file, "");  // what a crash right after creating the file leaves
    const LogCapture log;

    const auto store = PreferenceStore::OpenFile(file);

    EXPECT_EQ(store->Path(), file);
    EXPECT_TRUE(store->SetInt("COINS", 7));
    // SQLite takes a file of zero length for a new database, so there is nothing to rescue and
    // nothing to report.
    EXPECT_TRUE(MovedAside(folder.Path()).empty());
    EXPECT_FALSE(log.AnyContains("Preference store"));
}

// Asks through a separate connection and returns 0 if the file cannot be opened.
int PageSizeOf(const std::filesystem::path& file) {
    sqlite3* connection = nullptr;
    int pageSize = 0;
    if (sqlite3_open(file.c_str(), &connection) == SQLITE_OK) {
        // SQLite takes a plain function pointer here, so the lambda captures nothing and gets the
        // result's address through the void pointer. Returning 0 lets the query go on.
        sqlite3_exec(
            connection, "PRAGMA page_size",
            [](void* size, int, char** values, char**) {
                *static_cast<int*>(size) = std::stoi(values[0]);
                return 0;
            },
            &pageSize, nullptr);
    }
    // Also needed after a failed open, since SQLite normally hands out a connection even then.
    sqlite3_close(connection);
    return pageSize;
}

TEST(PreferenceStoreFile, AValueOfMegabytesReadsBackWholeAfterReopening) {
    const TemporaryFolder folder;
    const auto file = folder.Path() / "preferences.sqlite";
    const std::string records = RandomBytes(3'300'000, 7);
    // Begins with all the bytes of the first value and adds 70,000, so a read that stops at the
    // old length would be noticed.
    const std::string longer = records + RandomBytes(70'000, 8);
    {
        const auto store = PreferenceStore::OpenFile(file);
        ASSERT_TRUE(store->SetString("playedLevelData", records));
        ASSERT_TRUE(store->SetInt("COINS", 250));
        ASSERT_TRUE(store->SetString("playedLevelData", longer));  // a rewrite frees the old chain
    }
    const auto store = PreferenceStore::OpenFile(file);

    // Compared inside EXPECT_TRUE because EXPECT_EQ would print megabytes of random bytes on a
    // failure.
    EXPECT_TRUE(store->GetString("playedLevelData") == longer);
    EXPECT_EQ(store->GetInt("COINS"), 250);
}

TEST(PreferenceStoreFile, TheLogStaysAFewSavesLongWhileALargeValueIsRewrittenOverAndOver) {
    const TemporaryFolder folder;
    const auto file = folder.Path() / "preferences.sqlite";
    const auto store = PreferenceStore::OpenFile(file);
    std::string value = RandomBytes(1'000'000, 9);
    std::uintmax_t largestLog = 0;
    for (int i = 0; i < 40; ++i) {
        // Changes the first byte so that each save differs from the one before; after 'z' at i =
        // 25 the letters start again at 'a'.
        value[0] = static_cast<char>('a' + i % 26);
        ASSERT_TRUE(store->SetString("playedLevelData", value));
        // Measured after every save, since the log could grow in between and be short again at the
        // end.
        largestLog = std::max(largestLog, std::filesystem::file_size(file.string() + "-wal"));
    }
    // The limit is 24 MiB. Forty saves of a megabyte would come to about 40 MB if the log were
    // never reused.
    EXPECT_LT(largestLog, std::uintmax_t{24} << 20);  // a thousand pages of 64 KiB would be 64 MiB
    EXPECT_TRUE(store->GetString("playedLevelData") == value);
}

// A store written before the pages grew: 4 KiB pages, in WAL mode, with a value spread over many pages.
void MakeSmallPageStore(const std::filesystem::path& file) {
    // The page size comes first, because SQLite cannot change it once the database is in WAL mode.
    // The printf call makes 500,000 letters, which need more than 120 pages of 4096 bytes. Type 1
    // goes with the value read by GetInt, type 5 with those read by GetString.
    RunSql(file,
           "PRAGMA page_size = 4096; PRAGMA journal_mode = WAL;"
           "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL,"
           " value ANY NOT NULL) STRICT, WITHOUT ROWID;"
           "PRAGMA application_id = 1198291312; PRAGMA user_version = 1;"
           "INSERT INTO preferences VALUES ('COINS', 1, 250), ('UserID', 5, 'player-1'),"
           " ('playedLevelData', 5, printf('%.*c', 500000, 'r'));");
}

TEST(PreferenceStoreFile, AStoreWithSmallPagesMovesToLargePagesKeepingEveryValue) {
    const TemporaryFolder folder;
    const auto file = folder.Path() / "preferences.sqlite";
    MakeSmallPageStore(file);
    // Makes sure the prepared file really has small pages; otherwise the check for larger ones
    // below would prove nothing.
    ASSERT_EQ(PageSizeOf(file), 4096);
    const LogCapture log;
    {
        const auto store = PreferenceStore::OpenFile(file);

        EXPECT_EQ(store->GetInt("COINS"), 250);
        EXPECT_EQ(store->GetString("UserID"), "player-1");
        EXPECT_TRUE(store->GetString("playedLevelData") == std::string(500000, 'r'));
        EXPECT_TRUE(store->SetInt("COINS", 300));
    }
    // The move to larger pages is no damage, so it must leave no warning and no file set aside.
    EXPECT_GT(PageSizeOf(file), 4096);
    EXPECT_EQ(PreferenceStore::OpenFile(file)->GetInt("COINS"), 300);
    EXPECT_FALSE(log.AnyContains("Preference store"));
    EXPECT_TRUE(MovedAside(folder.Path()).empty());
}

TEST(PreferenceStoreFile, AStoreThatAnotherInstanceHoldsKeepsItsSmallPagesAndWorks) {
    const TemporaryFolder folder;
    const auto file = folder.Path() / "preferences.sqlite";
    MakeSmallPageStore(file);
    sqlite3* otherInstance = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &otherInstance), SQLITE_OK);
    // sqlite3_open alone does not touch the file yet. Running a query makes this connection really
    // use the database, and in WAL mode it then keeps a shared lock until it is closed.
    ASSERT_EQ(sqlite3_exec(otherInstance, "SELECT count(*) FROM preferences", nullptr, nullptr, nullptr),
              SQLITE_OK);
    {
        const auto store = PreferenceStore::OpenFile(file);

        EXPECT_EQ(store->Path(), file);
        EXPECT_EQ(store->GetInt("COINS"), 250);
        EXPECT_TRUE(store->SetInt("COINS", 300));
    }
    sqlite3_close(otherInstance);
    // Has to be read before the next OpenFile, which changes the page size.
    EXPECT_EQ(PageSizeOf(file), 4096);
    EXPECT_EQ(PreferenceStore::OpenFile(file)->GetInt("COINS"), 300);  // and moves now that it is free
    EXPECT_GT(PageSizeOf(file), 4096);
}

// Overwrites every page but the first behind the open store's back, as a failing disk would. A write
// through a second connection first makes the open store drop the pages it keeps in memory.
void DamageUnderneath(const std::filesystem::path& file) {
    // The checkpoint copies the log into the main file and cuts the log to nothing, so no intact
    // copy of a page is left there to answer reads.
    RunSql(file,
           "INSERT OR REPLACE INTO preferences VALUES ('Touch', 1, 1);"
           "PRAGMA wal_checkpoint(TRUNCATE);");
    const auto size = static_cast<size_t>(std::filesystem::file_size(file));
    // Opening for both reading and writing keeps the present content; writing alone would empty
    // the file first.
    std::fstream stream(file, std::ios::binary | std::ios::in | std::ios::out);
    // The first 4096 bytes stay, SQLite's file header among them, so the file can still be
    // recognised as a database.
    stream.seekp(4096);
    const std::string garbage = RandomBytes(size - 4096, 4);
    stream.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
}

TEST(PreferenceStoreFile, AStoreDamagedWhileOpenAnswersDefaultsAndRefusesWritesWithoutLoggingValues) {
    const TemporaryFolder folder;
    const auto file = folder.Path() / "preferences.sqlite";
    auto store = PreferenceStore::OpenFile(file);
    ASSERT_TRUE(store->SetString("AuthToken", "secret-token-1"));
    ASSERT_TRUE(store->SetInt("COINS", 100));
    DamageUnderneath(file);
    const LogCapture log;

    // The defaults differ from the stored values, so a value that was still readable could not
    // pass for one.
    EXPECT_EQ(store->GetString("AuthToken", "fallback"), "fallback");
    EXPECT_EQ(store->GetInt("COINS", -1), -1);
    EXPECT_FALSE(store->SetString("AuthToken", "secret-token-2"));
    EXPECT_TRUE(log.Has(PlatformLogLevel::Warning, "cannot read \"COINS\""));
    EXPECT_TRUE(log.Has(PlatformLogLevel::Error, "cannot write \"AuthToken\""));
    // Messages may name the key but not its value. The text searched for is the common start of
    // both the stored and the refused token.
    EXPECT_FALSE(log.AnyContains("secret-token"));

    // The next start finds the damage and begins afresh.
    store.reset();
    const auto reopened = PreferenceStore::OpenFile(file);
    EXPECT_EQ(reopened->Path(), file);
    EXPECT_EQ(MovedAside(folder.Path()).size(), 1u);
    EXPECT_TRUE(reopened->SetInt("COINS", 5));
}

TEST(PreferenceStoreFile, AnUnusableLocationFallsBackToAStoreInMemory) {
    // In both cases something of the wrong kind is in the way, so SQLite cannot create or open a
    // file at the path.
    const struct {
        const char* name;
        std::function<std::filesystem::path(const std::filesystem::path& folder)> make;
    } cases[] = {
        {"a file where its folder should be",
         [](const auto& folder) {
             WriteBytes(folder / "data", "not a folder");
             return folder / "data" / "preferences.sqlite";
         }},
        {"a folder where the file should be",
         [](const auto& folder) {
             std::filesystem::create_directory(folder / "preferences.sqlite");
             return folder / "preferences.sqlite";
         }},
    };
    for (const auto& location : cases) {
        SCOPED_TRACE(location.name);
        const TemporaryFolder folder;
        const auto file = location.make(folder.Path());
        const LogCapture log;

        const auto store = PreferenceStore::OpenFile(file);

        // An empty path is how a store shows that it lives in memory; it still takes and returns
        // values.
        EXPECT_TRUE(store->Path().empty());
        EXPECT_TRUE(store->SetInt("COINS", 7));
        EXPECT_EQ(store->GetInt("COINS"), 7);
        // The player's changes will not outlast this store, so the message is an error and names
        // the place that failed.
        EXPECT_TRUE(log.Has(PlatformLogLevel::Error, file.string()));
        EXPECT_TRUE(log.Has(PlatformLogLevel::Error, "in memory"));
        EXPECT_TRUE(MovedAside(folder.Path()).empty());  // nothing of the player's was taken for damage
    }
}

}  // namespace
}  // namespace glyphora
