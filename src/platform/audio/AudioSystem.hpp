#pragma once
// The mixer behind every AudioSource. Windowed runs open the sound device (SDL_mixer); headless
// runs, and windowed runs whose device cannot be opened, play into a recorder instead. Both keep
// the same playing state on the world's frame clock, so a clip that does not loop stops being
// "playing" when it would have ended, and both record every request.
#include "platform/audio/AudioRecord.hpp"

namespace dr {

class AudioSystem {
  public:
    static constexpr int kFrequency = 44100;
    static constexpr int kOutputChannels = 2;
    static constexpr int kChunkSize = 1024;
    static constexpr int kMixerChannels = 32;
    // Channel 0 is kept for music so that a burst of effects never cuts it.
    static constexpr int kMusicChannel = 0;
    // One-shots sounding at once; the oldest gives way to a new one beyond this.
    static constexpr int kMaxVoices = kMixerChannels - 1;

    // Opens the sound device. On failure logs one warning and keeps the recorder, so the game
    // runs silently. Returns whether the device is open.
    static bool Open();
    static void Close();
    static bool DeviceOpen();

    static const AudioRecord& Recorded();
    static void ClearRecorded();
    // One-shots sounding now.
    static int ActiveVoices();
};

}  // namespace dr
