/*
 * Prints COUNT successive draws of one SeededRandom sequence started from SEED, one per line. The
 * mode options choose what a single draw function calls, and the bounds are checked while it is
 * chosen, so a bad bound fails before the first line is printed.
 */
#include "app/cli/CliCommand.h"
#include "core/generation/SeededRandom.h"

#include <array>
#include <charconv>
#include <functional>
#include <string>

namespace glyphora::cli {
namespace {

// Shortest text that reads back as the same double.
std::string ShortestRoundTrip(double value) {
    // Without a precision, to_chars writes the fewest digits that still identify the value. A
    // double needs at most 24 characters in this form, so 32 suffice. The text has no terminating
    // zero, hence the explicit end at `ptr`.
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

}  // namespace

int RunRandomCommand(CliArguments& arguments, std::ostream& out) {
    const bool asDouble = arguments.TakeFlag("--double");
    const auto max = arguments.TakeOption("--max");
    const auto range = arguments.TakeOption("--range", 2);
    const auto positionals = arguments.Positionals();
    if (positionals.size() != 2) {
        throw CliError("expected SEED and COUNT");
    }
    // Each option counts as 0 or 1, so a sum above 1 means that at least two were given; a sum of
    // 0 leaves the plain draw.
    if (static_cast<int>(asDouble) + static_cast<int>(max.has_value()) + static_cast<int>(range.has_value()) >
        1) {
        throw CliError("--max, --range and --double exclude one another");
    }
    SeededRandom random(CliArguments::ParseInt32(positionals[0], "SEED"));
    const int32_t count = CliArguments::ParseInt32(positionals[1], "COUNT");
    // Zero is a valid count and prints nothing.
    if (count < 0) {
        throw CliError("COUNT must not be negative");
    }

    std::function<std::string()> draw = [&random] { return std::to_string(random.Next()); };
    if (asDouble) {
        draw = [&random] { return ShortestRoundTrip(random.NextDouble()); };
    } else if (max) {
        const int32_t maxValue = CliArguments::ParseInt32(*max, "M");
        if (maxValue < 0) {
            throw CliError("M must not be negative");
        }
        draw = [&random, maxValue] { return std::to_string(random.Next(maxValue)); };
    } else if (range) {
        const int32_t minValue = CliArguments::ParseInt32((*range)[0], "MIN");
        const int32_t maxValue = CliArguments::ParseInt32((*range)[1], "MAX");
        // Equal bounds pass.
        if (minValue > maxValue) {
            throw CliError("MIN must not exceed MAX");
        }
        draw = [&random, minValue, maxValue] { return std::to_string(random.Next(minValue, maxValue)); };
    }
    for (int32_t i = 0; i < count; ++i) {
        out << draw() << "\n";
    }
    return 0;
}

}  // namespace glyphora::cli
