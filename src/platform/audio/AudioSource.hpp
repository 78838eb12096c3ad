#pragma once
// An audio player on a scene object: one clip at a time (looping or not) plus any number of
// overlapping one-shots. It stops when its object is disabled or destroyed.
#include <cstdint>

#include "platform/audio/AudioClip.hpp"
#include "platform/core/Behaviour.hpp"

namespace dr {

class AudioSource : public Behaviour {
  public:
    ~AudioSource() override;

    bool playOnAwake = true;

    const AudioClipPtr& clip() const { return clip_; }
    // A new clip stops what the player was playing.
    void clip(AudioClipPtr value);
    bool loop() const { return loop_; }
    void loop(bool value) { loop_ = value; }
    float volume() const { return volume_; }
    void volume(float value);
    // The music player sounds on the channel kept for music.
    bool music() const { return music_; }
    void music(bool value);

    // Starts the clip from its beginning (again, if it was playing or paused).
    void Play();
    // Stops the clip and every one-shot of this player.
    void Stop();
    void Pause();
    void UnPause();
    // False while paused by Pause(); the global pause leaves it true.
    bool isPlaying() const { return playing_ && !paused_; }
    // Seconds into the clip.
    float time() const { return static_cast<float>(position_); }

    // Fires the clip over whatever plays; nothing stops to make room.
    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.f);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class AudioMixer;
    bool CanPlay() const;

    AudioClipPtr clip_;
    bool loop_ = false;
    float volume_ = 1.f;
    bool music_ = false;
    bool playing_ = false;
    bool paused_ = false;
    double position_ = 0;
    // Device state: the mixer channel and the token of our playback on it.
    int channel_ = -1;
    std::uint32_t token_ = 0;
    bool startPending_ = false;
    bool channelLoops_ = false;
    bool active_ = false;  // in the system's list of sounding players
};

}  // namespace dr
