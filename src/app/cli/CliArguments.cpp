/*
 * Holds a command's arguments as one list that shrinks as options are taken by name. Whatever
 * Positionals() then finds with a leading "--" was claimed by nobody, so it must be called after
 * the last Take call. Only the first match is removed; a repeated option therefore ends up
 * reported as unknown.
 */
#include "app/cli/CliArguments.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace glyphora::cli {

CliArguments::CliArguments(std::vector<std::string> args) : arguments(std::move(args)) {}

bool CliArguments::TakeFlag(std::string_view name) {
    const auto found = std::find(arguments.begin(), arguments.end(), name);
    if (found == arguments.end()) {
        return false;
    }
    arguments.erase(found);
    return true;
}

std::optional<std::string> CliArguments::TakeOption(std::string_view name) {
    auto values = TakeOption(name, 1);
    if (!values) {
        return std::nullopt;
    }
    return std::move(values->front());
}

std::optional<std::vector<std::string>> CliArguments::TakeOption(std::string_view name, size_t count) {
    const auto found = std::find(arguments.begin(), arguments.end(), name);
    if (found == arguments.end()) {
        return std::nullopt;
    }
    // The distance to the end includes the name itself: "--trace" as the last argument gives 1 <=
    // 1 and throws.
    if (static_cast<size_t>(arguments.end() - found) <= count) {
        throw CliError(std::string(name) + " needs " + std::to_string(count) + " value(s)");
    }
    // Copied out before the erase, which invalidates the iterator.
    std::vector<std::string> values(found + 1, found + 1 + static_cast<std::ptrdiff_t>(count));
    arguments.erase(found, found + 1 + static_cast<std::ptrdiff_t>(count));
    return values;
}

std::vector<std::string> CliArguments::Positionals() const {
    for (const std::string& argument : arguments) {
        // A bare "--" and values such as "-5" count as positional.
        if (argument.size() > 2 && argument.starts_with("--")) {
            throw CliError("unknown option " + argument);
        }
    }
    return arguments;
}

int32_t CliArguments::ParseInt32(std::string_view text, std::string_view what) {
    int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Rejects "12x" by the stop position and 3000000000 by the range error.
    if (text.empty() || error != std::errc() || stop != end) {
        throw CliError(std::string(what) + " must be a 32-bit integer, got '" + std::string(text) + "'");
    }
    return value;
}

}  // namespace glyphora::cli
