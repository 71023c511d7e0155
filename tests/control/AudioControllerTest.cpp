/*
 * Drives the sound service against an audio backend that records events, and checks what it asked
 * for instead of what can be heard. A test builds an engine, adds the service alone or inside a
 * whole level, runs a frame so that it starts, calls a method and then reads the event log. Events
 * carry an action, a clip name and the index of their source, which is how music and effects are
 * told apart. The saved settings and the kill count are read back through the engine's prefs.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "control/LevelScene.h"

namespace wildhop {
namespace {

using namespace testing;

// Recorded events name their source by this index, so a test can compare an event with one of the
// service's two sources.
uint32_t sourceOf(const Ref<AudioSource>& s) {
    return s->handle().index;
}

// Only a stored 1 mutes. An absent key, 0 and an unexpected value such as 2 all leave the sound
// on.
struct MuteCase {
    const char* name;
    // Empty means that the key is not written at all, which is a different case from a stored 0.
    std::optional<int> stored;
    bool muted;
};

void PrintTo(const MuteCase& c, std::ostream* os) {
    *os << c.name;
}

class AudioMuteAtStart : public ::testing::TestWithParam<MuteCase> {};

TEST_P(AudioMuteAtStart, AppliesTheSavedSettingToBothSources) {
    Engine e;
    // The setting has to be stored before the level exists, because it is applied when the service
    // starts.
    if (GetParam().stored) {
        e.prefs().setInt("Mute", *GetParam().stored);
    }
    Level level(e);  // the level's start asks for a level track at once
    e.runFrame();
    EXPECT_EQ(level.audio.music->mute(), GetParam().muted);
    EXPECT_EQ(level.audio.sound->mute(), GetParam().muted);
    level.audio.PlayerJump();
    int played = 0;
    // Each play event holds the mute state at the moment of the call. This catches a level track
    // that starts before the setting is applied, which the final state of the sources would hide.
    for (const auto& ev : audioEvents(e)) {
        if (ev.action == "play" || ev.action == "oneshot") {
            ++played;
            EXPECT_EQ(ev.muted, GetParam().muted) << ev.action << " " << ev.clip;
        }
    }
    EXPECT_EQ(played, 2) << "the level track and the jump";
}

INSTANTIATE_TEST_SUITE_P(Settings, AudioMuteAtStart,
                         ::testing::Values(MuteCase{"Absent", {}, false}, MuteCase{"Off", 0, false},
                                           MuteCase{"On", 1, true},
                                           MuteCase{"OtherValue", 2, false}),
                         [](const auto& info) { return info.param.name; });

// The fallback of −1 is neither of the two saved values, so a setting that was not written fails
// the comparison even for "off".
TEST(AudioController, MuteSwitchesBothSourcesAndSavesTheSetting) {
    Engine e;
    AudioController& audio = addSoundService(e);
    e.runFrame();
    audio.Mute(true);
    EXPECT_TRUE(audio.music->mute());
    EXPECT_TRUE(audio.sound->mute());
    EXPECT_EQ(e.prefs().getInt("Mute", -1), 1);
    audio.Mute(false);
    EXPECT_FALSE(audio.music->mute());
    EXPECT_FALSE(audio.sound->mute());
    EXPECT_EQ(e.prefs().getInt("Mute", -1), 0);
}

// Argument 13 gives clip 13. The other values tried, negative and large ones included, give a
// random choice between clips 0 and 1, so the argument is not a clip index.
TEST(AudioController, MusicPlayPicksTheMenuTrackOnlyFor13) {
    Engine e;
    AudioController& audio = addSoundService(e);
    e.runFrame();
    const uint32_t music = sourceOf(audio.music);
    for (int rd : {13, 1, 0, 2, -5, 14, 100}) {
        std::set<std::string> heard;
        // Forty draws for each argument make it practically certain that both level tracks turn
        // up. The set drops repeats, so it ends up holding exactly the tracks that can be chosen.
        for (int i = 0; i < 40; ++i) {
            // Clearing before each call leaves only that call's events to be read below.
            static_cast<RecordingAudio&>(e.audio()).clear();
            audio.MusicPlay(rd);
            for (const auto& ev : audioEvents(e)) {
                if (ev.action == "play") {
                    EXPECT_EQ(ev.source, music);
                    heard.insert(ev.clip);
                }
            }
        }
        if (rd == 13) {
            EXPECT_EQ(heard, (std::set<std::string>{"clip13"}));
        } else {
            EXPECT_EQ(heard, (std::set<std::string>{"clip0", "clip1"})) << rd;
        }
    }
}

// The second call must stop the source before playing again, even though the clip is unchanged.
// The first call has nothing to stop, so the log starts with a play.
TEST(AudioController, MusicPlayRestartsEvenTheSameTrack) {
    Engine e;
    AudioController& audio = addSoundService(e);
    e.runFrame();
    audio.MusicPlay(13);
    audio.MusicPlay(13);
    std::vector<std::string> actions;
    for (const auto& ev : audioEvents(e)) {
        // Mute changes are logged on the same source and are left out, since only the order of
        // stop and play matters here.
        if (ev.source == sourceOf(audio.music) && ev.action != "mute" && ev.action != "unmute") {
            actions.push_back(ev.action + ":" + ev.clip);
        }
    }
    EXPECT_EQ(actions, (std::vector<std::string>{"play:clip13", "stop:", "play:clip13"}));
}

struct EffectCase {
    // Names the case in failure messages, as a member pointer can't be printed usefully.
    const char* name;
    void (AudioController::*play)();
    int clip;
};

// Ties each method to its place in the clip list. Reordering that list without changing the
// methods would play wrong sounds, and fails here. Number 13 is skipped because it belongs to the
// menu music.
TEST(AudioController, EachEffectPlaysItsClipOnceOverTheMusic) {
    const EffectCase cases[] = {
        {"PlayerJump", &AudioController::PlayerJump, 2},
        {"PlayerFire", &AudioController::PlayerFire, 3},
        {"PlayerKillBoss", &AudioController::PlayerKillBoss, 4},
        {"PlayerDie", &AudioController::PlayerDie, 5},
        {"PlayerBleed", &AudioController::PlayerBleed, 6},
        {"CoinCollected", &AudioController::CoinCollected, 7},
        {"BulletCollected", &AudioController::BulletCollected, 8},
        {"StarCollected", &AudioController::StarCollected, 9},
        {"BrickBreak", &AudioController::BrickBreak, 10},
        {"QuestionBreak", &AudioController::QuestionBreak, 11},
        {"CheckPointUnlock", &AudioController::CheckPointUnlock, 12},
        {"ButtonClick", &AudioController::ButtonClick, 14},
    };
    for (const EffectCase& c : cases) {
        Engine e;
        AudioController& audio = addSoundService(e);
        e.runFrame();
        // Music is already running when the effect is called, so an effect that stopped or
        // replaced it would add a second entry to the list. The log is cleared afterwards to keep
        // the music's own start out.
        audio.MusicPlay(1);
        static_cast<RecordingAudio&>(e.audio()).clear();
        (audio.*c.play)();
        std::vector<std::string> heard;
        for (const auto& ev : audioEvents(e)) {
            if (ev.action != "mute" && ev.action != "unmute") {
                heard.push_back(ev.action + ":" + ev.clip);
                EXPECT_EQ(ev.source, sourceOf(audio.sound)) << c.name;
            }
        }
        EXPECT_EQ(heard, std::vector<std::string>{"oneshot:" + clipName(c.clip)}) << c.name;
    }
}

// The whole list is compared, so the order counts: the music stops first, then clip 17 sounds as a
// one-shot.
TEST(AudioController, WinGameStopsTheMusicThenPlaysTheWin) {
    Engine e;
    AudioController& audio = addSoundService(e);
    e.runFrame();
    audio.MusicPlay(1);
    static_cast<RecordingAudio&>(e.audio()).clear();
    audio.WinGame();
    std::vector<std::string> heard;
    for (const auto& ev : audioEvents(e)) {
        if (ev.action != "mute" && ev.action != "unmute") {
            heard.push_back(ev.action + ":" + ev.clip);
        }
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"stop:", "oneshot:clip17"}));
    EXPECT_FALSE(audio.music->isPlaying());
}

// The count goes on from the stored value: 5 before the level's data is added, three kills, 8
// afterwards. Each call saves at once, with no frame run in between.
TEST(AudioController, EachKillRaisesTheSavedCountByOne) {
    Engine e;
    AudioController& audio = addSoundService(e);
    e.prefs().setInt("EnemyKilled", 5);
    addGameData(e);
    e.runFrame();
    audio.PlayerKillBoss();
    audio.PlayerKillBoss();
    audio.PlayerKillBoss();
    EXPECT_EQ(e.prefs().getInt("EnemyKilled"), 8);
}

TEST(AudioController, TheFirstServiceStaysAndLaterCopiesRemoveThemselves) {
    Engine e;
    // The next scene brings its own copy of the service under another name, so that the copy can
    // be looked for after the load.
    e.scenes().add("Next", [](Engine& en) { addSoundService(en, "SoundCopy"); });
    EXPECT_EQ(AudioController::Instance(), nullptr) << "never created on demand";
    AudioController& first = addSoundService(e);
    e.runFrame();
    EXPECT_EQ(AudioController::Instance(), &first);
    // Started before the load, so that music still playing at the end proves the first service and
    // its source came through.
    first.MusicPlay(13);
    e.loadScene("Next");
    e.runFrame();  // the scene changes at the end of this frame
    e.runFrame();  // the copy starts, sees the service and goes
    e.runFrame();
    EXPECT_EQ(AudioController::Instance(), &first);
    EXPECT_EQ(e.findByName("SoundCopy"), nullptr);
    EXPECT_EQ(e.findAll<AudioController>().size(), 1u);
    EXPECT_TRUE(first.music->isPlaying()) << "music carries on across the load";
}

// A clip number beyond the end of the list is skipped without a sound.
TEST(AudioController, ShortClipListsPlayNothingRatherThanFail) {
    Engine e;
    AudioController& audio = addSoundService(e);
    // Leaves clips 0 to 2. The win (17), the click (14) and the menu track (13) now lie past the
    // end, while the jump (2) is the last valid one and must still play.
    audio.listAudioClip.resize(3);
    e.runFrame();
    audio.WinGame();
    audio.ButtonClick();
    audio.MusicPlay(13);
    audio.PlayerJump();
    EXPECT_EQ(timesPlayed(e, 2), 1);
    EXPECT_EQ(timesPlayed(e, 13) + timesPlayed(e, 14) + timesPlayed(e, 17), 0);
}

}  // namespace
}  // namespace wildhop
