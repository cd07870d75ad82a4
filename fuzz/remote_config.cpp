// A fetched remote-configuration body, and each of its values read as every type the game asks for.
// The whole input is also read as one value, since a value may hold any text.
#include "FuzzSupport.h"

#include "config/ConfigValueText.h"
#include "data/common/DecimalText.h"
#include "platform/remoteconfig/RemoteConfigBody.h"

#include <cmath>

using namespace glyphora;

namespace {

void ReadAsEveryType(std::string_view text) {
    if (const std::optional<float> value = ParseInvariantFloat(text)) {
        fuzz::Expect(std::isfinite(*value), "floats are finite");
        fuzz::Expect(ParseInvariantFloat(InvariantText(*value)) == *value, "a float's text reads back");
    }
    const std::optional<int64_t> wide = ParseInt64Lenient(text);
    const std::optional<int32_t> narrow = ParseInt32Lenient(text);
    if (narrow) {
        fuzz::Expect(wide == *narrow, "a 32-bit value reads the same as 64-bit");
    } else if (wide) {
        fuzz::Expect(*wide < INT32_MIN || *wide > INT32_MAX, "only out-of-range 64-bit values are refused");
    }
    (void)ParseConfigBool(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SilenceLogs();
    const std::string_view body = fuzz::AsText(data, size);
    ReadAsEveryType(body);
    std::string error;
    const std::optional<RemoteConfigValues> values = ParseRemoteConfigBody(body, error);
    fuzz::Expect(values.has_value() == error.empty(), "a refusal says why");
    if (values) {
        for (const auto& [key, text] : *values) {
            ReadAsEveryType(text);
        }
    }
    return 0;
}
