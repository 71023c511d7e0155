#pragma once

#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/audio/AudioSource.h"

namespace wildhop {

/// The game's one sound service: level and menu music, one-shot effects by name, the mute
/// setting. The first one to start stays for the whole run; later copies remove themselves.
class AudioController final : public Behaviour {
    WILDHOP_COMPONENT(AudioController)

public:
    /// The registered service, or null before any has started (it is never created here).
    static AudioController* Instance();

private:
    static Ref<AudioController> instance;

public:
    /// Plays the background track.
    Ref<AudioSource> music;
    /// Plays one-shot effects over the music.
    Ref<AudioSource> sound;
    /// Clip names by index: 0, 1 level music, 2 jump, 3 shot, 4 kill, 5 death, 6 hurt,
    /// 7 coin, 8 ammunition, 9 star, 10 brick, 11 question block, 12 checkpoint, 13 menu
    /// music, 14 click, 17 win.
    std::vector<std::string> listAudioClip;
    /// The fields set in the scene editor.
    void describe(Fields& f) override;

private:
    int mute = 0;
    bool isMute = false;

public:
    /// Registers (and survives scene loads) or, when another is registered, removes its
    /// own object; then applies the saved mute setting to both sources.
    void onStart() override;

    /// Mutes or unmutes both sources and saves the setting.
    void Mute(bool isMuteSet);
    /// Restarts the music: the menu track for 13, else one of the two level tracks.
    void MusicPlay(int rd);

    /// Jump effect.
    void PlayerJump();
    /// Shot effect.
    void PlayerFire();
    /// Death effect (the attempt is lost).
    void PlayerDie();
    /// Hurt effect.
    void PlayerBleed();
    /// Coin pick-up effect.
    void CoinCollected();
    /// Ammunition pick-up effect.
    void BulletCollected();
    /// Star pick-up effect.
    void StarCollected();
    /// Brick broken effect.
    void BrickBreak();
    /// Question block hit effect.
    void QuestionBreak();
    /// Checkpoint reached effect.
    void CheckPointUnlock();
    /// Menu button click.
    void ButtonClick();
    /// Any enemy or boss died: the kill effect and one more kill on the saved count.
    void PlayerKillBoss();
    /// The level is won: the music stops and the win effect plays.
    void WinGame();

private:
    const std::string* clip(size_t index) const;
    void playEffect(size_t index);
};

}  // namespace wildhop
