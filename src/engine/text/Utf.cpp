#include "engine/text/Utf.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace glyphora {
namespace {

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Reads well-formed UTF-8 (no overlong forms, surrogates or code points past U+10FFFF) and, when
// WRITE, stores its UTF-16 units from `out` on; ICU's u_strFromUTF8 refuses the same bytes. Returns
// the number of units, or -1 at the first malformed byte.
template <bool WRITE>
int64_t Decode(std::string_view utf8, char16_t* out) {
    const auto* in = reinterpret_cast<const unsigned char*>(utf8.data());
    const unsigned char* const end = in + utf8.size();
    size_t written = 0;
    const auto put = [&](uint32_t unit) {
        if constexpr (WRITE) {
            out[written] = static_cast<char16_t>(unit);
        }
        ++written;
    };
    while (in != end) {
        const unsigned char lead = *in;
        if (lead < 0x80) {
            // Words and numbers are mostly ASCII: eight bytes at a time while no high bit is set.
            constexpr uint64_t HIGH_BITS = 0x8080808080808080ull;
            uint64_t block = 0;
            if (end - in >= 8 && (std::memcpy(&block, in, sizeof block), (block & HIGH_BITS) == 0)) {
                if constexpr (WRITE) {
                    for (size_t i = 0; i < 8; ++i) {
                        out[written + i] = in[i];
                    }
                }
                in += 8;
                written += 8;
            } else {
                put(lead);
                ++in;
            }
        } else if (lead >= 0xC2 && lead <= 0xDF) {  // two bytes: the Cyrillic and Latin letters
            if (end - in < 2 || !IsContinuation(in[1])) {
                return -1;
            }
            put(((lead & 0x1Fu) << 6) | (in[1] & 0x3Fu));
            in += 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            // The second byte's range rules out overlong forms (after E0) and surrogates (after ED).
            const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
            const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
            if (end - in < 3 || in[1] < low || in[1] > high || !IsContinuation(in[2])) {
                return -1;
            }
            put(((lead & 0x0Fu) << 12) | ((in[1] & 0x3Fu) << 6) | (in[2] & 0x3Fu));
            in += 3;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            // Likewise overlong forms after F0 and code points past U+10FFFF after F4.
            const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
            const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
            if (end - in < 4 || in[1] < low || in[1] > high || !IsContinuation(in[2]) ||
                !IsContinuation(in[3])) {
                return -1;
            }
            const uint32_t code =
                ((lead & 0x07u) << 18) | ((in[1] & 0x3Fu) << 12) | ((in[2] & 0x3Fu) << 6) | (in[3] & 0x3Fu);
            put(0xD800 + ((code - 0x10000) >> 10));
            put(0xDC00 + ((code - 0x10000) & 0x3FF));
            in += 4;
        } else {
            return -1;
        }
    }
    return static_cast<int64_t>(written);
}

// Four ASCII bytes, lowest first, as four UTF-16 units in one store: each byte moved to the low half
// of its own 16 bits.
void WidenFour(uint32_t bytes, char16_t* out) {
    uint64_t units = (bytes | (uint64_t{bytes} << 16)) & 0x0000FFFF0000FFFFull;
    units = (units | (units << 8)) & 0x00FF00FF00FF00FFull;
    std::memcpy(out, &units, sizeof units);
}

// When the first and the last sizeof(Block) bytes of `utf8` (at most twice that long) are ASCII,
// writes them as UTF-16 units (the units they share twice over) and returns true.
template <typename Block>
bool WidenAsciiEnds(std::string_view utf8, char16_t* out) {
    constexpr Block HIGH_BITS = static_cast<Block>(0x8080808080808080ull);
    Block first = 0;
    Block last = 0;
    std::memcpy(&first, utf8.data(), sizeof(Block));
    std::memcpy(&last, utf8.data() + utf8.size() - sizeof(Block), sizeof(Block));
    if (((first | last) & HIGH_BITS) != 0) {
        return false;
    }
    char16_t* const lastOut = out + utf8.size() - sizeof(Block);
    for (size_t half = 0; half < sizeof(Block) / 4; ++half) {
        WidenFour(static_cast<uint32_t>(first >> (32 * half)), out + 4 * half);
    }
    for (size_t half = 0; half < sizeof(Block) / 4; ++half) {
        WidenFour(static_cast<uint32_t>(last >> (32 * half)), lastOut + 4 * half);
    }
    return true;
}

}  // namespace

bool IsUtf8(std::string_view utf8) {
    return Decode<false>(utf8, nullptr) >= 0;
}

size_t DecodeUtf8(std::string_view utf8, char16_t* out) {
    // A loader's words are a few letters, mostly ASCII: such a word is read in two overlapping blocks
    // and widened without a loop over its letters.
    if (utf8.size() >= 8 && utf8.size() <= 16 && WidenAsciiEnds<uint64_t>(utf8, out)) {
        return utf8.size();
    }
    if (utf8.size() >= 4 && utf8.size() < 8 && WidenAsciiEnds<uint32_t>(utf8, out)) {
        return utf8.size();
    }
    const int64_t length = Decode<true>(utf8, out);
    if (length < 0) {
        throw std::invalid_argument("malformed UTF-8 text");
    }
    return static_cast<size_t>(length);
}

std::u16string ToUtf16(std::string_view utf8) {
    std::u16string result(utf8.size(), u'\0');  // UTF-16 never needs more units than UTF-8 has bytes
    result.resize(DecodeUtf8(utf8, result.data()));
    return result;
}

std::string ToUtf8(std::u16string_view utf16) {
    std::string result;
    AppendUtf8(result, utf16);
    return result;
}
void AppendUtf8(std::string& out, std::u16string_view utf16) {
    // By hand rather than through ICU: the words are a few letters each, where a library call per word
    // costs more than the conversion.
    for (size_t i = 0; i < utf16.size(); ++i) {
        uint32_t code = utf16[i];
        if (code >= 0xD800 && code <= 0xDFFF) {
            const bool paired =
                code <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF;
            if (!paired) {
                throw std::invalid_argument("malformed UTF-16 text");
            }
            code = 0x10000 + ((code - 0xD800) << 10) + (utf16[++i] - 0xDC00u);
        }
        if (code < 0x80) {
            out.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            const char bytes[] = {static_cast<char>(0xC0 | (code >> 6)),
                                  static_cast<char>(0x80 | (code & 0x3F))};
            out.append(bytes, 2);
        } else if (code < 0x10000) {
            const char bytes[] = {static_cast<char>(0xE0 | (code >> 12)),
                                  static_cast<char>(0x80 | ((code >> 6) & 0x3F)),
                                  static_cast<char>(0x80 | (code & 0x3F))};
            out.append(bytes, 3);
        } else {
            const char bytes[] = {
                static_cast<char>(0xF0 | (code >> 18)), static_cast<char>(0x80 | ((code >> 12) & 0x3F)),
                static_cast<char>(0x80 | ((code >> 6) & 0x3F)), static_cast<char>(0x80 | (code & 0x3F))};
            out.append(bytes, 4);
        }
    }
}

}  // namespace glyphora
