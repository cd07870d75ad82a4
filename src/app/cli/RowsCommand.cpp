/*
 * Generates one board from a size, word length limits and a seed, and prints its rows and the
 * generator's analytics as JSON. RunRowsCommand checks the ranges, seeds the random source and
 * calls Generator::GenerateRows; when no board comes back, the rows are null and the command still
 * returns 0. RowsToJson turns the rows into cell coordinates, DrawBoard adds the optional drawing,
 * and PrintWithCompactRows lays out the text.
 */
#include "app/cli/CliCommand.h"
#include "core/generation/Generator.h"
#include "core/generation/LevelDescriptor.h"
#include "core/generation/Point.h"
#include "core/generation/SeededRandom.h"
#include "engine/log/Log.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace glyphora::cli {
namespace {

// Larger boards are valid for the generator but take long enough to look like a hang.
constexpr int32_t MAX_DIMEN = 16;

int32_t RequiredInt(CliArguments& arguments, std::string_view option) {
    const auto value = arguments.TakeOption(option);
    if (!value) {
        throw CliError(std::string(option) + " is required");
    }
    return CliArguments::ParseInt32(*value, option);
}

// Each row becomes an object with its cells as [x, y] pairs, in the order PointsToLevelPositions
// gives them, and a mark for the pack word.
nlohmann::json RowsToJson(const std::vector<Row>& rows) {
    nlohmann::json list = nlohmann::json::array();
    for (const Row& row : rows) {
        nlohmann::json cells = nlohmann::json::array();
        for (const LetterPosition& position : Point::PointsToLevelPositions(row.Points())) {
            cells.push_back({position.X(), position.Y()});
        }
        list.push_back({{"cells", std::move(cells)}, {"packWord", row.IsPackWord()}});
    }
    return list;
}

// The board's links as the generator's debug drawing, captured line by line.
std::vector<std::string> DrawBoard(const Board& board) {
    std::vector<std::string> lines;
    // The sink refers to the local `lines`, so it has to be replaced before this function returns.
    // The log level is ignored: whatever is logged while the board is shown becomes part of the
    // drawing.
    DebugLog::SetSink([&lines](LogLevel, std::string_view line) { lines.emplace_back(line); });
    Generator::ShowBoard(board);
    DebugLog::SetSink({});
    return lines;
}

// Pretty at the top level but one row per line, so a board reads at a glance.
void PrintWithCompactRows(const nlohmann::json& result, std::ostream& out) {
    out << "{";
    const char* separator = "\n";
    // nlohmann::json keeps its keys sorted, so "analytics" comes first here, whatever the order in
    // which the result was built. The separator is a bare newline before the first entry and gains
    // a comma afterwards, which leaves no trailing comma.
    for (const auto& [key, value] : result.items()) {
        out << separator << "  " << nlohmann::json(key).dump() << ": ";
        separator = ",\n";
        // Numbers, null, objects and empty arrays stay on the key's line. A filled array gets a
        // line per item, which spreads out the drawing as well as the rows.
        if (!value.is_array() || value.empty()) {
            out << value.dump();
            continue;
        }
        out << "[";
        const char* itemSeparator = "\n";
        for (const nlohmann::json& item : value) {
            out << itemSeparator << "    " << item.dump();
            itemSeparator = ",\n";
        }
        out << "\n  ]";
    }
    out << "\n}\n";
}

}  // namespace

int RunRowsCommand(CliArguments& arguments, std::ostream& out) {
    const bool draw = arguments.TakeFlag("--draw");
    const int32_t dimen = RequiredInt(arguments, "--dimen");
    const int32_t minSize = RequiredInt(arguments, "--min");
    const int32_t maxSize = RequiredInt(arguments, "--max");
    const int32_t seed = RequiredInt(arguments, "--seed");
    const auto packOption = arguments.TakeOption("--pack-word-length");
    const int32_t packWordLength =
        packOption ? CliArguments::ParseInt32(*packOption, "--pack-word-length") : 0;
    if (!arguments.Positionals().empty()) {
        throw CliError("unexpected argument " + arguments.Positionals().front());
    }
    if (dimen < 1 || dimen > MAX_DIMEN) {
        throw CliError("--dimen must be between 1 and " + std::to_string(MAX_DIMEN));
    }
    if (minSize < 1 || maxSize < minSize) {
        throw CliError("--min must be at least 1 and --max at least --min");
    }
    // With --dimen 4 the pack word may take up to 16 cells. Since `dimen` has already been limited
    // to 16, the product is at most 256 and cannot overflow.
    if (packWordLength < 0 || packWordLength > dimen * dimen) {
        throw CliError("--pack-word-length must be between 0 and the number of cells");
    }

    SeededRandom random(seed);
    GeneratedLevelAnalyticData record;
    const LevelDescriptor descriptor(dimen, WordSizeLimits(minSize, maxSize), 0, 0);
    const auto generated = Generator::GenerateRows(descriptor, packWordLength, random, record);

    nlohmann::json result = {
        {"dimen", dimen},
        {"minWordSize", minSize},
        {"maxWordSize", maxSize},
        {"packWordLength", packWordLength},
        {"seed", seed},
        {"rows", generated ? RowsToJson(generated->rows) : nlohmann::json(nullptr)},
        {"analytics",
         {{"generatorTries", record.generatorTries},
          {"resultedGeneratorTries", record.resultedGeneratorTries},
          {"levelComplexity", record.levelComplexity}}},
    };
    // Without a generated board there is nothing to draw, and the key is left out even if --draw
    // was given.
    if (draw && generated) {
        result["drawing"] = DrawBoard(*generated->board);
    }
    PrintWithCompactRows(result, out);
    return 0;
}

}  // namespace glyphora::cli
