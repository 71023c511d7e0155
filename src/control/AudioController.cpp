/*
 * Plays music and one-shot effects through two audio sources and keeps the mute setting in the
 * saved preferences. The first instance to start holds the static registration and survives scene
 * loads; callers reach it through Instance(), which can return null. Each effect method hands a
 * clip index to playEffect, which looks up the name and plays it over the music.
 */
#include "control/AudioController.h"

#include "control/GameDataController.h"
#include "control/PrefKeys.h"
#include "control/SoundClips.h"
#include "control/Tracks.h"
#include "platform/Engine.h"

namespace wildhop {

Ref<AudioController> AudioController::instance;

AudioController* AudioController::Instance() {
    AudioController* current = instance.get();
    // A service that is already being destroyed counts as absent, so a new one can register in its
    // place.
    return current && !current->isDestroying() ? current : nullptr;
}

void AudioController::describe(Fields& f) {
    f("music", music);
    f("sound", sound);
    f.assetList("listAudioClip", listAudioClip, AssetKind::Clip);
}

void AudioController::onStart() {
    if (!Instance()) {
        instance = this;
        engine().keepAcrossLoads(object());
    } else if (Instance() != this) {
        // The method runs on after this, so a duplicate also applies the mute setting to its own
        // sources.
        engine().destroy(object());
    }
    mute = engine().prefs().getInt(kMuteKey, 0);
    isMute = mute == 1;
    if (AudioSource* m = music.get()) {
        m->setMute(isMute);
    }
    if (AudioSource* s = sound.get()) {
        s->setMute(isMute);
    }
}

void AudioController::Mute(bool isMuteSet) {
    if (AudioSource* m = music.get()) {
        m->setMute(isMuteSet);
    }
    if (AudioSource* s = sound.get()) {
        s->setMute(isMuteSet);
    }
    mute = isMuteSet ? 1 : 0;
    engine().prefs().setInt(kMuteKey, mute);
}

void AudioController::MusicPlay(int rd) {
    AudioSource* m = music.get();
    if (!m) {
        return;
    }
    // The old track stops before the new clip is looked up, so a missing clip leaves silence.
    if (m->isPlaying()) {
        m->stop();
    }
    // The random offset is added to the first level clip's index, so the two level tracks must
    // stay neighbours in listAudioClip.
    size_t index = rd == kMenuTrack
                       ? kClipMenuMusic
                       : kClipLevelMusicA + static_cast<size_t>(engine().random().range(0, 2));
    if (const std::string* name = clip(index)) {
        m->clip = *name;
        m->play();
    }
}

void AudioController::PlayerJump() {
    playEffect(kClipJump);
}
void AudioController::PlayerFire() {
    playEffect(kClipShot);
}
void AudioController::PlayerDie() {
    playEffect(kClipDeath);
}
void AudioController::PlayerBleed() {
    playEffect(kClipHurt);
}
void AudioController::CoinCollected() {
    playEffect(kClipCoin);
}
void AudioController::BulletCollected() {
    playEffect(kClipAmmunition);
}
void AudioController::StarCollected() {
    playEffect(kClipStar);
}
void AudioController::BrickBreak() {
    playEffect(kClipBrick);
}
void AudioController::QuestionBreak() {
    playEffect(kClipQuestion);
}
void AudioController::CheckPointUnlock() {
    playEffect(kClipCheckpoint);
}
void AudioController::ButtonClick() {
    playEffect(kClipClick);
}

void AudioController::PlayerKillBoss() {
    playEffect(kClipKill);
    // The kill is counted even when the effect has no source or clip to play.
    GameDataController::Instance(engine())->AddEnemyKill();
}

void AudioController::WinGame() {
    if (AudioSource* m = music.get()) {
        m->stop();
    }
    playEffect(kClipWin);
}

const std::string* AudioController::clip(size_t index) const {
    // The pointer refers into listAudioClip and holds only until that list changes.
    return index < listAudioClip.size() ? &listAudioClip[index] : nullptr;
}

void AudioController::playEffect(size_t index) {
    AudioSource* s = sound.get();
    const std::string* name = clip(index);
    if (s && name) {
        s->playOneShot(*name);
    }
}

}  // namespace wildhop
