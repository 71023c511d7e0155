/*
 * Forwards to the engine's audio output under the component's id; without an owner, requests are
 * dropped and setMute only stores its flag.
 */
#include "platform/audio/AudioSource.h"

#include "platform/Engine.h"

namespace wildhop {

void AudioSource::play() {
    if (hasOwner()) {
        // Sent first because setMute may have run before there was an owner, when the output heard
        // nothing.
        engine().audio().setMuted(sourceId(), mute_);
        engine().audio().play(sourceId(), clip, loop, volume);
    }
}

void AudioSource::stop() {
    if (hasOwner()) {
        engine().audio().stop(sourceId());
    }
}

void AudioSource::playOneShot(const std::string& clipName) {
    if (hasOwner()) {
        engine().audio().setMuted(sourceId(), mute_);
        engine().audio().playOneShot(sourceId(), clipName, volume);
    }
}

bool AudioSource::isPlaying() const {
    return hasOwner() && engine().audio().isPlaying(sourceId());
}

void AudioSource::setMute(bool mute) {
    mute_ = mute;
    if (hasOwner()) {
        engine().audio().setMuted(sourceId(), mute);
    }
}

}  // namespace wildhop
