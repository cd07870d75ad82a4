#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace glyphora {

class PreferenceStore;

/// The board dimensions of recently composed pack levels, newest first, and the global number of the
/// last one, kept in the player's preference store. Read by the composer and the neural manager.
/// Main thread only.
class DimensionHistory {
public:
    static constexpr std::string_view PREVIOUS_GLOBAL_LEVEL_KEY = "PreviousGeneratedGlobalLevelNumber";
    static constexpr std::string_view PREVIOUS_DIMENS_KEY = "PreviousGeneratedLevelsDimens";
    static constexpr size_t MAX_ENTRIES = 30;

    /// The store must outlive the history's use.
    explicit DimensionHistory(PreferenceStore& store) : store(store) {}

    /// −1 until a pack level was composed.
    int32_t PreviousGeneratedGlobalLevelNumber() const;
    void SetPreviousGeneratedGlobalLevelNumber(int32_t globalLevel);

    /// The stored text as it is ("7,5,6"; empty when none).
    std::string PreviousGeneratedLevelsDimensText() const;
    /// The stored entries, newest first: the text split at ",", empty pieces dropped, each piece read as
    /// a decimal integer (a piece that is no integer is dropped too, so a damaged entry cannot stop
    /// composition).
    std::vector<int32_t> PreviousGeneratedLevelsDimens() const;
    /// Puts `dimen` first and keeps at most MAX_ENTRIES.
    void EnqueueGeneratedDimen(int32_t dimen);

    /// The text split and read as PreviousGeneratedLevelsDimens does.
    static std::vector<int32_t> Parse(std::string_view text);

private:
    PreferenceStore& store;
};

}  // namespace glyphora
