/*
 * Pins down the text and JSON forms of a level descriptor. The two differ in what they carry: the
 * log text leaves the seed salt out, while the JSON form includes it and must read back as an
 * equal descriptor. A faulty JSON form must throw and leave the target as it was.
 */
#include "core/generation/LevelDescriptor.h"

#include "core/model/JsonEdit.h"
#include "core/model/JsonFields.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

namespace glyphora {
namespace {

TEST(LevelDescriptor, TextFormsNameEveryPartForTheLog) {
    EXPECT_EQ(WordSizeLimits(3, 7).ToString(), "Min 3 Max 7");
    EXPECT_EQ(LevelDescriptor(5, WordSizeLimits(3, 7), 2, 11).ToString(),
              "BoardDimen 5 | WordSizeLimints Min 3 Max 7 | DifficultyGradation 2");
}

TEST(LevelDescriptor, BuiltFromAStaticDescriptorCopiesItsSizeAndLimits) {
    const LevelDescriptor descriptor(StaticLevelDescriptor(8, WordSizeLimits(3, 12)), 4, -1);
    EXPECT_EQ(descriptor, LevelDescriptor(8, WordSizeLimits(3, 12), 4, -1));
    EXPECT_EQ(descriptor.GetWordSizeLimits().MinWordSize(), 3);
    EXPECT_EQ(descriptor.GetWordSizeLimits().MaxWordSize(), 12);
}

TEST(LevelDescriptor, SavesUnderItsFieldNamesAndReadsBack) {
    const LevelDescriptor descriptor(5, WordSizeLimits(3, 7), 2, -4);
    const nlohmann::json json = descriptor;
    EXPECT_EQ(json, nlohmann::json::parse(R"({"boardDimen": 5,
        "wordSizeLimits": {"maxWordSize": 7, "minWordSize": 3},
        "difficultyGradation": 2, "wordListSeedSalt": -4})"));
    EXPECT_EQ(json.get<LevelDescriptor>(), descriptor);
}

TEST(LevelDescriptor, ASavedFormWithAFaultyFieldIsRefusedAndChangesNothing) {
    const nlohmann::json valid = LevelDescriptor(5, WordSizeLimits(3, 7), 2, 0);
    // Each edit holds a label, a JSON pointer and a new value; nullopt takes the field away, and
    // the empty pointer stands for the whole document. Every edit starts from the valid form, so a
    // refusal has only one possible cause.
    const std::vector<JsonEdit> edits = {
        {"limit missing", "/wordSizeLimits/minWordSize", std::nullopt},
        {"size as text", "/boardDimen", "5"},
        {"size fractional", "/boardDimen", 5.5},
        {"limits as a pair", "/wordSizeLimits", nlohmann::json::array({7, 3})},
        {"salt missing", "/wordListSeedSalt", std::nullopt},
        {"descriptor as an array", "", nlohmann::json::array({5, 3, 7, 2, 0})},
    };
    const LevelDescriptor before(6, WordSizeLimits(3, 8), 3, 1);
    for (const JsonEdit& edit : edits) {
        LevelDescriptor descriptor = before;
        // Calling from_json directly keeps the target in reach after the throw, so a half-finished
        // write would show up in the comparison below.
        EXPECT_THROW(from_json(edit.AppliedTo(valid), descriptor), JsonFormatError) << edit.name;
        EXPECT_EQ(descriptor, before) << edit.name;
    }
}

}  // namespace
}  // namespace glyphora
