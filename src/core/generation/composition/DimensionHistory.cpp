/*
 * Keeps the list of board sizes as comma-separated text in the preference store. No copy is held
 * here: each getter reads the store, and adding an entry reads, parses, trims and rewrites the
 * whole list.
 */
#include "core/generation/composition/DimensionHistory.h"

#include "platform/store/PreferenceStore.h"

#include <charconv>

namespace glyphora {

int32_t DimensionHistory::PreviousGeneratedGlobalLevelNumber() const {
    return store.GetInt(PREVIOUS_GLOBAL_LEVEL_KEY, -1);
}

void DimensionHistory::SetPreviousGeneratedGlobalLevelNumber(int32_t globalLevel) {
    store.SetInt(PREVIOUS_GLOBAL_LEVEL_KEY, globalLevel);
}

std::string DimensionHistory::PreviousGeneratedLevelsDimensText() const {
    return store.GetString(PREVIOUS_DIMENS_KEY, "");
}

std::vector<int32_t> DimensionHistory::PreviousGeneratedLevelsDimens() const {
    return Parse(PreviousGeneratedLevelsDimensText());
}

void DimensionHistory::EnqueueGeneratedDimen(int32_t dimen) {
    std::vector<int32_t> dimens = PreviousGeneratedLevelsDimens();
    // With "7,5" stored, adding 6 writes "6,7,5". Beyond MAX_ENTRIES the resize drops the oldest
    // entry at the back. Pieces that Parse rejected are gone from the rewritten text.
    dimens.insert(dimens.begin(), dimen);
    if (dimens.size() > MAX_ENTRIES) {
        dimens.resize(MAX_ENTRIES);
    }
    std::string text;
    for (const int32_t entry : dimens) {
        if (!text.empty()) {
            text += ',';
        }
        text += std::to_string(entry);
    }
    store.SetString(PREVIOUS_DIMENS_KEY, text);
}

std::vector<int32_t> DimensionHistory::Parse(std::string_view text) {
    std::vector<int32_t> dimens;
    while (!text.empty()) {
        const size_t comma = text.find(',');
        const std::string_view piece = text.substr(0, comma);
        int32_t value = 0;
        const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // Checking end rejects pieces that are only partly a number, such as "7x", where
        // from_chars succeeds but stops early. Values too large for 32 bits fail through error.
        if (!piece.empty() && error == std::errc() && end == piece.data() + piece.size()) {
            dimens.push_back(value);
        }
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    }
    return dimens;
}

}  // namespace glyphora
