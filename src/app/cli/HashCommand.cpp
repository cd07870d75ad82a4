/*
 * Prints one JSON line that pairs the single TEXT argument with its StableStringHash, which is
 * taken over the UTF-16 form of the text and not over its UTF-8 bytes.
 */
#include "app/cli/CliCommand.h"
#include "core/generation/StableStringHash.h"
#include "engine/text/Utf.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace glyphora::cli {

int RunHashCommand(CliArguments& arguments, std::ostream& out) {
    const auto positionals = arguments.Positionals();
    if (positionals.size() != 1) {
        throw CliError("expected one TEXT");
    }
    std::u16string text;
    try {
        // Malformed bytes end as a CliError here, before anything is printed.
        text = ToUtf16(positionals[0]);
    } catch (const std::invalid_argument&) {
        throw CliError("TEXT is not valid UTF-8");
    }
    out << nlohmann::json{{"text", positionals[0]}, {"hash", StableStringHash(text)}}.dump() << "\n";
    return 0;
}

}  // namespace glyphora::cli
