/*
 * Switches the sound service to the boss clip and plays the roar over it, once, on the first
 * frame.
 */
#include "bosses/BossTrack.h"

#include "control/AudioController.h"
#include "control/SoundClips.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"

namespace wildhop {

void BossTrack::onFrame() {
    if (playing) {
        return;
    }
    // Set before the service is looked up, so a first frame without a service also uses up the one
    // switch.
    playing = true;
    AudioController* audio = AudioController::Instance();
    if (!audio) {
        return;
    }
    const std::vector<std::string>& clips = audio->listAudioClip;
    if (AudioSource* music = audio->music.get(); music && kClipBossMusic < clips.size()) {
        music->stop();
        music->clip = clips[kClipBossMusic];
        music->play();
    }
    if (AudioSource* effects = audio->sound.get(); effects && kClipBossRoar < clips.size()) {
        effects->playOneShot(clips[kClipBossRoar]);
    }
}

}  // namespace wildhop
