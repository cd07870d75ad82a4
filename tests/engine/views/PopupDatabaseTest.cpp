/*
 * Checks how a popup database fills itself from JSON text or from a package's popups.json, and
 * what it keeps when the input is refused. A successful load is final: later loads return false
 * without reading their input. A refused load throws and leaves the database as it was, still open
 * to a good one. Entries registered in code live beside the loaded ones, and a loaded entry of the
 * same name replaces them.
 */
#include "engine/views/PopupDatabase.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/files/AssetsRoot.h"
#include "engine/files/PackageReader.h"

namespace glyphora {
namespace {

namespace fs = std::filesystem;

TEST(PopupDatabase, LoadsOnceAndASecondLoadReadsNothing) {
    PopupDatabase database;
    EXPECT_TRUE(database.Load(R"({"popups": [{"name": "ShopPopup"}]})"));
    EXPECT_TRUE(database.IsLoaded());
    EXPECT_FALSE(database.Load(R"({"popups": [{"name": "OtherPopup"}]})"));
    EXPECT_FALSE(database.Load("not even JSON"));  // not read at all, so not refused either
    EXPECT_EQ(database.Names(), std::vector<std::string>{"ShopPopup"});
}

TEST(PopupDatabase, LoadFromReadsTheShippedFileOnlyTheFirstTime) {
    std::string pattern = (fs::temp_directory_path() / "glyphora-popups-XXXXXX").string();
    const fs::path folder = mkdtemp(pattern.data());
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the reader looks for it.
    std::ofstream(folder / "popups.json") << R"({"popups": [{"name": "ShopPopup"}]})";
    const PackageReader reader(folder);

    PopupDatabase database;
    EXPECT_TRUE(database.LoadFrom(reader));
    // With the file gone, a second read would throw as it does for `missing` below, so the plain
    // false shows that the file was not opened again.
    fs::remove(folder / "popups.json");
    EXPECT_FALSE(database.LoadFrom(reader));
    EXPECT_NE(database.Find("ShopPopup"), nullptr);

    PopupDatabase missing;
    EXPECT_THROW(missing.LoadFrom(reader), PopupDatabaseError);
    EXPECT_FALSE(missing.IsLoaded());
    fs::remove_all(folder);
}

TEST(PopupDatabase, EntriesTakeTheirFieldsOrTheDefaultsAndReplaceRegisteredOnes) {
    PopupDatabase database;
    // An empty template name falls back to the popup's own name.
    database.Register({"EndGamePopup", "", 1.0, 1.0, true});
    EXPECT_EQ(database.Find("EndGamePopup")->templateName, "EndGamePopup");
    database.Register({"Kept", "KeptTemplate", 0.5, 0.5, true});

    // One entry gives only its name and must take the defaults. The other replaces a registered
    // entry in every field, with a hide time of 0 as an accepted value.
    database.Load(R"({"popups": [
        {"name": "ShopPopup"},
        {"name": "EndGamePopup", "template": "EndGame", "showSeconds": 0.3, "hideSeconds": 0,
         "closeOnBack": false}]})");

    const PopupEntry& shop = *database.Find("ShopPopup");
    EXPECT_EQ(shop.templateName, "ShopPopup");
    EXPECT_DOUBLE_EQ(shop.showSeconds, PopupEntry::DEFAULT_SHOW_SECONDS);
    EXPECT_DOUBLE_EQ(shop.hideSeconds, PopupEntry::DEFAULT_HIDE_SECONDS);
    EXPECT_TRUE(shop.closesOnBack);
    const PopupEntry& end = *database.Find("EndGamePopup");
    EXPECT_EQ(end.templateName, "EndGame");
    EXPECT_DOUBLE_EQ(end.showSeconds, 0.3);
    EXPECT_DOUBLE_EQ(end.hideSeconds, 0.0);
    EXPECT_FALSE(end.closesOnBack);
    EXPECT_EQ(database.Find("Kept")->templateName, "KeptTemplate");
    EXPECT_EQ(database.Find("Missing"), nullptr);
}

TEST(PopupDatabase, ARefusedFileChangesNothingAndALaterGoodOneStillLoads) {
    // Besides malformed text and wrong types, these cover unknown keys at both levels, empty
    // names, a negative time and a duplicate name.
    const char* refused[] = {
        "",
        "[]",
        R"({"popup": []})",
        R"({"popups": {}})",
        R"({"popups": [], "version": 1})",
        R"({"popups": ["ShopPopup"]})",
        R"({"popups": [{"template": "Shop"}]})",
        R"({"popups": [{"name": ""}]})",
        R"({"popups": [{"name": 7}]})",
        R"({"popups": [{"name": "A", "template": ""}]})",
        R"({"popups": [{"name": "A", "showSeconds": -0.1}]})",
        R"({"popups": [{"name": "A", "hideSeconds": "0.2"}]})",
        R"({"popups": [{"name": "A", "closeOnBack": 1}]})",
        R"({"popups": [{"name": "A", "showSecond": 0.2}]})",
        R"({"popups": [{"name": "A"}, {"name": "B"}, {"name": "A"}]})",
    };
    for (const char* text : refused) {
        PopupDatabase database;
        database.Register({"Registered", "", 0.25, 0.2, true});
        EXPECT_THROW(database.Load(text), PopupDatabaseError) << text;
        EXPECT_FALSE(database.IsLoaded()) << text;
        // The text with A, B and A again fails only at its third entry, so this also shows that
        // entries read before the error are not kept.
        EXPECT_EQ(database.Names(), std::vector<std::string>{"Registered"}) << text;
        EXPECT_TRUE(database.Load(R"({"popups": [{"name": "A"}]})")) << text;
    }
}

TEST(PopupDatabase, TheShippedDatabaseLoads) {
    const std::optional<fs::path> root = FindAssetsRoot();
    ASSERT_TRUE(root.has_value());
    PopupDatabase database;
    EXPECT_TRUE(database.LoadFrom(PackageReader(*root)));
    EXPECT_FALSE(database.Names().empty());
}

}  // namespace
}  // namespace glyphora
