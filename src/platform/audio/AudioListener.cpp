/*
 * Reads and sets the global pause kept in AudioMixer, holding no state itself.
 */
#include "platform/audio/AudioListener.hpp"

#include "platform/audio/AudioMixer.hpp"

namespace dr {

bool AudioListener::pause() {
    return AudioMixer::Get().paused;
}

void AudioListener::pause(bool paused) {
    AudioMixer::Get().SetGlobalPause(paused);
}

}  // namespace dr
