/*
 * Turns calls on a scene object into requests to AudioMixer, which writes the playing state
 * straight into the private fields here. Starting a sound needs an enabled component on an active
 * object; disabling it stops the clip and its one-shots. Both OnDestroy and the destructor call
 * Forget, so the mixer drops its pointer whichever comes first.
 */
#include "platform/audio/AudioSource.hpp"

#include "platform/audio/AudioMixer.hpp"
#include "platform/core/GameObject.hpp"

namespace dr {

AudioSource::~AudioSource() {
    AudioMixer::Get().Forget(*this);
}

bool AudioSource::CanPlay() const {
    return enabled() && gameObject().activeInHierarchy();
}

void AudioSource::clip(AudioClipPtr value) {
    if (value == clip_) return;
    if (playing_) AudioMixer::Get().Stop(*this);
    clip_ = std::move(value);
}

void AudioSource::volume(float value) {
    volume_ = value < 0.f ? 0.f : (value > 1.f ? 1.f : value);
    AudioMixer::Get().SetVolume(*this);
}

void AudioSource::music(bool value) {
    music_ = value;
    AudioMixer& mixer = AudioMixer::Get();
    if (value) {
        // The latest player marked as music is the one reported in the record; an earlier one
        // keeps its own flag and channel choice.
        mixer.musicSource = this;
    } else if (mixer.musicSource.Get() == this) {
        mixer.musicSource.Reset();
    }
}

void AudioSource::Play() {
    if (!clip_ || !CanPlay()) return;
    AudioMixer::Get().Play(*this);
}

void AudioSource::Stop() {
    AudioMixer::Get().Stop(*this);
}

void AudioSource::Pause() {
    AudioMixer::Get().Pause(*this, true);
}

void AudioSource::UnPause() {
    AudioMixer::Get().Pause(*this, false);
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    if (!oneShot || !CanPlay()) return;
    AudioMixer::Get().PlayOneShot(*this, oneShot, volumeScale);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    AudioMixer::Get().Forget(*this);
}

}  // namespace dr
