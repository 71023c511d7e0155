#pragma once

#include <string>

#include "platform/Component.h"

namespace wildhop {

/// A sound source on an object: one main clip (music, looping or not) and one-shot
/// effects over it.
class AudioSource final : public Component {
    WILDHOP_COMPONENT(AudioSource)

public:
    AudioSource() = default;
    void describe(Fields& f) override {
        f.asset("clip", clip, AssetKind::Clip);
        f("loop", loop);
        f("volume", volume);
        f("mute", mute_);
    }

    /// Starts the main clip from its beginning.
    void play();
    void stop();
    void playOneShot(const std::string& clipName);
    bool isPlaying() const;
    bool mute() const { return mute_; }
    void setMute(bool mute);

    std::string clip;
    bool loop = false;
    float volume = 1;

private:
    uint32_t sourceId() const { return handle().index; }
    bool mute_ = false;
};

}  // namespace wildhop
