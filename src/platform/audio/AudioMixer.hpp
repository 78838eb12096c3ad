#pragma once
// Inside the audio system: the players that are sounding, the one-shot voices, the device
// channels and the record. Advanced once a frame on the world's unscaled clock.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioRecord.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/World.hpp"

namespace dr {

class AudioSource;

class AudioMixer final : public WorldSystem {
  public:
    static AudioMixer& Get();

    int Order() const override { return 100; }
    void EndOfFrame() override;
    void Reset() override;

    bool Open();
    void Close();
    bool deviceOpen = false;
    bool paused = false;
    AudioRecord record;
    Ref<AudioSource> musicSource;

    void Play(AudioSource& s);
    void Stop(AudioSource& s);
    void Pause(AudioSource& s, bool paused);
    void SetVolume(AudioSource& s);
    void PlayOneShot(AudioSource& s, const AudioClipPtr& clip, float volumeScale);
    void Forget(AudioSource& s);
    void SetGlobalPause(bool value);
    int ActiveVoices() const;
    void RefreshMusicRecord();

  private:
    AudioMixer();
    struct Voice {
        AudioSource* owner = nullptr;  // null: slot free
        AudioClipPtr clip;
        double remaining = 0;
        std::uint64_t started = 0;  // order of starting, to find the oldest
        int channel = -1;
        std::uint32_t token = 0;
    };
    void Activate(AudioSource& s);
    void StopMain(AudioSource& s);
    void StartChannel(AudioSource& s);
    void HaltIfOurs(int channel, std::uint32_t token);
    void PauseIfOurs(int channel, std::uint32_t token, bool pause);
    int PlayOnChannel(int channel, Mix_Chunk* chunk, int loops, std::uint32_t* token);
    void FreeVoice(Voice& v, bool halt);
    bool HasVoices(const AudioSource& s) const;

    std::vector<AudioSource*> active_;
    std::array<Voice, AudioSystem::kMaxVoices> voices_{};
    std::array<std::uint32_t, AudioSystem::kMixerChannels> channelToken_{};
    std::uint32_t nextToken_ = 1;
    std::uint64_t nextVoiceOrder_ = 1;
    bool openFailed_ = false;
};

}  // namespace dr
