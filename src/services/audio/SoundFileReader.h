#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace glyphora {

/// The outcome of reading one shipped file: its bytes, or why it could not be read.
struct FileReadResult {
    std::vector<uint8_t> bytes;
    std::string error;  // empty on success

    bool Ok() const { return error.empty(); }
};

/// Reads the shipped files the audio code needs (the sound list and the sounds) by paths relative to the
/// root of the shipped files, '/'-separated ("sounds.json", "sounds/click.ogg"). Reads are whole and
/// synchronous. Main thread only.
class SoundFileReader {
public:
    virtual ~SoundFileReader() = default;

    virtual FileReadResult Read(std::string_view relativePath) const = 0;
    /// Where Read looks for `relativePath`: a path or address for logs.
    virtual std::string Locate(std::string_view relativePath) const = 0;
};

}  // namespace glyphora
