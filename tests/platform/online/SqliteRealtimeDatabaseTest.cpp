/*
 * Tests a tree of JSON values kept in an SQLite file and reached by slash-separated paths.
 * Requests return at once and their completions run from Poll, so the fixture's Set, Update and
 * Get poll until the answer is there and then return it. The tests go through replacing and
 * merging, odd and malformed paths, delayed and cancelled requests, and reopening the file both
 * intact and damaged.
 */
#include "platform/online/SqliteRealtimeDatabase.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/online/OnlineTestWaits.h"
#include "platform/store/StoreTestSupport.h"

namespace glyphora {
namespace {

using nlohmann::json;
using testing::PollUntil;

class SqliteRealtimeDatabaseTest : public ::testing::Test {
protected:
    SqliteRealtimeDatabaseTest() { Open(); }

    // Closes the old database before opening the same file again; a plain assignment would have
    // both open for a moment. Calling it in the middle of a test acts as a restart, or changes the
    // settings.
    void Open(SqliteRealtimeDatabase::Settings settings = {}) {
        database.reset();
        database = SqliteRealtimeDatabase::OpenFile(File(), settings);
    }
    std::filesystem::path File() const { return folder.Path() / SqliteRealtimeDatabase::FILE_NAME; }

    DatabaseResult Set(std::string_view path, json value) {
        std::optional<DatabaseResult> answer;
        database->SetValue(path, std::move(value), [&](const DatabaseResult& result) { answer = result; });
        EXPECT_TRUE(PollUntil([&] { database->Poll(); }, [&] { return answer.has_value(); }));
        // If no answer came in time, this reads as a failure, so a caller that expects success
        // fails too.
        return answer.value_or(DatabaseResult{DatabaseOutcome::Failed, "no answer"});
    }
    DatabaseResult Update(std::string_view path, json children) {
        std::optional<DatabaseResult> answer;
        database->UpdateChildren(path, std::move(children),
                                 [&](const DatabaseResult& result) { answer = result; });
        EXPECT_TRUE(PollUntil([&] { database->Poll(); }, [&] { return answer.has_value(); }));
        return answer.value_or(DatabaseResult{DatabaseOutcome::Failed, "no answer"});
    }
    // Reading a path that holds nothing is a success without a value, so the outcome is checked
    // here and nullopt is handed to the caller.
    std::optional<json> Get(std::string_view path) {
        std::optional<DataSnapshot> answer;
        database->GetValue(path, [&](const DatabaseResult& result, const DataSnapshot& snapshot) {
            EXPECT_EQ(result.outcome, DatabaseOutcome::Succeeded) << result.error;
            answer = snapshot;
        });
        EXPECT_TRUE(PollUntil([&] { database->Poll(); }, [&] { return answer.has_value(); }));
        // The outer optional says whether an answer came, the inner one whether the path held
        // something.
        return answer ? answer->value : std::nullopt;
    }

    // Declared first so that it is destroyed last: the database closes its file before the folder
    // goes.
    testing::TemporaryFolder folder;
    std::unique_ptr<SqliteRealtimeDatabase> database;
};

TEST_F(SqliteRealtimeDatabaseTest, SetMergeAndReadBuildOneTreeOfNodes) {
    ASSERT_EQ(Set("/players/p1", {{"name", "Ann"}, {"stats", {{"coins", 5}, {"stars", 2}}}}).outcome,
              DatabaseOutcome::Succeeded);
    // The leading slash may be left out, and the next read shows that a trailing one is ignored.
    EXPECT_EQ(Get("players/p1/name"), json("Ann"));
    EXPECT_EQ(Get("/players/p1/stats/"), json({{"coins", 5}, {"stars", 2}}));

    // A merge replaces the named children only.
    ASSERT_EQ(Update("/players/p1", {{"name", "Bea"}, {"level", 7}}).outcome, DatabaseOutcome::Succeeded);
    // The name changes from Ann to Bea, level is new, and stats, which the merge did not name,
    // keeps both its values.
    EXPECT_EQ(Get("/players/p1"),
              json({{"name", "Bea"}, {"level", 7}, {"stats", {{"coins", 5}, {"stars", 2}}}}));

    // A leaf written over a subtree replaces it, and an object written under a leaf replaces the leaf.
    Set("/players/p1/stats", 3);
    EXPECT_EQ(Get("/players/p1/stats"), json(3));
    EXPECT_EQ(Get("/players/p1/stats/coins"), std::nullopt);
    Set("/players/p1/name/first", "Cy");
    EXPECT_EQ(Get("/players/p1/name"), json({{"first", "Cy"}}));

    // Null and empty objects hold nothing; a sibling whose name starts alike is untouched.
    Set("/players/p10", {{"name", "Dan"}});
    Set("/players/p1", nullptr);
    EXPECT_EQ(Get("/players/p1"), std::nullopt);
    EXPECT_EQ(Get("/"), json({{"players", {{"p10", {{"name", "Dan"}}}}}}));
    Update("/players", {{"p10", json::object()}});
    // With its last leaf gone, the parents vanish too and the root itself reads as nothing.
    EXPECT_EQ(Get(""), std::nullopt);
}

TEST_F(SqliteRealtimeDatabaseTest, PathsAreDataEvenWhenTheyLookLikeSql) {
    // If the path were pasted into a statement, the quote would end the string and the rest would
    // run as SQL.
    const std::string key = "x'); DROP TABLE nodes; --";
    ASSERT_EQ(Set("/a/" + key, "kept").outcome, DatabaseOutcome::Succeeded);
    EXPECT_EQ(Get("/a"), json({{key, "kept"}}));
    // Writing a path first clears what is there. Were % taken as a wildcard, or the OR as a
    // condition, the sibling written above would be lost.
    ASSERT_EQ(Set("/a/%' OR '1'='1", 1).outcome, DatabaseOutcome::Succeeded);
    EXPECT_EQ(Get("/a/" + key), json("kept"));
}

TEST_F(SqliteRealtimeDatabaseTest, MalformedRequestsFailAtTheNextPollAndWriteNothing) {
    // The loop runs from 0 up to and including MAX_DEPTH, so the path is one level deeper than
    // allowed.
    const std::string deep = [] {
        std::string path;
        for (std::size_t i = 0; i <= DatabasePath::MAX_DEPTH; ++i) {
            path += "/k";
        }
        return path;
    }();
    // In the first nine cases the path is wrong. The last three have a good path and a bad value:
    // a child name with a slash, text that is not valid UTF-8, and a string of 1,048,577 bytes,
    // one more than 1 << 20.
    struct Case {
        std::string path;
        json value;
    } cases[] = {
        {"/a//b", 1},
        {"/a.b", 1},
        {"/a$b", 1},
        {"/a#b", 1},
        {"/a[0]", 1},
        {std::string("/a\x01"), 1},
        {std::string("/\xff\xfe"), 1},
        {deep, 1},
        {"/" + std::string(DatabasePath::MAX_KEY_BYTES + 1, 'k'), 1},
        {"/ok", {{"bad/name", 1}}},
        {"/ok", {{"text", std::string("\xc3\x28")}}},
        {"/ok", std::string((1 << 20) + 1, 'x')},
    };
    for (const Case& testCase : cases) {
        bool answered = false;
        database->SetValue(testCase.path, testCase.value, [&](const DatabaseResult& result) {
            answered = true;
            EXPECT_EQ(result.outcome, DatabaseOutcome::Failed);
            EXPECT_FALSE(result.error.empty());
        });
        EXPECT_FALSE(answered) << "never inside the call";
        // Poll returns how many completions it ran. Exactly one, without waiting, means that the
        // refusal is ready for the very next Poll.
        EXPECT_EQ(database->Poll(), 1u);
        EXPECT_TRUE(answered);
    }
    EXPECT_EQ(Get("/"), std::nullopt);
    EXPECT_EQ(Update("/ok", json::array({1})).outcome, DatabaseOutcome::Failed)
        << "children must be an object";
}

TEST_F(SqliteRealtimeDatabaseTest, LatencyHoldsRequestsInOrderAndCancellingEndsTheWaitingOnes) {
    Open({std::chrono::milliseconds(150)});
    std::vector<std::string> journal;
    database->SetValue("/a", 1, [&](const DatabaseResult&) { journal.push_back("set"); });
    // Requested while the write is still held back, so reading 1 shows that the two ran in order.
    // If nothing were stored, the journal would say "get null".
    database->GetValue("/a", [&](const DatabaseResult&, const DataSnapshot& snapshot) {
        journal.push_back("get " + snapshot.value.value_or(json()).dump());
    });
    // Far below the latency of 150 ms, so nothing may be delivered yet.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(database->Poll(), 0u) << "still held";
    ASSERT_TRUE(PollUntil([&] { database->Poll(); }, [&] { return journal.size() == 2; }));
    EXPECT_EQ(journal, (std::vector<std::string>{"set", "get 1"}));

    std::optional<DatabaseResult> cancelled;
    database->SetValue("/a", 2, [&](const DatabaseResult& result) { cancelled = result; });
    database->CancelPending();
    // One Poll without a wait is enough: a cancelled request does not sit out its latency.
    database->Poll();
    ASSERT_TRUE(cancelled.has_value());
    EXPECT_EQ(cancelled->outcome, DatabaseOutcome::Cancelled);
    database->SetLatency(std::chrono::milliseconds(0));
    // The value is still 1, so the cancelled write did not reach the tree.
    EXPECT_EQ(Get("/a"), json(1));
}

TEST_F(SqliteRealtimeDatabaseTest, TheTreeLastsInAnOwnerOnlyFileAndADamagedFileIsMovedAside) {
    Set("/FCMTokens/u1/token", "t1");
    Open();
    EXPECT_EQ(Get("/FCMTokens/u1/token"), json("t1"));
    struct stat status {};
    ASSERT_EQ(::stat(File().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    // Closes the file first, so that the damage is done to a file nobody has open.
    database.reset();
    // An SQLite file starts with a fixed header text, so a run of x bytes is not taken for a
    // database.
    testing::WriteBytes(File(), std::string(4096, 'x'));
    // Has to exist before Open, which is where the warning is logged.
    const testing::LogCapture log;
    Open();
    EXPECT_TRUE(log.Has(PlatformLogLevel::Warning, "moved aside"));
    EXPECT_EQ(Get("/FCMTokens"), std::nullopt);
    EXPECT_EQ(Set("/fresh", true).outcome, DatabaseOutcome::Succeeded);
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        // The damaged bytes are kept under a new name beside the fresh database; one such file
        // must be there.
        files += entry.path().filename().string().starts_with("realtime-database.sqlite.corrupt-") ? 1 : 0;
    }
    EXPECT_EQ(files, 1u);
}

}  // namespace
}  // namespace glyphora
