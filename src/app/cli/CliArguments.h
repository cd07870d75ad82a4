#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace glyphora::cli {

/// A mistake in the command line; the message says what was expected and what was given.
class CliError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The arguments of one command: options are taken out by name, what remains is positional.
/// Every Take* and Parse* throws CliError on a malformed or missing value.
class CliArguments {
public:
    explicit CliArguments(std::vector<std::string> arguments);

    /// Removes `--name` and reports whether it was present.
    bool TakeFlag(std::string_view name);
    /// Removes `--name VALUE` and returns VALUE, or nothing when the option is absent.
    std::optional<std::string> TakeOption(std::string_view name);
    /// Removes `--name V1 .. Vcount` and returns the values, or nothing when the option is absent.
    std::optional<std::vector<std::string>> TakeOption(std::string_view name, size_t count);
    /// The positional arguments left; fails on any option that no command took.
    std::vector<std::string> Positionals() const;

    static int32_t ParseInt32(std::string_view text, std::string_view what);

private:
    std::vector<std::string> arguments;
};

}  // namespace glyphora::cli
