#pragma once

namespace glyphora {

class AudioDevice;

/// The switch that holds all of the game's audio at once (music and effects), as while a full-screen ad
/// covers the game. The composition root installs the device; without one nothing happens. Main thread
/// only.
class AudioPause {
public:
    /// `device` must outlive the installation; null uninstalls (tests, shutdown).
    static void Install(AudioDevice* device);
    static void PauseAll();
    static void ResumeAll();

private:
    static inline AudioDevice* device = nullptr;
};

}  // namespace glyphora
