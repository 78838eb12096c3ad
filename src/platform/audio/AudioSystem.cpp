/*
 * Passes each call to the one AudioMixer and keeps no state itself.
 */
#include "platform/audio/AudioSystem.hpp"

#include "platform/audio/AudioMixer.hpp"

namespace dr {

bool AudioSystem::Open() {
    return AudioMixer::Get().Open();
}
void AudioSystem::Close() {
    AudioMixer::Get().Close();
}
bool AudioSystem::DeviceOpen() {
    return AudioMixer::Get().deviceOpen;
}
const AudioRecord& AudioSystem::Recorded() {
    AudioMixer& m = AudioMixer::Get();
    // The music fields are worked out on request, so a reference kept by the caller shows them as
    // of the latest call.
    m.RefreshMusicRecord();
    return m.record;
}
void AudioSystem::ClearRecorded() {
    AudioMixer& m = AudioMixer::Get();
    m.record.oneShots.clear();
    m.record.plays.clear();
    m.record.lastOneShot.clear();
    m.record.lastVolumeScale = 0;
}
int AudioSystem::ActiveVoices() {
    return AudioMixer::Get().ActiveVoices();
}

}  // namespace dr
