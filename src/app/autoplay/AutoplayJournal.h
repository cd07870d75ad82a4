#pragma once

#include <filesystem>

#include <nlohmann/json_fwd.hpp>

namespace glyphora {

/// The coin-moving moves of the autoplayer, one JSON line each, appended and synced to a file before the
/// move begins. Whoever kills the game at a random moment reads from it what may have happened: every
/// entry of a run but the last one happened in full, the last one perhaps partly or not at all.
class AutoplayJournal {
public:
    /// Appends to `file`, created when missing; std::runtime_error when it cannot be opened.
    explicit AutoplayJournal(const std::filesystem::path& file);
    ~AutoplayJournal();
    AutoplayJournal(const AutoplayJournal&) = delete;
    AutoplayJournal& operator=(const AutoplayJournal&) = delete;

    /// Writes `entry` as one line in one write and syncs it; std::runtime_error when that fails, since a
    /// journal missing a move would make an honest store look wrong.
    void Write(const nlohmann::ordered_json& entry);

private:
    int descriptor;
};

}  // namespace glyphora
