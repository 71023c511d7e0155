#include "control/AudioController.h"

#include "control/GameDataController.h"
#include "control/PrefKeys.h"
#include "platform/Engine.h"

namespace wildhop {

namespace {

// Indexes into listAudioClip.
enum Clip : size_t {
    kLevelMusicA = 0,
    kJump = 2,
    kShot = 3,
    kKill = 4,
    kDeath = 5,
    kHurt = 6,
    kCoin = 7,
    kAmmunition = 8,
    kStar = 9,
    kBrick = 10,
    kQuestion = 11,
    kCheckpoint = 12,
    kMenuMusic = 13,
    kClick = 14,
    kWin = 17,
};

constexpr int kMenuTrack = 13;

}  // namespace

Ref<AudioController> AudioController::instance;

AudioController* AudioController::Instance() {
    AudioController* current = instance.get();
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
    if (m->isPlaying()) {
        m->stop();
    }
    size_t index = rd == kMenuTrack
                       ? kMenuMusic
                       : kLevelMusicA + static_cast<size_t>(engine().random().range(0, 2));
    if (const std::string* name = clip(index)) {
        m->clip = *name;
        m->play();
    }
}

void AudioController::PlayerJump() {
    playEffect(kJump);
}
void AudioController::PlayerFire() {
    playEffect(kShot);
}
void AudioController::PlayerDie() {
    playEffect(kDeath);
}
void AudioController::PlayerBleed() {
    playEffect(kHurt);
}
void AudioController::CoinCollected() {
    playEffect(kCoin);
}
void AudioController::BulletCollected() {
    playEffect(kAmmunition);
}
void AudioController::StarCollected() {
    playEffect(kStar);
}
void AudioController::BrickBreak() {
    playEffect(kBrick);
}
void AudioController::QuestionBreak() {
    playEffect(kQuestion);
}
void AudioController::CheckPointUnlock() {
    playEffect(kCheckpoint);
}
void AudioController::ButtonClick() {
    playEffect(kClick);
}

void AudioController::PlayerKillBoss() {
    playEffect(kKill);
    GameDataController::Instance(engine())->AddEnemyKill();
}

void AudioController::WinGame() {
    if (AudioSource* m = music.get()) {
        m->stop();
    }
    playEffect(kWin);
}

const std::string* AudioController::clip(size_t index) const {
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
