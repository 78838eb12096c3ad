/*
 * Keeps the playing state of players and one-shot voices on the frame clock and mirrors it to
 * SDL_mixer channels while the device is open. Play only marks a player as pending; EndOfFrame
 * advances positions, ends or wraps clips and starts pending channels, whereas one-shots get their
 * voice and channel at once. SDL_mixer reuses channels, so each start stamps its channel with a
 * token, and later calls through a stored channel number check that token first. Players are held
 * by raw pointer, so each must go through Forget before it dies.
 */
#include "platform/audio/AudioMixer.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/AudioSource.hpp"
#include "platform/core/Time.hpp"
#include "platform/services/Log.hpp"

namespace dr {

namespace {

// Rounds to SDL_mixer's 0 to 128 scale: 0.5 becomes 64, and anything above 1 stays at 128.
int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
}

}  // namespace

AudioMixer& AudioMixer::Get() {
    // Lives for the process and outlives every World::Reset; joins the world on first use.
    static AudioMixer* mixer = [] {
        auto* m = new AudioMixer();
        World::Get().AddSystem(m);
        return m;
    }();
    return *mixer;
}

AudioMixer::AudioMixer() {
    active_.reserve(64);
}

bool AudioMixer::Open() {
    if (deviceOpen) return true;
    // A failure is remembered for good, even across Reset, so later calls neither retry nor warn
    // again.
    if (openFailed_) return false;
    const bool sdlAudio = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!sdlAudio || Mix_OpenAudio(AudioSystem::kFrequency, MIX_DEFAULT_FORMAT,
                                   AudioSystem::kOutputChannels, AudioSystem::kChunkSize) != 0) {
        openFailed_ = true;
        Log::Warning(std::string("Audio device could not be opened, the game plays silently: ") +
                     SDL_GetError());
        if (sdlAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_Init(MIX_INIT_OGG);  // WAV needs no decoder library; OGG is a bonus when present
    Mix_AllocateChannels(AudioSystem::kMixerChannels);
    // Reserved channels are passed over when SDL_mixer picks one itself, so channel 0 is used only
    // when asked for by number.
    Mix_ReserveChannels(AudioSystem::kMusicChannel + 1);
    channelToken_.fill(0);
    deviceOpen = true;
    if (paused) Mix_Pause(-1);
    // Players already sounding in the recorder continue on the device.
    for (AudioSource* s : active_) {
        if (s->playing_) s->startPending_ = true;
    }
    return true;
}

void AudioMixer::Close() {
    if (!deviceOpen) return;
    // Channels stop before their samples are freed, and the samples go before the device closes.
    // The playing flags and positions stay, so players carry on by the clock alone.
    Mix_HaltChannel(-1);
    for (AudioSource* s : active_)
        s->channel_ = -1;
    for (Voice& v : voices_)
        v.channel = -1;
    AudioClip::ReleaseAllChunks();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceOpen = false;
}

void AudioMixer::Reset() {
    for (AudioSource* s : active_) {
        s->playing_ = s->paused_ = s->startPending_ = s->active_ = false;
        s->position_ = 0;
        s->channel_ = -1;
    }
    active_.clear();
    for (Voice& v : voices_)
        FreeVoice(v, false);
    if (deviceOpen) Mix_HaltChannel(-1);
    channelToken_.fill(0);
    // Runs after active_ is emptied, so no player is paused again on the way out.
    SetGlobalPause(false);
    record = AudioRecord{};
    musicSource.Reset();
}

// Returns the channel, or -1 without a device, samples or a free channel; the token is then left
// untouched and the caller goes on by the clock.
int AudioMixer::PlayOnChannel(int channel, Mix_Chunk* chunk, int loops, std::uint32_t* token) {
    if (!deviceOpen || !chunk) return -1;
    const int c = Mix_PlayChannel(channel, chunk, loops);
    if (c < 0 || c >= AudioSystem::kMixerChannels) return -1;
    *token = nextToken_++;
    // Zero is skipped when the counter wraps, because it marks a channel without a playback of
    // ours.
    if (nextToken_ == 0) nextToken_ = 1;
    channelToken_[c] = *token;
    // A fresh channel does not inherit the pause of the others, so it would sound during a global
    // pause.
    if (paused) Mix_Pause(c);
    return c;
}

// If a clip on channel 5 with token 7 has ended and a new sound started there with token 8, the
// old holder's request finds a mismatch and leaves the new sound alone.
void AudioMixer::HaltIfOurs(int channel, std::uint32_t token) {
    if (deviceOpen && channel >= 0 && channelToken_[channel] == token) Mix_HaltChannel(channel);
}

void AudioMixer::PauseIfOurs(int channel, std::uint32_t token, bool pause) {
    if (!deviceOpen || channel < 0 || channelToken_[channel] != token) return;
    if (pause) {
        Mix_Pause(channel);
    } else if (!paused) {
        // Under the global pause the channel stays silent; SetGlobalPause(false) resumes it later.
        Mix_Resume(channel);
    }
}

void AudioMixer::Activate(AudioSource& s) {
    if (s.active_) return;
    s.active_ = true;
    active_.push_back(&s);
}

void AudioMixer::StartChannel(AudioSource& s) {
    // Cleared before the early return, so a run without a device does not try again every frame.
    s.startPending_ = false;
    HaltIfOurs(s.channel_, s.token_);
    s.channel_ = -1;
    if (!deviceOpen || !s.clip_) return;
    Mix_Chunk* chunk = s.clip_->Chunk();
    const int wanted = s.music_ ? AudioSystem::kMusicChannel : -1;
    s.channel_ = PlayOnChannel(wanted, chunk, s.loop_ ? -1 : 0, &s.token_);
    // Remembers what the device was told, so EndOfFrame can notice that looping was switched on
    // later.
    s.channelLoops_ = s.loop_;
    if (s.channel_ >= 0) {
        // A channel keeps the volume of its previous sound, so it is set on every start.
        Mix_Volume(s.channel_, MixVolume(s.volume_));
        if (s.paused_) Mix_Pause(s.channel_);
    }
}

// The clip must not be null, since its name is read for the record; AudioSource::Play checks this.
void AudioMixer::Play(AudioSource& s) {
    HaltIfOurs(s.channel_, s.token_);
    s.channel_ = -1;
    s.playing_ = true;
    s.paused_ = false;
    s.position_ = 0;
    // The device starts at the end of the frame, so a loop flag set right after Play counts.
    s.startPending_ = true;
    Activate(s);
    ++record.plays[s.clip_->name()];
}

// Leaves the one-shots alone, which is why EndOfFrame uses it for a clip that ends; Stop frees
// them as well.
void AudioMixer::StopMain(AudioSource& s) {
    s.playing_ = s.paused_ = s.startPending_ = false;
    s.position_ = 0;
    HaltIfOurs(s.channel_, s.token_);
    s.channel_ = -1;
}

void AudioMixer::Stop(AudioSource& s) {
    StopMain(s);
    for (Voice& v : voices_) {
        if (v.owner == &s) FreeVoice(v, true);
    }
}

void AudioMixer::Pause(AudioSource& s, bool pause) {
    if (!s.playing_ || s.paused_ == pause) return;
    s.paused_ = pause;
    PauseIfOurs(s.channel_, s.token_, pause);
    for (Voice& v : voices_) {
        if (v.owner == &s) PauseIfOurs(v.channel, v.token, pause);
    }
}

void AudioMixer::SetVolume(AudioSource& s) {
    if (deviceOpen && s.channel_ >= 0 && channelToken_[s.channel_] == s.token_) {
        Mix_Volume(s.channel_, MixVolume(s.volume_));
    }
}

// A null owner marks the slot as free. Callers pass halt as false when the channel ends by itself
// or is halted together with the rest.
void AudioMixer::FreeVoice(Voice& v, bool halt) {
    if (halt) HaltIfOurs(v.channel, v.token);
    v.owner = nullptr;
    v.clip.reset();
    v.channel = -1;
    v.remaining = 0;
}

void AudioMixer::PlayOneShot(AudioSource& s, const AudioClipPtr& clip, float volumeScale) {
    auto it = record.oneShots.find(clip->name());
    if (it == record.oneShots.end()) it = record.oneShots.emplace(clip->name(), 0).first;
    ++it->second;
    record.lastOneShot = clip->name();
    record.lastVolumeScale = volumeScale;

    // A free slot, or the oldest voice when every slot sounds.
    Voice* slot = nullptr;
    for (Voice& v : voices_) {
        if (!v.owner) {
            slot = &v;
            break;
        }
        // With no slot free and orders 12, 9 and 15, the voice numbered 9 is taken.
        if (!slot || v.started < slot->started) slot = &v;
    }
    if (slot->owner) FreeVoice(*slot, true);
    slot->owner = &s;
    slot->clip = clip;
    slot->remaining = clip->length();
    slot->started = nextVoiceOrder_++;
    Activate(s);
    // Without a device the voice still counts down its length, so ActiveVoices behaves the same.
    if (!deviceOpen) return;
    Mix_Chunk* chunk = clip->Chunk();
    if (!chunk) return;
    slot->channel = PlayOnChannel(-1, chunk, 0, &slot->token);
    if (slot->channel < 0) {
        // Every channel busy: the main players keep theirs, the oldest one-shot gives way.
        Voice* oldest = nullptr;
        for (Voice& v : voices_) {
            if (&v != slot && v.owner && v.channel >= 0 && (!oldest || v.started < oldest->started))
                oldest = &v;
        }
        if (!oldest) return;
        const int channel = oldest->channel;
        // The channel number is saved first because FreeVoice resets it. The victim loses its
        // whole voice, not just its channel.
        FreeVoice(*oldest, true);
        slot->channel = PlayOnChannel(channel, chunk, 0, &slot->token);
    }
    if (slot->channel >= 0) {
        // The volume is fixed at firing: 0.5 scaled by 0.5 gives 32. SetVolume does not reach
        // voices already sounding.
        Mix_Volume(slot->channel, MixVolume(s.volume_ * volumeScale));
        if (s.paused_) Mix_Pause(slot->channel);
    }
}

bool AudioMixer::HasVoices(const AudioSource& s) const {
    for (const Voice& v : voices_) {
        if (v.owner == &s) return true;
    }
    return false;
}

// Afterwards no list, voice or music reference points to the player. Calling it twice is harmless.
void AudioMixer::Forget(AudioSource& s) {
    Stop(s);
    if (s.active_) {
        active_.erase(std::remove(active_.begin(), active_.end(), &s), active_.end());
        s.active_ = false;
    }
    if (musicSource.Get() == &s) musicSource.Reset();
}

void AudioMixer::SetGlobalPause(bool value) {
    if (paused == value) return;
    paused = value;
    if (!deviceOpen) return;
    if (value) {
        Mix_Pause(-1);
        return;
    }
    Mix_Resume(-1);
    // Players paused on their own stay paused.
    for (AudioSource* s : active_) {
        if (!s->paused_) continue;
        PauseIfOurs(s->channel_, s->token_, true);
        for (Voice& v : voices_) {
            if (v.owner == s) PauseIfOurs(v.channel, v.token, true);
        }
    }
}

int AudioMixer::ActiveVoices() const {
    int n = 0;
    for (const Voice& v : voices_)
        n += v.owner ? 1 : 0;
    return n;
}

void AudioMixer::RefreshMusicRecord() {
    AudioSource* m = musicSource.Get();
    record.music = (m && m->clip_) ? m->clip_->name() : std::string();
    record.musicPlaying = m && m->isPlaying();
}

void AudioMixer::EndOfFrame() {
    // Audio runs in real time: the time scale does not slow it, only the global pause stops it.
    const double dt = paused ? 0.0 : static_cast<double>(Time::unscaledDeltaTime());
    for (Voice& v : voices_) {
        if (!v.owner || v.owner->paused_) continue;
        v.remaining -= dt;
        if (v.remaining <= 0) FreeVoice(v, false);  // the device channel ends by itself
    }
    for (std::size_t i = 0; i < active_.size();) {
        AudioSource& s = *active_[i];
        if (s.playing_ && !s.paused_) {
            const double length = s.clip_ ? s.clip_->length() : 0.0;
            s.position_ += dt;
            if (s.position_ >= length) {
                if (!s.loop_) {
                    StopMain(s);  // its one-shots ring on
                } else if (length > 0) {
                    // Keeps the overshoot: a 2 second clip at 2.05 goes on from 0.05. A zero
                    // length is excluded, as fmod by zero gives no number.
                    s.position_ = std::fmod(s.position_, length);
                    // Looping was switched on after the device started the clip once.
                    if (deviceOpen && !s.channelLoops_ && !s.startPending_) StartChannel(s);
                }
            }
        }
        if (s.startPending_) StartChannel(s);
        if (!s.playing_ && !HasVoices(s)) {
            s.active_ = false;
            // Order in the list does not matter, so the last player fills the gap. The index stays
            // put, or that player would miss this frame.
            active_[i] = active_.back();
            active_.pop_back();
            continue;
        }
        ++i;
    }
}

}  // namespace dr
