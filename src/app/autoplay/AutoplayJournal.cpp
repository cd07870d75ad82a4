#include "app/autoplay/AutoplayJournal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace glyphora {
namespace {

[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error("autoplay journal: " + what + ": " + std::strerror(errno));
}

}  // namespace

AutoplayJournal::AutoplayJournal(const std::filesystem::path& file)
    : descriptor(open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644)) {
    if (descriptor < 0) {
        Fail("cannot open " + file.string());
    }
}

AutoplayJournal::~AutoplayJournal() {
    close(descriptor);
}

void AutoplayJournal::Write(const nlohmann::ordered_json& entry) {
    // One write of the whole line: a kill lands before or after it, never inside a line.
    const std::string line = entry.dump() + "\n";
    if (write(descriptor, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
        Fail("cannot write");
    }
    if (fdatasync(descriptor) != 0) {
        Fail("cannot sync");
    }
}

}  // namespace glyphora
