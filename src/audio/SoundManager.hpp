#pragma once
// Music and sound effects by clip name: one player for the music, one for overlapping one-shots
// and a few for looping effects. Music and effects each have a switch kept in the stored
// preferences, and so has each one's volume (0 to 100 %); a switch mutes without touching the
// volume.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/SingletonComponent.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Ref.hpp"

class SoundManager : public SingletonComponent<SoundManager> {
  public:
    static constexpr std::string_view BgmKey = "bgm_key";
    static constexpr std::string_view SfxKey = "sfx_key";
    static constexpr std::string_view BgmVolumeKey = "bgm_volume_key";
    static constexpr std::string_view SfxVolumeKey = "sfx_volume_key";
    static constexpr int kFullVolume = 100;

    dr::Ref<dr::AudioSource> bgmAudio;
    dr::Ref<dr::AudioSource> oneShotAudio;
    std::vector<dr::Ref<dr::AudioSource>> loopEffectAudios;
    std::vector<dr::AudioClipPtr> audioClips;

    bool enableBgm() const { return m_enableBgm; }
    bool enableSfx() const { return m_enableSfx; }
    // Percent, 0 to 100.
    int bgmVolume() const { return m_bgmVolume; }
    int sfxVolume() const { return m_sfxVolume; }
    // Clamped to 0..100, applied to the players at once and stored unless `store` is false
    // (a slider being dragged stores when it is let go).
    void SetBgmVolume(int percent, bool store = true);
    void SetSfxVolume(int percent, bool store = true);
    // The players' volume for a percentage: loudness follows the slider rather than the
    // amplitude, so half-way sounds about half as loud.
    static float Gain(int percent);

    void Init() override;

    // The first known clip whose name matches, ignoring case; null when none does.
    dr::AudioClipPtr GetClip(std::string_view clipName) const;

    void PlayOneShot(const dr::AudioClipPtr& clip);
    void PlayOneShot(std::string_view clipName, float volumeScale);
    void PlayOneShotRandom(std::span<const std::string> clipNames);

    void PlayLoopEffect(std::string_view clipName);
    void StopLoopEffect(std::string_view clipName);
    void StopAllEffect();

    void PlayBGM(std::string_view clipName, bool loop);
    void PlayBGMRandom(std::span<const std::string> clipNames, bool loop);
    void StopBGM();

    void EnableBgm(bool flag);
    void EnableSfx(bool flag);

  private:
    void PlayBGM();
    // Gives the music player the clip unless it already holds one of that name.
    void AssignBgm(const dr::AudioClipPtr& clip, std::string_view clipName, bool loop);
    static std::size_t DrawIndex(std::size_t count);
    void ApplyVolumes();

    bool m_enableBgm = true;
    bool m_enableSfx = true;
    int m_bgmVolume = kFullVolume;
    int m_sfxVolume = kFullVolume;
};
