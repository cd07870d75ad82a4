#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/EngineTestSupport.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/views/PopupManager.h"
#include "engine/views/ScreenTracker.h"
#include "engine/views/ViewRegistry.h"
#include "services/audio/AudioFakes.h"
#include "services/audio/AudioMixerHelper.h"
#include "services/audio/GameSounds.h"
#include "services/social/SocialTestSupport.h"
#include "ui/base/DialogHost.h"
#include "ui/base/TouchBlocker.h"
#include "ui/popups/DialogTemplates.h"

namespace glyphora::test {

/// The dialogs over the real popup framework: the templates registered, the six popups in the database
/// with the default transition lengths, a touch blocker, a view registry, the mixer helper on fake
/// volumes, and the social services on recorders (SocialTest).
class DialogsTest : public SocialTest {
protected:
    static constexpr std::string_view POPUP_NAMES[] = {"ConfirmDialog", "MessagePopup",          "GDPRPopup",
                                                       "SettingsPopup", "LanguageSettingsPopup", "RatePopup"};
    // Frames of 1/60 s that cover a showing or a hiding, with one to spare for the touch block to lift.
    static constexpr int SHOW_FRAMES = 16;
    static constexpr int HIDE_FRAMES = 13;

    DialogsTest() {
        RegisterDialogTemplates(world.Templates());
        for (const std::string_view name : POPUP_NAMES) {
            PopupEntry entry;
            entry.name = std::string(name);
            popups.Database().Register(entry);
        }
        DialogHost::Install(popups, &views);
        AudioMixerHelper::Install(mixer, volumes);
    }
    ~DialogsTest() override {
        AudioMixerHelper::Reset();
        DialogHost::Reset();
    }

    void PressBack() { engine.Application().NotifyBackKey(); }
    int ReportsOf(std::string_view name) const {
        return static_cast<int>(std::count(reported.begin(), reported.end(), name));
    }

    LogCapture log;
    World& world = engine.GetWorld();
    ScreenTracker screens;
    std::vector<std::string> reported;
    Subscription reports =
        screens.screenShown.Subscribe([this](const std::string& name) { reported.push_back(name); });
    ViewRegistry views{screens};
    PopupManager& popups = PopupManager::CreateLayer(world, engine.Application(), screens);
    TouchBlocker& blocker = world.CreateNode("TouchBlocker").AddBehaviour<TouchBlocker>();
    SilentAudioDevice device;
    AudioMixer mixer{device, GameSounds::MixerGroups()};
    FakeVolumeSettings volumes;
};

}  // namespace glyphora::test
