/*
 * Converts between a list of strings and one string with a separator character between the pieces.
 */
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace glyphora {

/// Splits a stored list at `separator`, dropping empty pieces and keeping the order.
inline std::vector<std::string> SplitStoredList(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start <= text.size()) {
        // Without a further separator, find gives npos and min cuts it to the text's end; start
        // then passes the size and the loop stops.
        const std::size_t end = std::min(text.find(separator, start), text.size());
        if (end > start) {
            pieces.emplace_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return pieces;
}

inline std::string JoinStoredList(const std::vector<std::string>& pieces, char separator) {
    std::string text;
    for (const std::string& piece : pieces) {
        if (!text.empty()) {
            text.push_back(separator);
        }
        text += piece;
    }
    return text;
}

}  // namespace glyphora
