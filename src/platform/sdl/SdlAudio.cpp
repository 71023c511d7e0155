/*
 * Plays each source's main clip on a channel it keeps and one-shots on a pool of shared channels.
 * Whether the device opened is settled in the constructor, and open_ then selects real or silent
 * playback in the other calls. Per-source state lives in sources_ and loaded sounds in chunks_,
 * both filled on first use.
 */
#include "platform/sdl/SdlAudio.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/AssetCatalog.h"
#include "platform/sdl/FrontEndNote.h"

namespace wildhop {

namespace {
// Channels 0..kMainChannels-1 carry the sources' main clips; the rest are the one-shot pool.
constexpr int kMainChannels = 8;
constexpr int kChannels = 32;
constexpr int kEffectGroup = 1;
}  // namespace

SdlAudio::SdlAudio(const AssetCatalog& catalog) : catalog_(catalog) {
    // Starts the audio subsystem only if it is not running yet. Either early return leaves open_
    // false, which selects silent mode.
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        frontEndNote(std::string("sound is off: no sound (") + SDL_GetError() + ")");
        return;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        frontEndNote(std::string("sound is off: no sound device (") + Mix_GetError() + ")");
        return;
    }
    open_ = true;
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(kMainChannels);
    // The group spans channels 8 to 31, so up to 24 one-shots sound at once without touching a
    // main clip.
    Mix_GroupChannels(kMainChannels, kChannels - 1, kEffectGroup);
}

SdlAudio::~SdlAudio() {
    if (open_) {
        // The order matters: playback stops before the chunks it reads are freed, and they are
        // freed while the mixer is still open. Left to the member destructors, they would be freed
        // after Mix_CloseAudio.
        Mix_HaltChannel(-1);
        chunks_.clear();
        Mix_CloseAudio();
    }
}

int SdlAudio::mixVolume(float volume) {
    if (!(volume > 0)) {  // NaN included
        return 0;
    }
    // SDL_mixer's full volume is 128, so 0.5 gives 64 and anything above 1 gives 128.
    return static_cast<int>(std::lround(std::min(volume, 1.0f) * MIX_MAX_VOLUME));
}

// The cache owns the chunk; the pointer stays good until the destructor clears chunks_.
Mix_Chunk* SdlAudio::chunk(const std::string& clip) {
    auto it = chunks_.find(clip);
    if (it != chunks_.end()) {
        return it->second.get();
    }
    ChunkPtr loaded;
    if (const ClipInfo* info = catalog_.clip(clip)) {
        loaded.reset(Mix_LoadWAV(info->file.string().c_str()));
        if (!loaded) {
            frontEndNote("cannot load " + info->file.string() + ": " + Mix_GetError());
        }
    } else if (missing_.insert(clip).second) {
        frontEndNote("no sound clip \"" + clip + "\"");
    }
    // A clip that failed stays null, so it is not tried again every time.
    return chunks_.emplace(clip, std::move(loaded)).first->second.get();
}

SdlAudio::Source& SdlAudio::source(uint32_t id) {
    // Creates a default source for a new id. Map references survive later insertions, so callers
    // can hold on to theirs.
    return sources_[id];
}

int SdlAudio::mainChannel(Source& s) {
    // A source keeps its channel once assigned. The ninth source wraps round to channel 0, where
    // its play cuts off the first one's clip.
    if (s.channel < 0) {
        // More sources than main channels share them in turn; the game has two.
        s.channel = nextMain_;
        nextMain_ = (nextMain_ + 1) % kMainChannels;
    }
    return s.channel;
}

void SdlAudio::play(uint32_t id, const std::string& clip, bool loop, float volume) {
    Source& s = source(id);
    // Stored even while muted, so that unmuting can restore it.
    s.volume = volume;
    if (!open_) {
        const ClipInfo* info = catalog_.clip(clip);
        s.silentPlaying = info != nullptr;
        s.silentLoop = loop;
        // Without a mixer to ask, the clip's length decides: a 3 s clip counts as playing for 3 s.
        // An unknown clip does not count as playing at all.
        s.silentEnd = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                         std::chrono::duration<double>(info ? info->seconds : 0));
        return;
    }
    int channel = mainChannel(s);
    // The old clip stops before the new one is looked up, so a missing clip leaves silence.
    Mix_HaltChannel(channel);
    Mix_Chunk* c = chunk(clip);
    if (!c) {
        return;
    }
    Mix_Volume(channel, s.muted ? 0 : mixVolume(volume));
    Mix_PlayChannel(channel, c, loop ? -1 : 0);
}

void SdlAudio::playOneShot(uint32_t id, const std::string& clip, float volume) {
    Source& s = source(id);
    // A muted source drops its one-shots entirely. Muting later does not reach those already
    // sounding, since setMuted changes only the main channel.
    if (!open_ || s.muted) {
        return;
    }
    Mix_Chunk* c = chunk(clip);
    if (!c) {
        return;
    }
    int channel = Mix_GroupAvailable(kEffectGroup);
    if (channel < 0) {
        channel = Mix_GroupOldest(kEffectGroup);  // all busy: the oldest effect gives way
        if (channel < 0) {
            return;
        }
        Mix_HaltChannel(channel);
    }
    // The volume is set before the sound starts, so its first samples are already right.
    Mix_Volume(channel, mixVolume(volume));
    Mix_PlayChannel(channel, c, 0);
}

void SdlAudio::stop(uint32_t id) {
    Source& s = source(id);
    s.silentPlaying = false;
    if (open_ && s.channel >= 0) {
        Mix_HaltChannel(s.channel);
    }
}

void SdlAudio::setMuted(uint32_t id, bool muted) {
    Source& s = source(id);
    s.muted = muted;
    if (open_ && s.channel >= 0) {
        Mix_Volume(s.channel, muted ? 0 : mixVolume(s.volume));
    }
}

bool SdlAudio::isPlaying(uint32_t id) const {
    // Looks up with find, so asking about an unknown id does not create a source.
    auto it = sources_.find(id);
    if (it == sources_.end()) {
        return false;
    }
    const Source& s = it->second;
    if (!open_) {
        return s.silentPlaying && (s.silentLoop || Clock::now() < s.silentEnd);
    }
    return s.channel >= 0 && Mix_Playing(s.channel) != 0;
}

}  // namespace wildhop
