#pragma once

#include <cstdint>
#include <string>

#include "platform/Component.h"

namespace wildhop {

/// A particle effect defined in content (burst, speed, life, gravity, colour), played at
/// its object's position. Drawing lives in the front-end; the play count is kept here.
class ParticleEffect final : public Component {
    WILDHOP_COMPONENT(ParticleEffect)

public:
    ParticleEffect() = default;
    void describe(Fields& f) override {
        f.asset("effect", effect, AssetKind::ParticleEffect);
        f("playOnStart", playOnStart);
    }

    void play();
    void stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    /// How many times play() was called; tests and the renderer read it.
    uint32_t playCount() const { return playCount_; }
    /// Game time of the last play().
    double lastPlayTime() const { return lastPlay_; }

    std::string effect;
    bool playOnStart = false;

private:
    bool playing_ = false;
    uint32_t playCount_ = 0;
    double lastPlay_ = 0;
};

}  // namespace wildhop
