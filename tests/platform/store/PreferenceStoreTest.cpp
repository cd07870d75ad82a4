/*
 * Checks that a typed key-value store returns exactly what was put in, keeps keys apart byte by
 * byte, and applies grouped writes whole or not at all. The value tests hold their samples in a
 * variant: Write and Read pick the setter or getter from the type it holds, and SameBits compares
 * the outcome. Most tests that need no file use an in-memory store. The group tests share a
 * fixture with a store on a file and open further connections to it, since only another connection
 * can tell a committed write from a pending one.
 */
#include "platform/store/PreferenceStore.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "platform/store/StoreTestSupport.h"

namespace glyphora {
namespace {

using testing::LogCapture;
using testing::TemporaryFolder;

using StoredValue = std::variant<int32_t, int64_t, float, double, std::string>;

// The alternative that `value` holds decides which setter and getter are used, so an `int32_t` 7
// and an `int64_t` 7 are different samples.
struct Entry {
    std::string key;
    StoredValue value;
};

// Merges several lambdas into one callable, so that std::visit can choose among them by argument
// type. The using-declaration is needed because call operators inherited from different bases
// would otherwise be ambiguous.
template <class... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
// Spelled out for compilers without deduction for aggregates (clang before 17).
template <class... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

// Passes on the setter's own result, so a refused write shows as false. The exact parameter type
// wins overload resolution: an `int32_t` goes to SetInt although it could also convert to the
// wider types.
bool Write(PreferenceStore& store, const Entry& entry) {
    const std::string& key = entry.key;
    return std::visit(Overloaded{[&](int32_t value) { return store.SetInt(key, value); },
                                 [&](int64_t value) { return store.SetLong(key, value); },
                                 [&](float value) { return store.SetFloat(key, value); },
                                 [&](double value) { return store.SetDouble(key, value); },
                                 [&](const std::string& value) { return store.SetString(key, value); }},
                      entry.value);
}

// Defaults no entry of these tests stores, so a default can never pass for a stored value.
StoredValue DefaultOfType(const StoredValue& like) {
    // The return types are spelled out because std::visit needs the same one from every handler;
    // without them the lambdas would return int, float and so on.
    return std::visit(Overloaded{[](int32_t) -> StoredValue { return int32_t{-12345}; },
                                 [](int64_t) -> StoredValue { return int64_t{-12345}; },
                                 [](float) -> StoredValue { return -12345.0f; },
                                 [](double) -> StoredValue { return -12345.0; },
                                 [](const std::string&) -> StoredValue { return std::string("<default>"); }},
                      like);
}

// Reads `key` with the getter of the type of `like`, passing DefaultOfType(like).
StoredValue Read(const PreferenceStore& store, const std::string& key, const StoredValue& like) {
    // The fallback does two jobs below: its type selects the getter and its value is the default
    // handed to that getter. The value inside `like` is never passed to the store.
    const StoredValue fallback = DefaultOfType(like);
    return std::visit(
        Overloaded{[&](int32_t value) -> StoredValue { return store.GetInt(key, value); },
                   [&](int64_t value) -> StoredValue { return store.GetLong(key, value); },
                   [&](float value) -> StoredValue { return store.GetFloat(key, value); },
                   [&](double value) -> StoredValue { return store.GetDouble(key, value); },
                   [&](const std::string& value) -> StoredValue { return store.GetString(key, value); }},
        fallback);
}

// Same type and same bits: NaN equals the same NaN, -0 differs from +0.
bool SameBits(const StoredValue& a, const StoredValue& b) {
    // This has to come first: std::get in the handlers below throws when `b` holds another type.
    if (a.index() != b.index()) {
        return false;
    }
    // For float and double the plain lambdas win over the generic one, which is left with the
    // integers and the text, where == is already exact.
    return std::visit(
        Overloaded{[&](float value) {
                       // With == the two zeros would pass as equal, though their bits are
                       // 0x80000000 and 0x00000000, and a NaN would not even equal itself.
                       return std::bit_cast<uint32_t>(value) == std::bit_cast<uint32_t>(std::get<float>(b));
                   },
                   [&](double value) {
                       return std::bit_cast<uint64_t>(value) == std::bit_cast<uint64_t>(std::get<double>(b));
                   },
                   [&](const auto& value) { return value == std::get<std::decay_t<decltype(value)>>(b); }},
        a);
}

// Appends whole phrases until the text holds at least 1,000,000 bytes. size() counts bytes, not
// characters, and since no phrase is cut the text always ends on a complete UTF-8 sequence.
std::string LongUtf8Text() {
    std::string text;
    while (text.size() < 1'000'000) {
        text += "Съешь же ещё этих мягких французских булок 🥐 ";
    }
    return text;
}

TEST(PreferenceStoreValues, ReadBackBitForBitWithTheirTypeInTheSameSessionAndAfterReopening) {
    // The samples are the ones a lossy conversion would change: limits, signed zeros, a subnormal,
    // NaN payloads and text that looks like a number. The text with a NUL needs its explicit
    // length, 6 + 1 + 5 = 12, because building it from the literal alone would stop at the NUL.
    const std::vector<Entry> entries = {
        {"Int.min", std::numeric_limits<int32_t>::min()},
        {"Int.max", std::numeric_limits<int32_t>::max()},
        {"Int.zero", int32_t{0}},
        {"Long.min", std::numeric_limits<int64_t>::min()},
        {"Long.max", std::numeric_limits<int64_t>::max()},
        {"Float.volume", 0.6f},
        {"Float.negativeZero", -0.0f},
        {"Float.smallestSubnormal", std::numeric_limits<float>::denorm_min()},
        {"Float.negativeInfinity", -std::numeric_limits<float>::infinity()},
        {"Float.nanWithPayload", std::bit_cast<float>(uint32_t{0x7FC01234})},
        {"Double.third", 1.0 / 3.0},
        {"Double.negativeZero", -0.0},
        {"Double.lowest", std::numeric_limits<double>::lowest()},
        {"Double.nanWithPayload", std::bit_cast<double>(uint64_t{0x7FF80000000ABCDE})},
        {"String.empty", std::string()},
        {"String.digits", std::string("0012")},  // stays text, leading zeros and all
        {"String.longUtf8", LongUtf8Text()},
        {"String.withNul", std::string("before\0after", 12)},
        {"String.notUtf8", std::string("\xFF\xFE\x80")},
    };
    const TemporaryFolder folder;
    // Neither "missing" nor "folders" exists in the fresh folder, so opening the store has to
    // create both.
    const auto file = folder.Path() / "missing" / "folders" / "preferences.sqlite";
    auto store = PreferenceStore::OpenFile(file);
    ASSERT_EQ(store->Path(), file);
    for (const Entry& entry : entries) {
        EXPECT_TRUE(Write(*store, entry)) << entry.key;
    }

    // Session 0 reads through the connection that wrote the values; session 1 reads them back from
    // the file through a new one.
    for (int session = 0; session < 2; ++session) {
        if (session == 1) {
            // The old store must be closed first. With the assignment alone, OpenFile would run
            // while the previous connection was still open.
            store.reset();
            store = PreferenceStore::OpenFile(file);
        }
        for (const Entry& entry : entries) {
            EXPECT_TRUE(SameBits(Read(*store, entry.key, entry.value), entry.value))
                << entry.key << " in session " << session;
        }
    }
}

TEST(PreferenceStoreValues, AValueReadAsAnotherTypeGivesTheDefault) {
    const auto store = PreferenceStore::OpenInMemory();
    // Each sample is a seven in its own type, so a store that converted between types would return
    // a 7 here instead of the default.
    const std::vector<Entry> entries = {
        {"Int", int32_t{7}}, {"Long", int64_t{7}},         {"Float", 7.0f},
        {"Double", 7.0},     {"String", std::string("7")},
    };
    for (const Entry& entry : entries) {
        ASSERT_TRUE(Write(*store, entry));
    }
    // Tries all 25 pairs of stored and requested type. Five match and give the value; the other 20
    // give the default, for example "Int" read as a long gives the `int64_t` -12345.
    for (const Entry& stored : entries) {
        for (const Entry& reader : entries) {
            const StoredValue expected =
                stored.value.index() == reader.value.index() ? stored.value : DefaultOfType(reader.value);
            EXPECT_TRUE(SameBits(Read(*store, stored.key, reader.value), expected))
                << stored.key << " read as the type of " << reader.key;
        }
    }

    // Writing another type replaces the key's type too.
    ASSERT_TRUE(store->SetString("Int", "text now"));
    EXPECT_EQ(store->GetInt("Int", -1), -1);
    EXPECT_EQ(store->GetString("Int"), "text now");
}

TEST(PreferenceStoreValues, AnOptionalBoolIsTheIntegerOneOrZeroAndNoValueDeletesIt) {
    const auto store = PreferenceStore::OpenInMemory();
    EXPECT_EQ(store->GetOptionalBool("HasGDPRConsent"), std::nullopt);

    ASSERT_TRUE(store->SetOptionalBool("HasGDPRConsent", true));
    // Reading through GetInt shows how the bool is stored. The default -1 is neither 1 nor 0, so a
    // missing key could not pass for either.
    EXPECT_EQ(store->GetInt("HasGDPRConsent", -1), 1);
    EXPECT_EQ(store->GetOptionalBool("HasGDPRConsent"), true);

    ASSERT_TRUE(store->SetOptionalBool("HasGDPRConsent", false));
    EXPECT_EQ(store->GetInt("HasGDPRConsent", -1), 0);
    EXPECT_EQ(store->GetOptionalBool("HasGDPRConsent"), false);

    ASSERT_TRUE(store->SetOptionalBool("HasGDPRConsent", std::nullopt));
    // The key itself has to go: a stored 0 would read back as false, not as "no value".
    EXPECT_FALSE(store->HasKey("HasGDPRConsent"));
    EXPECT_EQ(store->GetOptionalBool("HasGDPRConsent"), std::nullopt);

    ASSERT_TRUE(store->SetInt("Two", 2));
    EXPECT_EQ(store->GetOptionalBool("Two"), false);  // only 1 is true
    ASSERT_TRUE(store->SetString("TextOne", "1"));
    // The text "1" is not an integer, so it reads like a missing key.
    EXPECT_EQ(store->GetOptionalBool("TextOne"), std::nullopt);
}

TEST(PreferenceStoreKeys, KeysAreExactBytesAndDeletingTouchesOnlyItsOwn) {
    const auto store = PreferenceStore::OpenInMemory();
    // Each key stores its own index, so two keys treated as one would show up as a wrong number.
    // If case were ignored, "coins" would overwrite the 0 of "Coins" with 1; if keys ended at a
    // NUL, the third would overwrite it with 2.
    const std::vector<std::string> keys = {"Coins", "coins", std::string("Coins\0Extra", 11), "Монеты"};
    for (size_t i = 0; i < keys.size(); ++i) {
        ASSERT_TRUE(store->SetInt(keys[i], static_cast<int32_t>(i)));
    }
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(store->GetInt(keys[i], -1), static_cast<int32_t>(i)) << i;
    }
    EXPECT_FALSE(store->HasKey("Coin"));
    ASSERT_TRUE(store->SetString("Name", std::string_view()));  // a null view is still the empty text
    EXPECT_TRUE(store->HasKey("Name"));
    // The non-empty default tells a stored empty text from a missing key.
    EXPECT_EQ(store->GetString("Name", "fallback"), "");

    EXPECT_TRUE(store->DeleteKey("Coins"));
    EXPECT_FALSE(store->HasKey("Coins"));
    EXPECT_EQ(store->GetInt("Coins", -1), -1);
    // These are the two near twins of the deleted key: one differs in case, the other only after
    // the NUL.
    EXPECT_TRUE(store->HasKey(keys[1]));
    EXPECT_TRUE(store->HasKey(keys[2]));
    EXPECT_TRUE(store->DeleteKey("Coins"));  // already gone is still gone

    EXPECT_TRUE(store->DeleteAll());
    for (const std::string& key : keys) {
        EXPECT_FALSE(store->HasKey(key));
    }
    EXPECT_FALSE(store->HasKey("Name"));
}

TEST(PreferenceStoreKeys, AnEmptyKeyIsRefusedAndLogged) {
    const auto store = PreferenceStore::OpenInMemory();
    // Installed before the refused calls, because it collects only lines logged while it lives.
    const LogCapture log;
    EXPECT_FALSE(store->SetInt("", 1));
    EXPECT_FALSE(store->SetString("", "value"));
    EXPECT_FALSE(store->SetOptionalBool("", true));
    EXPECT_FALSE(store->DeleteKey(""));
    // Reads with an empty key answer as for a missing one, while the writes and the delete above
    // report failure.
    EXPECT_EQ(store->GetInt("", 5), 5);
    EXPECT_EQ(store->GetString("", "fallback"), "fallback");
    EXPECT_EQ(store->GetOptionalBool(""), std::nullopt);
    EXPECT_FALSE(store->HasKey(""));
    EXPECT_TRUE(log.Has(PlatformLogLevel::Error, "the key is empty"));
}

// A store on a file, and a way to see what another connection sees: only what has been committed.
class PreferenceStoreGroups : public ::testing::Test {
protected:
    std::unique_ptr<PreferenceStore> Observer() const { return PreferenceStore::OpenFile(file); }

    // The order of these members matters. `file` is built from `folder` and `store` opens `file`;
    // destruction runs in reverse, so the store closes before its folder is removed.
    const TemporaryFolder folder;
    const std::filesystem::path file = folder.Path() / "preferences.sqlite";
    std::unique_ptr<PreferenceStore> store = PreferenceStore::OpenFile(file);
};

TEST_F(PreferenceStoreGroups, ADeliveryLandsWholeAndSurvivesReopening) {
    ASSERT_TRUE(store->SetInt("COINS", 100));
    ASSERT_TRUE(store->SetInt("RI_Coin_PendingDeliveryQuantity", 50));
    ASSERT_TRUE(store->SetString("RI_Coin_PendingDeliveryPurpose", "rewarded_video"));

    // The three changes belong together: if only the new coin total landed, the pending quantity
    // would still be there to be added again.
    const bool landed = store->RunInTransaction([&] {
        EXPECT_TRUE(store->SetInt("COINS",
                                  store->GetInt("COINS") + store->GetInt("RI_Coin_PendingDeliveryQuantity")));
        EXPECT_TRUE(store->DeleteKey("RI_Coin_PendingDeliveryQuantity"));
        EXPECT_TRUE(store->DeleteKey("RI_Coin_PendingDeliveryPurpose"));
        EXPECT_EQ(store->GetInt("COINS"), 150);  // the group reads its own writes
        const auto observer = Observer();
        // Opened while the group is still running, the second connection sees the old 100 and not
        // 150 = 100 + 50.
        EXPECT_EQ(observer->GetInt("COINS"), 100);
        EXPECT_TRUE(observer->HasKey("RI_Coin_PendingDeliveryQuantity"));
    });
    EXPECT_TRUE(landed);

    store.reset();
    const auto reopened = PreferenceStore::OpenFile(file);
    EXPECT_EQ(reopened->GetInt("COINS"), 150);
    EXPECT_FALSE(reopened->HasKey("RI_Coin_PendingDeliveryQuantity"));
    EXPECT_FALSE(reopened->HasKey("RI_Coin_PendingDeliveryPurpose"));
}

TEST_F(PreferenceStoreGroups, AThrowingGroupLeavesNothingBehindAndRethrows) {
    ASSERT_TRUE(store->SetInt("COINS", 100));
    ASSERT_TRUE(store->SetString("UserID", "abc"));

    // The writes succeed before the throw, so there is an overwrite, a deletion and a new key to
    // undo.
    EXPECT_THROW(store->RunInTransaction([&] {
        store->SetInt("COINS", 0);
        store->DeleteKey("UserID");
        store->SetInt("New", 1);
        throw std::runtime_error("interrupted");
    }),
                 std::runtime_error);

    EXPECT_EQ(store->GetInt("COINS"), 100);
    EXPECT_EQ(store->GetString("UserID"), "abc");
    EXPECT_FALSE(store->HasKey("New"));
    // No transaction is left open: the next write is committed at once.
    ASSERT_TRUE(store->SetInt("COINS", 120));
    EXPECT_EQ(Observer()->GetInt("COINS"), 120);
}

TEST_F(PreferenceStoreGroups, AnInnerGroupLandsWithTheOuterAndAThrowingInnerUndoesOnlyItself) {
    const bool landed = store->RunInTransaction([&] {
        store->SetInt("Outer", 1);
        // True here means that the inner group joined the outer one, not that it is committed, as
        // the next check shows.
        EXPECT_TRUE(store->RunInTransaction([&] { store->SetInt("Inner", 2); }));
        EXPECT_FALSE(Observer()->HasKey("Inner"));  // not before the outer group ends

        // "Outer" goes from 1 to 9 and back to 1, so the undo stops where the inner group began
        // and keeps the outer group's earlier write. The exception is caught here, inside the
        // outer group, which therefore goes on and commits.
        EXPECT_THROW(store->RunInTransaction([&] {
            store->SetInt("Thrown", 3);
            store->SetInt("Outer", 9);
            throw std::runtime_error("inner failed");
        }),
                     std::runtime_error);
        EXPECT_EQ(store->GetInt("Outer"), 1);
        EXPECT_FALSE(store->HasKey("Thrown"));
    });
    EXPECT_TRUE(landed);

    const auto observer = Observer();
    EXPECT_EQ(observer->GetInt("Outer"), 1);
    EXPECT_EQ(observer->GetInt("Inner"), 2);
    EXPECT_FALSE(observer->HasKey("Thrown"));
}

TEST_F(PreferenceStoreGroups, AFailedWriteRollsBackItsWholeGroup) {
    ASSERT_TRUE(store->SetInt("COINS", 100));
    const LogCapture log;
    // Both flags start as true, so the false expected below can only come from the calls.
    bool innerLanded = true;
    bool laterWrite = true;

    const bool landed = store->RunInTransaction([&] {
        store->SetInt("COINS", 150);
        // Unlike a caught exception in an inner group, a write that fails in one dooms the outer
        // group too: the inner call returns false, later writes are refused and the 150 is rolled
        // back to 100.
        innerLanded = store->RunInTransaction([&] {
            store->SetInt("LetterBonusAmount", 4);
            store->SetInt("", 1);  // refused
        });
        // A valid write, refused only because the group has already failed; the log names its key.
        laterWrite = store->SetInt("WordBonusAmount", 3);
    });

    EXPECT_FALSE(landed);
    EXPECT_FALSE(innerLanded);
    EXPECT_FALSE(laterWrite);
    const auto observer = Observer();
    EXPECT_EQ(observer->GetInt("COINS"), 100);
    EXPECT_FALSE(observer->HasKey("LetterBonusAmount"));
    EXPECT_FALSE(observer->HasKey("WordBonusAmount"));
    EXPECT_TRUE(
        log.Has(PlatformLogLevel::Error, "\"WordBonusAmount\": an earlier write of its group failed"));
    EXPECT_TRUE(log.Has(PlatformLogLevel::Error, "rolled back"));

    // The failure ends with its group.
    EXPECT_TRUE(store->RunInTransaction([&] { store->SetInt("COINS", 1); }));
    EXPECT_EQ(Observer()->GetInt("COINS"), 1);
}

}  // namespace
}  // namespace glyphora
