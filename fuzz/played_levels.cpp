// The stored played-level records ("playedLevelData"), read whole as the player data loads them, and
// written back as the next saved level writes them.
#include "FuzzSupport.h"

#include "core/model/JsonFields.h"
#include "data/records/PlayedLevelDataCollection.h"

#include <nlohmann/json.hpp>

using namespace glyphora;

// Input that isn't JSON, or is JSON of the wrong shape, is a valid refusal. What is accepted must
// survive being written and read again.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SilenceLogs();
    // The last argument turns exceptions off, so malformed text gives a discarded value to test
    // for.
    const nlohmann::json json = nlohmann::json::parse(fuzz::AsText(data, size), nullptr, false);
    if (json.is_discarded()) {
        return 0;
    }
    std::vector<PlayedLevelData> records;
    try {
        records = PlayedLevelDataCollection::FromJson(json).collection();
    } catch (const JsonFormatError&) {
        return 0;
    }
    for (const PlayedLevelData& record : records) {
        (void)record.AnalyticParam();
        (void)record.LocalLevelId();
    }
    const std::string text = PlayedLevelDataCollection::ToJsonText(records);
    // A new writer has no earlier text to build on, and its first output must match the full
    // serialization.
    PlayedLevelDataCollection::TextWriter writer;
    fuzz::Expect(writer.Write(records, {}) == text, "the spliced text is the whole text");
    // This parse may throw, and nothing catches it: unreadable output of our own ends the run as a
    // finding.
    const std::vector<PlayedLevelData> again =
        PlayedLevelDataCollection::FromJson(nlohmann::json::parse(text)).collection();
    fuzz::Expect(again == records, "records read back as written");
    return 0;
}
