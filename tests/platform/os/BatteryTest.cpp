/*
 * Checks how a tree of power supply folders becomes one battery level and one charging flag. Each
 * test writes small attribute files into a temporary folder, then reads them either through the
 * static ReadFolder or through a SysfsBattery object that may hold on to an earlier reading.
 * Levels run from 0 to 1, and the table expects -1 where no supply counts as the device's own
 * battery.
 */
#include "platform/os/Battery.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/store/StoreTestSupport.h"

namespace glyphora {
namespace {

using testing::TemporaryFolder;
using testing::WriteBytes;

/// One supply folder: attribute file name → content (written with the kernel's trailing newline).
using Supply = std::map<std::string, std::string>;

// Makes one subfolder for each supply, creating the root too if needed, and one file for each
// attribute. The newline is added here so that the tables can hold bare values.
void WriteTree(const std::filesystem::path& root, const std::map<std::string, Supply>& supplies) {
    for (const auto& [name, attributes] : supplies) {
        std::filesystem::create_directories(root / name);
        for (const auto& [file, content] : attributes) {
            WriteBytes(root / name / file, content + "\n");
        }
    }
}

TEST(SysfsBattery, ReadsTheSystemBatteriesOfAPowerSupplyTree) {
    struct Case {
        const char* what;
        std::map<std::string, Supply> supplies;
        BatteryReading expected;
    };
    const Supply mains{{"type", "Mains"}, {"online", "1"}};
    // Where two batteries count, the level is their mean and one charging battery is enough: 40
    // and 80 give 0.60 and true. A skipped battery takes no part in the mean, so an absent one at
    // 0 beside one at 90 gives 0.90, not 0.45.
    const std::vector<Case> cases = {
        {"a desktop with mains only", {{"AC", mains}}, {-1.0f, false}},
        {"one discharging battery",
         {{"AC", mains}, {"BAT0", {{"type", "Battery"}, {"capacity", "57"}, {"status", "Discharging"}}}},
         {0.57f, false}},
        {"one charging battery",
         {{"BAT0", {{"type", "Battery"}, {"capacity", "20"}, {"status", "Charging"}}}},
         {0.20f, true}},
        {"two batteries make their mean",
         {{"BAT0", {{"type", "Battery"}, {"capacity", "40"}, {"status", "Discharging"}}},
          {"BAT1", {{"type", "Battery"}, {"capacity", "80"}, {"status", "Charging"}}}},
         {0.60f, true}},
        {"a wireless mouse's battery is not the device's",
         {{"hidpp_battery_0", {{"type", "Battery"}, {"scope", "Device"}, {"capacity", "5"}}}},
         {-1.0f, false}},
        {"an empty bay is skipped",
         {{"BAT0", {{"type", "Battery"}, {"present", "0"}, {"capacity", "0"}}},
          {"BAT1", {{"type", "Battery"}, {"present", "1"}, {"capacity", "90"}}}},
         {0.90f, false}},
        {"an unreadable capacity is skipped",
         {{"BAT0", {{"type", "Battery"}, {"capacity", "unknown"}}},
          {"BAT1", {{"type", "Battery"}, {"capacity", "33"}}}},
         {0.33f, false}},
        {"a capacity over 100 counts as full",
         {{"BAT0", {{"type", "Battery"}, {"capacity", "104"}}}},
         {1.0f, false}},
    };
    // A new folder for each case keeps the supplies of one case out of the next.
    for (const Case& each : cases) {
        TemporaryFolder folder;
        WriteTree(folder.Path(), each.supplies);
        const BatteryReading reading = SysfsBattery::ReadFolder(folder.Path());
        EXPECT_FLOAT_EQ(reading.level, each.expected.level) << each.what;
        EXPECT_EQ(reading.charging, each.expected.charging) << each.what;
    }
}

TEST(SysfsBattery, AMissingTreeMeansNoBattery) {
    TemporaryFolder folder;
    SysfsBattery battery(folder.Path() / "absent");
    EXPECT_EQ(battery.Read(), (BatteryReading{Battery::UNKNOWN_LEVEL, false}));
}

TEST(SysfsBattery, KeepsAReadingForItsMaximumAgeOnly) {
    TemporaryFolder folder;
    WriteTree(folder.Path(), {{"BAT0", {{"type", "Battery"}, {"capacity", "50"}}}});
    SysfsBattery kept(folder.Path(), std::chrono::hours(1));
    SysfsBattery fresh(folder.Path(), std::chrono::milliseconds(0));
    // Both objects must read once before the file changes; otherwise the kept one would see 49 on
    // its first read.
    ASSERT_FLOAT_EQ(kept.Level(), 0.5f);
    ASSERT_FLOAT_EQ(fresh.Level(), 0.5f);

    WriteBytes(folder.Path() / "BAT0" / "capacity", "49\n");

    // One hour has not passed, so the old 0.5 still stands, while an age of zero makes the other
    // object read the file again.
    EXPECT_FLOAT_EQ(kept.Level(), 0.5f);
    EXPECT_FLOAT_EQ(fresh.Level(), 0.49f);
}

}  // namespace
}  // namespace glyphora
